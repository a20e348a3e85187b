// The bodies of the two threads that watch the card for as long as the service runs.
#pragma once

void* dmp_product_scan_proc(void*);       // certificate states
void* dmp_product_scan_zeph_proc(void*);  // interconnect link quality

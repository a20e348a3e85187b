// The plug-in's life in the service.
#pragma once

#include "platform/types.h"

extern "C" {

// Registers every command and item and starts the scans. Nothing is undone when a step fails.
int dmp_product_init();
int dmp_product_uninit();

int dev_mon_cmd_register(void* cmd_hash);
int dev_info_cmd_register();

// Marks the TLS certificate's state as changed. It does not wake the scan.
void refresh_tls_cert_state();

// Optional platform functions, like SerdesQualityInfo: the defaults answer result::not_supported.
int dms_get_trel_info(uint32_t, uint32_t, uint32_t, void*, void*);
int dms_get_trel_item(uint32_t, uint32_t, void*);
int dms_parse_sdid(uint32_t, void*);
int dms_get_trel_ping_info(uint32_t, uint32_t, uint32_t, void*, void*);
int dms_get_trel_node_status(uint32_t, uint32_t, uint32_t, void*, void*);
int dms_set_trel_node_status(uint32_t, uint32_t, void*, uint32_t);
}

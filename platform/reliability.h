// The platform's reliability and diagnostics library. 0 is success. Of its records only what the plug-in reads is
// named.
#pragma once

#include "platform/types.h"

struct status_info {
    uint32_t tls_status;
    uint32_t crl_status;
    uint32_t ca_status;
};
static_assert(sizeof(status_info) == 12);

extern "C" {

int yelk_report_cert_time_out(uint32_t chip_id, status_info* status);    // TLS and CRL
int yelk_report_ca_certs_health(uint32_t chip_id, status_info* status);  // CA
}

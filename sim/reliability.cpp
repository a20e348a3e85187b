#include "sim/reliability.h"

#include "platform/reliability.h"
#include "sim/calls.h"

using namespace sim;

int yelk_report_cert_time_out(uint32_t chip_id, status_info* status)
{
    const certificate_statuses& chip = reliability.certificates[chip_id % 2];
    return serve({{chip_id}}, [&] { give(status, le32(chip.tls, chip.crl)); });
}

int yelk_report_ca_certs_health(uint32_t chip_id, status_info* status)
{
    const certificate_statuses& chip = reliability.certificates[chip_id % 2];
    return serve({{chip_id}}, [&] { give(status, with(bytes_at(status, 12), 8, le32(chip.ca))); });
}

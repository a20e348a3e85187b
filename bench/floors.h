// The bare work of each measured request: the same platform and OpenSSL calls, one buffer, one send.
#pragma once

#include "sim/service.h"

outband_handler thresholds_floor;
outband_handler port_statistics_floor;
outband_handler interconnect_floor;
outband_handler display_floor;

dev_info_handler import_floor;
dev_info_handler signing_request_floor;

// The out-of-band command handlers.
#pragma once

#include "platform/service.h"

extern "C" {

outband_handler dev_mon_get_vrd_temperature;
outband_handler dev_mon_get_cdr_info;
}

// The out-of-band command handlers.
#pragma once

#include "platform/service.h"

extern "C" {

outband_handler dev_mon_board_passthru_mcu;
outband_handler dev_mon_get_vrd_temperature;
outband_handler dev_mon_get_cdr_info;
outband_handler dev_mon_api_get_memory_information;
outband_handler dev_mon_api_get_serdes_info;
outband_handler dev_mon_api_set_serdes_info;
outband_handler dev_mon_api_get_mcu_board_id;

// Not registered: the service calls these itself.
outband_handler dev_mon_api_get_tavo2mcu_status;
outband_handler dev_mon_api_outband_get_mem_info;
}

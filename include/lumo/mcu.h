// The card's MCU: its board identifier, and who may send it what.
#pragma once

#include "platform/types.h"

extern "C" {

extern uint32_t g_mcu_board_id;
extern uint8_t g_is_mcu_board_id_got;  // 1 once the identifier is loaded

// Loads the identifier from its cache file, or else from the MCU.
int dev_get_mcu_board_id();
uint32_t get_g_mcu_board_id();
uint8_t get_g_is_mcu_board_id_got();

int mcu_opcode_check_permission(uint8_t session_prop, uint32_t host_root, uint16_t opcode);
}

// The readers of the voltage regulator and the retimer (CDR).
#pragma once

#include "platform/types.h"

struct cdr_info {
    int16_t dev_id;  // set by the caller
    int16_t temperature;
    uint8_t state[7];
    uint8_t cdr_model;  // 1, 2, or 0 for any other model
};
static_assert(sizeof(cdr_info) == 12 && offsetof(cdr_info, cdr_model) == 11);

extern "C" {

int drv_get_vrd_temperature(uint32_t dev_id, uint32_t* temp);
int drv_get_cdr_info(cdr_info* info);
}

#pragma once

#include "platform/types.h"

// Begins a versioned reply record. Field k behind it is valid when bit 55 - k of the mask is set.
struct versioned_head {
    uint8_t cmd_version;
    uint8_t valid_mask[7];  // least significant byte first
};
static_assert(sizeof(versioned_head) == 8);

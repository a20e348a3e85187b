// The user-configuration items that the device-manager driver keeps.
#pragma once

#include "platform/types.h"

inline constexpr char cert_expired_threshold[] = "cert_expired_threshold";  // one byte, in days

// The plug-in reads only the name. The rest is for the driver's side.
struct user_config_info {
    const char* name;
    uint32_t attributes[12];
    const char* value_text;
    uint64_t reserved;
};
static_assert(sizeof(user_config_info) == 72 && offsetof(user_config_info, value_text) == 56);

extern "C" {

extern const user_config_info g_user_config_info_product[1];

// `len` holds the buffer's capacity and, on success, the value's length.
int devdrv_get_user_config_product(uint32_t dev_id, const char* name, uint8_t* buf, uint32_t* len);
}

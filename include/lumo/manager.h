// The channel to the device-manager driver, and the record of each request.
#pragma once

#include "platform/types.h"

constexpr uint32_t max_dev_id = 63;

namespace manager_request {

constexpr int vrd_temperature = 0x5301;  // vrd_temp_arg
constexpr int computing_power = 0x53BF;  // computing_power_arg
constexpr int get_device_info = 0x53C8;  // dev_info_ioctl_arg
constexpr int set_device_info = 0x53C9;  // dev_info_ioctl_arg
constexpr int user_config = 0x53CA;      // user_config_ioctl_arg
constexpr int cert_event = 0x53CB;       // dmp_fault_event
constexpr int rootkey_status = 0x53D1;   // rootkey_status_arg
constexpr int link_event = 0x53D2;       // dmp_fault_event

}  // namespace manager_request

struct vrd_temp_arg {
    uint32_t dev_id;
    uint32_t temperature;
};
static_assert(sizeof(vrd_temp_arg) == 8);

struct computing_power_arg {
    uint32_t dev_id;
    uint32_t type;
    float compute_power;
    uint8_t bom_id;
    uint8_t reserved[3];
};
static_assert(sizeof(computing_power_arg) == 16 && offsetof(computing_power_arg, bom_id) == 12);

// The driver works on the requester's buffer and size in place.
struct dev_info_ioctl_arg {
    uint32_t dev_id;
    uint32_t main_cmd;
    uint32_t sub_cmd;
    uint32_t reserved;
    void* buffer;
    uint32_t* size;
};
static_assert(sizeof(dev_info_ioctl_arg) == 32 && offsetof(dev_info_ioctl_arg, buffer) == 16);

enum class user_config_op : uint32_t { get = 0, set = 1, clear = 2 };

struct user_config_ioctl_arg {
    uint32_t dev_id;
    user_config_op op;
    uint32_t index;
    uint32_t length;  // of the value; a get passes the buffer's capacity in
    void* buffer;
};
static_assert(sizeof(user_config_ioctl_arg) == 24 && offsetof(user_config_ioctl_arg, buffer) == 16);

struct dmp_fault_event {
    uint8_t dev_id;
    uint8_t reserved0[7];
    uint32_t state;
    uint8_t reserved1[4];
    uint32_t reserved2;  // zero in every event, whatever the driver left in the last
    char description[32];
};
static_assert(sizeof(dmp_fault_event) == 52 && offsetof(dmp_fault_event, state) == 8 &&
              offsetof(dmp_fault_event, reserved2) == 16 && offsetof(dmp_fault_event, description) == 20);

struct rootkey_status_arg {
    uint32_t dev_id;
    uint32_t key_type;
    uint32_t status;
};
static_assert(sizeof(rootkey_status_arg) == 12);

// result::unavailable when the node cannot be opened, else the driver's result as a result code.
extern "C" int nimbra_manager_ioctl(int cmd, void* arg);

// The three character devices and the drivers behind them.
#pragma once

#include "sim/bytes.h"

#include <map>
#include <optional>

namespace sim {

constexpr char manager_node[] = "/dev/nimbra_manager";
constexpr char retimer_node[] = "/dev/retimer_control";
constexpr char serdes_node[] = "/dev/serdes_dfx_dev";

struct manager_state {
    int ioctl_result = 0;
    uint32_t vrd_temperature = 47;
    uint32_t rootkey_status = 1;
    std::optional<bytes> user_config;            // the default, 90 days, while it is not set
    std::optional<uint32_t> user_config_length;  // reported in place of the true one
    std::map<uint32_t, bytes> items;             // by main command
};

struct retimer_state {
    int16_t temperature = 58;
    bytes state = {1, 1, 1, 1, 0, 0, 0};
    uint8_t model = '1';
};

struct serdes_state {
    bytes answer = repeated(le32(12, 40, 8, 0), 20);
    bytes last_request;
};

inline manager_state manager;
inline retimer_state retimer;
inline serdes_state serdes;

void create_nodes();

// The records that went in with one request number, since forget_calls.
std::vector<bytes> ioctls(int64_t request);

}  // namespace sim

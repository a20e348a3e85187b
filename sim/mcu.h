// The card's MCU, as the service's message functions reach it.
#pragma once

#include "sim/bytes.h"

#include <optional>

namespace sim {

struct mcu_state {
    bytes answer = zeros(12) + le16(0x0071);  // to every message; this is how it tells its board identifier
    std::optional<uint32_t> answer_length;    // reported in place of the true one
};

inline mcu_state mcu;

}  // namespace sim

// The reliability and diagnostics library, with the values of a healthy card.
#pragma once

#include "sim/bytes.h"

#include <array>

namespace sim {

struct certificate_statuses {
    uint32_t tls = 1;
    uint32_t crl = 1;
    uint32_t ca = 1;
};

struct reliability_state {
    std::array<certificate_statuses, 2> certificates;  // by chip
};

inline reliability_state reliability;

}  // namespace sim

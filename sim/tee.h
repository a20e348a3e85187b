// The TEE client, and behind it the trusted application with its real keys and signatures.
#pragma once

#include "sim/bytes.h"

#include <optional>

namespace sim {

struct key_slot {
    bool has_key = false;
    std::optional<bytes> chain;
};

struct tee_state {
    key_slot tls;
    key_slot device;
    std::optional<size_t> public_key_size;  // reported in place of the true one
    std::optional<size_t> signature_size;   // the same
    uint32_t origin = 4;                    // of every result: the trusted application
    bool context_live = false;              // a second one is refused
    bool session_open = false;
};

inline tee_state tee;

}  // namespace sim

// What the two fuzz targets share. An input is a six-byte head, noise for the platform's answers, and the request's own
// bytes. The head: which request, the device, flags, the outside call that is to fail (0: none), the noise's length.
#pragma once

#include "sim/card.h"
#include "sim/samples.h"

struct fuzz_input {
    uint8_t choice = 0;
    uint32_t device = 0;
    uint8_t flags = 0;
    bool platform_is_honest = true;
    sim::bytes body;
};

// Each target defines these.
std::vector<fuzz_input> prepare_seeds();
void run_one(const fuzz_input& input);

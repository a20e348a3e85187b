// A sensible request for everything that the plug-in has registered, for whoever wants to walk all of it.
#pragma once

#include "sim/service.h"

namespace sim {

struct sample_request {
    command to;
    bytes payload;

    std::string code() const;  // as "06/30"
};

// In the order of registration. A command with several operations has a request for each.
std::vector<sample_request> sample_requests();

}  // namespace sim

// A simulated card with the real plug-in loaded into it. The plug-in cannot be unloaded, so a process has one card.
#pragma once

#include "sim/calls.h"
#include "sim/clock.h"
#include "sim/ethtool.h"
#include "sim/files.h"
#include "sim/hal.h"
#include "sim/log.h"
#include "sim/mcu.h"
#include "sim/nodes.h"
#include "sim/numa.h"
#include "sim/reliability.h"
#include "sim/service.h"
#include "sim/tee.h"

namespace sim {

class card {
public:
    card();
    ~card();  // stops the service and waits for the scans to end
    card(const card&) = delete;

    // Calls dmp_product_init and lets the scans make their first pass.
    int start();
};

// The plug-in's own definition of an export, and the name of the export at an address.
void* plugin_symbol(const char* name);
std::string symbol_name(const void* address);

}  // namespace sim

#define PLUGIN(name) (*reinterpret_cast<decltype(&(name))>(sim::plugin_symbol(#name)))

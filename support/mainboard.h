#pragma once

#include "platform/hal.h"
#include "support/log.h"

// Main boards 28 and 29 take serdes macro 1 from the interconnect and open it to diagnostics.
struct mainboard {
    uint32_t id = 255;

    int query(const char* log_unit, call_site caller = call_site::here())
    {
        const int ret = DmsGetMainboardId(0, &id);
        if (ret != 0)
            LOG_RUN_AT(caller, "get mainboard id failed, ret=[%d]", ret);
        return ret;
    }

    bool frees_macro_one() const { return id == 28 || id == 29; }
};

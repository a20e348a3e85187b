// The log library.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace sim {

enum log_level { debug, info, warning, error };

inline std::atomic<log_level> lowest_log_level = info;

struct log_record {
    std::string kind;  // debug, info, warning, error, or run for the run log
    std::string unit;
    std::string function;
    std::string text;
};

// The records since the last call.
std::vector<log_record> take_log();

}  // namespace sim

// Log records. A file that writes any states its source unit first:
//     constexpr char log_unit[] = "dev_mon_board";
#pragma once

#include "platform/log.h"

// Where a record says it comes from. A shared helper takes one as a default argument, to log under its caller's name.
struct call_site {
    const char* function;
    int line;

    static constexpr call_site here(const char* function = __builtin_FUNCTION(), int line = __builtin_LINE())
    {
        return {function, line};
    }
};

namespace logging {

constexpr int ordinary = 10;
constexpr int run = ordinary | 1 << 24;

constexpr int debug = 0;
constexpr int info = 1;
constexpr int warning = 2;
constexpr int error = 3;

inline bool wanted(int module, int level)
{
    return level == error || CheckLogLevel(module, level) == 1;
}

inline const char* module_text()
{
    return drv_log_get_module_str(4);
}

[[gnu::format(printf, 1, 2)]] inline void check_format(const char*, ...) {}

}  // namespace logging

#define LOG_PREFIX "[%s:%d][%s] [%s] "

// The values are evaluated among calls into the log library: save errno first.
#define LOG_AT(site, module, level, format, ...)                                                                       \
    (logging::wanted(logging::module, logging::level)                                                                  \
         ? DlogRecord(logging::module, logging::level, LOG_PREFIX format, log_unit, (site).line,                       \
                      logging::module_text(), (site).function __VA_OPT__(, ) __VA_ARGS__)                              \
         : void())

#define LOG_ERROR_AT(site, ...) LOG_AT(site, ordinary, error, __VA_ARGS__)
#define LOG_INFO_AT(site, ...) LOG_AT(site, ordinary, info, __VA_ARGS__)
#define LOG_RUN_AT(site, ...) LOG_AT(site, run, info, __VA_ARGS__)

#define LOG_ERROR(...) LOG_ERROR_AT(call_site::here(), __VA_ARGS__)
#define LOG_WARNING(...) LOG_AT(call_site::here(), ordinary, warning, __VA_ARGS__)
#define LOG_INFO(...) LOG_INFO_AT(call_site::here(), __VA_ARGS__)
#define LOG_DEBUG(...) LOG_AT(call_site::here(), ordinary, debug, __VA_ARGS__)
#define LOG_RUN(...) LOG_RUN_AT(call_site::here(), __VA_ARGS__)

// Writes an error record and yields `code`:  return LOG_FAILURE(result::invalid_param, "Input is null.\n");
#define LOG_FAILURE(code, ...) (LOG_ERROR(__VA_ARGS__), (code))

// An error record whose one value is a result code, handed to a helper that writes it if its step fails.
struct failure_record {
    const char* format;
    const char* unit;
    call_site site;

    failure_record at(call_site other) const { return {format, unit, other}; }

    void write(int ret) const
    {
        DlogRecord(logging::ordinary, logging::error, format, unit, site.line, logging::module_text(), site.function,
                   ret);
    }
};

#define ON_FAILURE(format)                                                                                             \
    (logging::check_format(format, 0), failure_record{LOG_PREFIX format, log_unit, call_site::here()})

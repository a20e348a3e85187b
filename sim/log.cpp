#include "sim/log.h"

#include "platform/log.h"
#include "sim/calls.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace sim {
namespace {

constexpr int ordinary_module = 10;
constexpr int run_module = 0x0100000A;
constexpr char module_text[] = "product";

std::vector<log_record> records;

}  // namespace

std::vector<log_record> take_log()
{
    const card_lock lock;
    return std::exchange(records, {});
}

}  // namespace sim

using namespace sim;

void DlogRecord(int module, int level, const char* format, ...)
{
    if (running_bare())
        return;

    constexpr std::string_view prefix = "[%s:%d][%s] [%s] ";
    constexpr const char* kinds[] = {"debug", "info", "warning", "error"};
    require(std::string_view{format}.starts_with(prefix), "a log format begins with the prefix");
    require(module == ordinary_module || (module == run_module && level == info), "a record names a known module");
    require(level >= lowest_log_level.load(std::memory_order_relaxed) && level <= error, "a record is wanted");

    va_list values;
    va_start(values, format);
    const char* unit = va_arg(values, const char*);
    require(va_arg(values, int) > 0, "a record has a line");
    require(va_arg(values, const char*) == module_text, "a record has the module text");
    const char* function = va_arg(values, const char*);
    char text[1024];
    std::vsnprintf(text, sizeof text, format + prefix.size(), values);
    va_end(values);

    const card_lock lock;
    records.push_back({module == run_module ? "run" : kinds[level], unit, function, text});
}

int CheckLogLevel(int, int level)
{
    return level >= lowest_log_level.load(std::memory_order_relaxed);
}

const char* drv_log_get_module_str(int module)
{
    require(module == 4, "the module text is that of module 4");
    errno = EDOM;  // as any library call may
    return module_text;
}

// The platform's log library.
#pragma once

extern "C" {

[[gnu::format(printf, 3, 4)]] void DlogRecord(int module, int level, const char* format, ...);

// 1 when records of this module and level are wanted.
int CheckLogLevel(int module, int level);

const char* drv_log_get_module_str(int module);
}

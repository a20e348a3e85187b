// PRBS tests of the optical module.
#pragma once

#include "platform/reliability.h"

// The one timer that closes a test when its time is up.
struct [[gnu::packed]] prbs_para {
    uint32_t g_running;  // 1 while its thread exists
    uint32_t g_time;     // seconds, of the latest start
    uint32_t g_count;    // seconds since the latest start
    uint32_t dev_id;     // from here on, of the start that armed it
    uint8_t module_num;
    uint8_t module_id;
    prbs_op op_type;
};
static_assert(sizeof(prbs_para) == 19 && offsetof(prbs_para, dev_id) == 12 && offsetof(prbs_para, op_type) == 18);

extern "C" {

extern prbs_para g_para;

// A failure of the library is reported inside `out`.
void get_optical_module_prbs_clear_close(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                         const void* req_msg, prbs_op_result* out);
}

// 06/a4: PRBS tests of the optical module, and the timer that closes one when its time is up.
#include "lumo/prbs.h"

#include "lumo/manager.h"
#include "outband/exchange.h"
#include "support/lock.h"
#include "support/thread.h"

#include <cerrno>
#include <cmath>

// One record for the whole process: a start request writes it, and the timer thread counts in it.
// There is thus one timer at a time, whatever the number of devices.
constinit prbs_para g_para{};

namespace {

constinit pthread_mutex_t prbs_para_mutex = PTHREAD_MUTEX_INITIALIZER;  // guards g_para

// What a start's payload holds between the operation and the modules.
struct [[gnu::packed]] prbs_settings {
    uint8_t first_setting;
    uint32_t test_time;
    uint8_t second_setting;
};
static_assert(sizeof(prbs_settings) == 6);

// Filled in payload order by get_module_num_id. For operations other than start the settings stay
// zero.
struct prbs_request {
    prbs_op op_type;
    prbs_settings settings;
    uint8_t module_num;  // 0 or 1
    uint8_t module_id;   // 0 without a module
};

// The outcome takes 2 bytes, the lane values 32 and the tail 2. The floats therefore start at byte
// 2, off their natural alignment, and the asserts hold that layout.
struct outband_prbs_result {
    prbs_op_result outcome;
    lane_floats values;
    uint8_t tail[2];
};
static_assert(sizeof(outband_prbs_result) == 36 && offsetof(outband_prbs_result, values) == 2);

unsigned number(prbs_op op)
{
    return static_cast<unsigned>(op);
}

// Decides and clears g_running in one locked step, so that a start either re-arms this timer or begins a new one.
std::optional<prbs_para> take_expired_test()
{
    const locked lock{prbs_para_mutex};
    // A test time of 0 has expired at the first check, before the timer sleeps at all.
    if (g_para.g_count < g_para.g_time)
        return std::nullopt;
    g_para.g_running = 0;
    // Returns a copy made under the lock. The timer goes on with that copy, because a new start
    // may overwrite g_para as soon as the lock is released.
    return g_para;
}

void* test_time_count(void*)
{
    {
        // The inner block releases the mutex before the loop. take_expired_test locks the same
        // mutex, which is not recursive, so holding it on would block the thread for good.
        const locked lock{prbs_para_mutex};
        LOG_RUN("in test_time_count, dev_id:%d, module_num:%u, module_id:%u, op_type:%u, g_count:%u, g_time:%u",
                g_para.dev_id, g_para.module_num, g_para.module_id, number(g_para.op_type), g_para.g_count,
                g_para.g_time);
    }

    std::optional<prbs_para> test;
    // With g_time at 3 the checks see counts 0, 1 and 2, and the fourth check, after three sleeps,
    // ends the loop.
    while (!(test = take_expired_test())) {
        // Sleeps without the lock, so a start request can get in and set the count back meanwhile.
        sleep_undisturbed(1);
        const locked lock{prbs_para_mutex};
        ++g_para.g_count;
    }

    LOG_RUN("auto close prbs");
    prbs_op_result unread{};
    // Works from the copied test and outside the lock. A failure is only logged, as no requester
    // is waiting for it.
    if (const int ret = xsfp_get_optical_module_op_result(test->dev_id, test->module_num, &test->module_id,
                                                          prbs_op::close, &unread))
        LOG_RUN("close optical module prbs failed after time out, ret:%d", ret);
    return nullptr;
}

void xsfp_set_optical_module_prbs(uint32_t dev_id, const prbs_config* config, prbs_op op, prbs_op_result* out)
{
    // The module is configured first and without the lock. If that fails, the reply carries failed
    // = 1 and the timer's state is left as it was.
    if (const int ret = xfsp_set_optical_module_prbs_config(dev_id, op, config, out)) {
        LOG_RUN("xfsp_set_optical_module_prbs_config failed. (ret=%d, dev_id=%d)\n", ret, dev_id);
        *out = {.module_num = config->module_num, .failed = 1};
        return;
    }

    const locked lock{prbs_para_mutex};
    // Re-arms a running timer as well: at count 7 of 10, a new start for 5 makes it run five more
    // sleeps from zero.
    g_para.g_count = 0;
    g_para.g_time = config->test_time;
    if (g_para.g_running == 1)
        return;  // the running timer keeps its target

    // Set before the thread is created and while the lock is held, so the new thread cannot look
    // at g_para until its fields are complete.
    g_para.g_running = 1;
    g_para.dev_id = dev_id;
    g_para.module_num = config->module_num;
    g_para.module_id = config->module_id;
    g_para.op_type = op;
    // Without a thread nobody would clear g_running, and later starts would take the timer for
    // running; clearing it lets the next start try again.
    if (!start_detached_thread(test_time_count, ON_FAILURE("Scan_thread create thread failed. ret=[%d]\n")))
        g_para.g_running = 0;
}

void get_optical_module_prbs_state(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                   prbs_state_result* out)
{
    // On failure the record is replaced as a whole, so nothing the library may have written goes
    // out; only the module count survives.
    if (const int ret = xsfp_get_optical_module_state_result(dev_id, module_num, module_ids, op, out)) {
        LOG_RUN("get optical module op result failed. (ret=%d, dev_id=%d)\n", ret, dev_id);
        *out = {.module_num = module_num};
    }
}

void get_optical_module_prbs_result(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                    prbs_raw_result* out)
{
    // Handled like a failed state query, except that the outcome also carries failed = 1.
    if (const int ret = xfsp_get_prbs_result(dev_id, op, module_num, module_ids, out)) {
        LOG_RUN("get_prbs_result failed. (ret=%d, dev_id=%d)\n", ret, dev_id);
        *out = {.outcome = {.module_num = module_num, .failed = 1}};
    }
}

// Five bits of a decimal exponent, biased by 24, above eleven bits of mantissa.
float from_cmis_f16(const uint8_t (&bytes)[2])
{
    const int value = bytes[0] << 8 | bytes[1];
    // The first byte is the high one. Bytes 0xA5 0xDC give 0xA5DC: exponent 20 - 24 = -4, mantissa
    // 1500, so 0.15.
    return static_cast<float>((value & 0x7FF) * std::pow(10.0, (value >> 11) - 24));
}

int wemb_out_band_state_result(requester to, const prbs_state_result& record)
{
    return send_announced(to, record);
}

int wemb_out_band_op_result(requester to, const prbs_op_result& record)
{
    return send_announced(to, record);
}

int wemb_out_band_prbs_result(requester to, const prbs_raw_result& raw)
{
    outband_prbs_result record{.outcome = raw.outcome, .tail = {raw.tail[0], raw.tail[1]}};
    // Each lane's two raw bytes become a four-byte float, so the record sent is longer than the
    // raw one.
    for (int i = 0; i < port_lanes; ++i)
        record.values.lane[i] = from_cmis_f16(raw.values[i]);
    return send_announced(to, record, sizeof raw);  // requesters know the total as the raw record's size
}

int check_optical_module_prbs_para(const exchange& ex)
{
    if (!ex.complete())
        return -EINVAL;

    const auto op = ex.payload().read<prbs_op>();
    // The test for a missing operation comes before the dereference, so an empty payload is
    // refused too. prbs_op::close is the highest value accepted.
    if (ex.dev_id() > max_dev_id || !op || *op > prbs_op::close)
        return LOG_FAILURE(ex.refuse(), "Device id check failed. (dev_id=%d)\n", ex.dev_id());
    return result::ok;
}

// Reads the whole request, as far as its operation goes.
int get_module_num_id(byte_reader payload, prbs_request& request)
{
    // The order of the reads is the payload's order, and the settings are present only for a
    // start. The operation is read again here, since the earlier check used a reader of its own.
    if (!payload.read_into(request.op_type) ||
        (request.op_type == prbs_op::start && !payload.read_into(request.settings)) ||
        !payload.read_into(request.module_num))
        return -EINVAL;
    if (request.module_num > 1) {
        LOG_RUN("optical module num wrong:%u", request.module_num);
        return -EINVAL;
    }
    // With no module the id stays 0 and is not looked for; with one, a missing id makes the
    // request invalid.
    return request.module_num == 0 || payload.read_into(request.module_id) ? result::ok : -EINVAL;
}

}  // namespace

void get_optical_module_prbs_clear_close(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                         const void*, prbs_op_result* out)
{
    // g_para is not touched here, so a timer armed by an earlier start runs on to its end and then
    // sends its own close.
    if (const int ret = xsfp_get_optical_module_op_result(dev_id, module_num, module_ids, op, out)) {
        LOG_RUN("clear_close failed. (ret=%d, dev_id=%d, bmc_op_type:%u)\n", ret, dev_id, number(op));
        *out = {.module_num = module_num, .failed = 1};
    }
}

// The library's failures travel inside the reply, and a reply that cannot be sent is not replaced by a code.
void dev_mon_api_out_band_optical_module_prbs(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (check_optical_module_prbs_para(ex) != 0)
        return;
    prbs_request request{};
    if (get_module_num_id(ex.payload(), request) != 0)
        return ex.fail(result::invalid_param);

    // The names refer to the members of request, so &module_id below points into it and request
    // must outlive the calls.
    auto& [op, settings, module_num, module_id] = request;
    if (op == prbs_op::state) {
        prbs_state_result state{};
        get_optical_module_prbs_state(ex.dev_id(), module_num, &module_id, op, &state);
        wemb_out_band_state_result(ex.sender(), state);
    } else if (op == prbs_op::result) {
        prbs_raw_result raw{};
        get_optical_module_prbs_result(ex.dev_id(), module_num, &module_id, op, &raw);
        wemb_out_band_prbs_result(ex.sender(), raw);
    } else if (op == prbs_op::start) {
        // Positional, so the order must follow prbs_config: setting, time, setting, module count,
        // module id.
        const prbs_config config{settings.first_setting, settings.test_time, settings.second_setting, module_num,
                                 module_id};
        prbs_op_result outcome{};
        xsfp_set_optical_module_prbs(ex.dev_id(), &config, op, &outcome);
        wemb_out_band_op_result(ex.sender(), outcome);
    } else {
        // What remains after the check and the branches above, close included, goes through the
        // shared call.
        prbs_op_result outcome{};
        get_optical_module_prbs_clear_close(ex.dev_id(), module_num, &module_id, op, msg->req_msg, &outcome);
        wemb_out_band_op_result(ex.sender(), outcome);
    }
    // Reached from each branch, whatever the send returned.
    set_status_word(ex.sender(), reply_status::sent);
}

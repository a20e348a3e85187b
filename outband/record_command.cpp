/*
 * Gates the record commands: the request and device are checked first, then for module commands
 * the optical ready flag.
 */
#include "outband/record_command.h"

bool admit(const exchange& ex, call_site handler)
{
    return ex.present(bare_checks, handler) && ex.device_in_range(handler);
}

bool admit_for_module(const exchange& ex, not_ready_note note, call_site handler)
{
    if (!admit(ex, handler))
        return false;

    uint32_t ready = 0;
    const int ret = xsfp_get_optical_ready_flag(ex.dev_id(), 0, &ready);
    // A failed query and a zero flag both end as not_ready. Because ready starts at 0, the log has
    // a defined value even if the query writes nothing.
    if (ret == 0 && ready != 0)
        return true;

    if (note == not_ready_note::terse)
        LOG_INFO_AT(handler, "ret is %d, (xsfp_optical_ready_flag=%d)\n", ret, ready);
    else
        LOG_INFO_AT(handler, "Check optical ready flag failed. (ret=%d; ready_flag=%d)\n", ret, ready);
    ex.fail(result::not_ready);
    return false;
}

bool output_present(const void* out, call_site getter)
{
    if (!out)
        LOG_ERROR_AT(getter, "Invalid param, output pointer is NULL.\n");
    return out != nullptr;
}

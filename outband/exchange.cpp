#include "outband/exchange.h"

#include "lumo/manager.h"

namespace {

failure_record send_failed(call_site handler)
{
    return ON_FAILURE("Send normal response failed. (ret=%d)\n").at(handler);
}

}  // namespace

void warn_of_failed_check(const char* expression, call_site handler)
{
    LOG_AT(handler, ordinary, warning, "[%s %d] Drv_check:%s\n", handler.function, handler.line, expression);
}

bool exchange::present(const argument_checks& checks, call_site handler) const
{
    return drv_check(cb_, checks.cb, handler) && drv_check(intf_, checks.intf, handler) &&
           drv_check(msg_, checks.msg, handler) &&
           (!checks.req_msg || drv_check(has_request(), checks.req_msg, handler));
}

bool exchange::device_in_range(call_site handler) const
{
    if (dev_id() <= max_dev_id)
        return true;
    LOG_ERROR_AT(handler, "Device id check failed. (dev_id=%d)\n", dev_id());
    fail(result::invalid_param);
    return false;
}

byte_reader exchange::payload() const
{
    message_head* head = msg_->req_msg;
    if (!head)
        return byte_reader{{}};
    return byte_reader{{reinterpret_cast<uint8_t*>(head + 1), head->length}};
}

bool exchange::conclude(int ret, call_site handler) const
{
    return conclude(ret, send_failed(handler));
}

bool exchange::conclude_announced(int ret, call_site handler) const
{
    return conclude_announced(ret, send_failed(handler));
}

// The frame of every out-of-band handler.
#pragma once

#include "lumo/commands.h"
#include "lumo/result.h"
#include "outband/reply.h"
#include "support/owners.h"

#include <cerrno>

// How a handler's warning spells each missing argument. Log readers match on these, so the spellings differ for good.
struct argument_checks {
    const char* cb;
    const char* intf;
    const char* msg;
    const char* req_msg = nullptr;  // null: the handler can do without a request buffer

    constexpr argument_checks with_request(const char* text = "(req_msg != ((void *)0))") const
    {
        return {cb, intf, msg, text};
    }
};

constexpr argument_checks enclosed_checks{"(cb != ((void *)0))", "(intf != ((void *)0))", "(msg != ((void *)0))"};
constexpr argument_checks bare_checks{"cb != ((void *)0)", "intf != ((void *)0)", "msg != ((void *)0)"};
constexpr argument_checks short_checks{"cb", "intf", "msg"};

[[gnu::cold]] void warn_of_failed_check(const char* expression, call_site handler);

// Returns `holds`, after a warning that names the expression if it does not.
inline bool drv_check(bool holds, const char* expression, call_site handler)
{
    if (!holds)
        warn_of_failed_check(expression, handler);
    return holds;
}

// One request, from the handler's entry until the message is released. Only the argument tests may be used before
// one of them has passed.
class exchange : scoped {
public:
    exchange(const SYSTEM_CB_T* cb, reply_interface* intf, request_message*& msg) : cb_{cb}, intf_{intf}, msg_{msg} {}
    ~exchange() { free_msg_buff(&msg_); }

    // The argument tests, with and without a warning. A request that fails them gets no answer.
    bool present(const argument_checks& checks, call_site handler = call_site::here()) const;
    bool complete() const { return cb_ && intf_ && msg_; }
    bool lacks_cb() const { return !cb_; }
    bool lacks_intf() const { return !intf_; }
    bool lacks_msg() const { return !msg_; }

    // Refuses the request if its device is not.
    bool device_in_range(call_site handler = call_site::here()) const;

    uint32_t dev_id() const { return msg_->dev_id; }
    uint32_t vfid() const { return msg_->vfid; }
    bool has_request() const { return msg_->req_msg != nullptr; }
    byte_reader payload() const;  // empty without a request buffer
    uint32_t payload_length() const { return has_request() ? msg_->req_msg->length : 0; }
    requester sender() const { return {intf_, msg_}; }

    // Answers with a code and no data. The service has one call for both.
    void fail(int code) const { wemb_send_failed_response(intf_, msg_, code); }
    void acknowledge() const { fail(result::ok); }

    // For a check function: answers with the code, and gives the result that tells its handler so.
    int refuse(int code = result::invalid_param) const
    {
        fail(code);
        return -EINVAL;
    }

    // Takes the result of a step of the work. One that failed is logged and becomes the answer.
    bool step(int ret, const failure_record& on_failure) const
    {
        if (!succeeded(ret, on_failure))
            fail(ret);
        return ret == 0;
    }

    // Takes the result of sending the answer; one that did not go out is replaced by result::failed.
    bool conclude(int ret, const failure_record& on_failure) const
    {
        if (!succeeded(ret, on_failure))
            fail(result::failed);
        return ret == 0;
    }
    bool conclude(int ret, call_site handler = call_site::here()) const;

    // The same after send_announced.
    bool conclude_announced(int ret, const failure_record& on_failure) const
    {
        set_status_word(sender(), reply_status::sent);
        return conclude(ret, on_failure);
    }
    bool conclude_announced(int ret, call_site handler = call_site::here()) const;

private:
    const SYSTEM_CB_T* cb_;
    reply_interface* intf_;
    request_message*& msg_;  // the service is given the address of the handler's own variable
};

// 06/b2 and 06/b1: reading and writing serdes parameters.
#include "lumo/serdes.h"

#include "outband/exchange.h"

namespace {

// These three words open the payload of both commands, and exactly buf_len bytes must follow: with
// buf_len 16 the payload has to be 12 + 16 = 28 bytes.
struct serdes_request_head {
    uint32_t main_cmd;  // only logged
    uint32_t sub_cmd;
    uint32_t buf_len;
};
static_assert(sizeof(serdes_request_head) == 12);

struct serdes_request : serdes_request_head {
    uint8_t* buf;  // inside the request buffer
};

// Empty when the request has been dealt with.
std::optional<serdes_request> accept_request(const exchange& ex, call_site handler = call_site::here())
{
    if (!ex.present(enclosed_checks.with_request(), handler))
        return std::nullopt;

    byte_reader payload = ex.payload();
    const auto head = payload.read<serdes_request_head>();
    // The head is tested first because reading buf_len through an empty optional is undefined, and
    // && skips the second check when the head is missing. By then the reader stands behind the
    // head, so rest() is the parameter buffer alone.
    if (drv_check(head.has_value(),
                  "req_msg->length >= (sizeof(unsigned int) + sizeof(unsigned int) + sizeof(unsigned int))", handler) &&
        drv_check(payload.rest().size() == head->buf_len,
                  "req_msg->length == (sizeof(unsigned int) + sizeof(unsigned int) + sizeof(unsigned int) + buf_len)",
                  handler))
        return serdes_request{*head, payload.rest().data()};

    ex.fail(result::invalid_param);
    return std::nullopt;
}

// Declared before the exchange, it writes its record after the message is released.
struct release_note {
    call_site handler;

    ~release_note() { LOG_RUN_AT(handler, "free msg\n."); }
};

}  // namespace

int wemb_get_serdes_info(reply_interface* intf, request_message* msg, const void* data, uint32_t size)
{
    // The size word goes out ahead of the data and counts towards the total, so 16 bytes of data
    // give 20.
    const uint32_t total = size + uint32_t{sizeof size};
    return send_reply({intf, msg}, total, {bytes_of(size), {static_cast<const uint8_t*>(data), size}});
}

void dev_mon_api_get_serdes_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    // Keep this above ex: locals are destroyed in reverse order, on the early returns too.
    const release_note note{call_site::here()};
    const exchange ex{cb, intf, msg};
    auto request = accept_request(ex);
    if (!request)
        return;

    // accept_request passes a zero length when nothing follows the head, so a read with no room
    // for its answer is refused here.
    if (request->buf_len == 0) {
        LOG_ERROR("dev_mon_get_serdes_info para error. (buf NULL=%d; size NULL=%d)\n", 0, 1);
        return ex.fail(result::invalid_param);
    }
    // The read works in place: it is given the request's own buffer and length, and the reply is
    // then built from them, so the message must be held until the reply is sent.
    if (const int ret = get_serdes_info_ioctl(ex.dev_id(), request->sub_cmd, request->buf, &request->buf_len)) {
        // An unsupported request is answered with its result code but leaves no error in the log.
        if (ret != result::not_supported)
            LOG_ERROR("dev_mon_get_serdes_info failed. (ret=%d)\n", ret);
        return ex.fail(ret);
    }
    if (request->buf_len == 0) {  // only from a reader that replaces ours
        LOG_WARNING("get serdes info return size out is zero. (dev_id=%u; main_cmd=%u, sub_cmd=%u; ret=%d)\n",
                    ex.dev_id(), request->main_cmd, request->sub_cmd, result::ok);
        return ex.fail(result::failed);
    }
    ex.conclude(wemb_get_serdes_info(intf, msg, request->buf, request->buf_len),
                ON_FAILURE("send normal response failed. (ret=%d)\n"));
}

void dev_mon_api_set_serdes_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    auto request = accept_request(ex);
    if (!request)
        return;

    if (const int ret = set_serdes_info_ioctl(ex.dev_id(), request->sub_cmd, request->buf, &request->buf_len)) {
        if (ret != result::not_supported)
            LOG_ERROR("dev_mon_set_serdes_info failed. (ret=%d, main_cmd=%u)\n", ret, request->main_cmd);
        return ex.fail(ret);
    }
    ex.acknowledge();
}

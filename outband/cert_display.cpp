// 06/b6: the names and validity times of the custom-operator verification certificates that a requester sends.
#include "lumo/certificates.h"
#include "outband/exchange.h"

#include <cerrno>

namespace {

constexpr uint32_t max_length = 8192;

struct cert_show_req {
    uint32_t outbuf_len;  // how many bytes the reply is to have
    uint32_t chain_len;
    char text[max_length];
};

int check_custom_op_secverify_cert_show_info(const exchange& ex, cert_show_req& request)
{
    if (!ex.complete())
        return LOG_FAILURE(-EINVAL, "Check custom cert show info failed. (cb=%d; intf=%d; msg=%d)\n", ex.lacks_cb(),
                           ex.lacks_intf(), ex.lacks_msg());

    byte_reader payload = ex.payload();
    if (!payload.read_into(request.outbuf_len))
        return LOG_FAILURE(ex.refuse(), "Check custom cert show info failed, req_msg error. (req_msg=%d)\n",
                           !ex.has_request());
    if (request.outbuf_len > max_length)
        return LOG_FAILURE(ex.refuse(), "outbuf_len is error. (size=%u)\n", request.outbuf_len);
    if (!payload.read_into(request.chain_len))
        return LOG_FAILURE(ex.refuse(), "Req_msg length is error. (length=%u)\n", ex.payload_length());

    const auto text = payload.take(request.chain_len);
    if (!text || text->size() > sizeof request.text)
        return LOG_FAILURE(ex.refuse(), "cert chain size is too large. (len=%u)\n", request.chain_len);
    if (const int ret = memmove_s(request.text, sizeof request.text, text->data(), text->size()))
        return LOG_FAILURE(ex.refuse(result::buffer_failed), "Memmove_s failed. (ret=%d)\n", ret);
    return result::ok;
}

int wemb_get_cert_show_info(requester to, const uint8_t* data, uint32_t size)
{
    return send_reply(to, size, {{data, size}});
}

}  // namespace

void dev_mon_api_get_custom_op_secverify_cert_show_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    cert_show_req request{};
    if (check_custom_op_secverify_cert_show_info(ex, request) != 0)
        return LOG_ERROR("Check set user config para error.\n");

    const heap_ptr<uint8_t> out{static_cast<uint8_t*>(std::calloc(request.outbuf_len, 1))};
    if (!out) {
        LOG_ERROR("Malloc data for custom_op_secverify cert info failed.\n");
        return ex.fail(result::buffer_failed);
    }

    if (ex.step(dev_mon_get_custom_op_secverify_cert_show_info(request.text, request.chain_len, out.get(),
                                                               request.outbuf_len),
                ON_FAILURE("Devdrv get custom op secverify cert show info fail. (ret=%d)\n")))
        ex.conclude(wemb_get_cert_show_info(ex.sender(), out.get(), request.outbuf_len),
                    ON_FAILURE("Devdrv get cert show info fail. (ret=%d)\n"));
}

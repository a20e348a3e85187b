#include "sim/mcu.h"

#include "platform/service.h"
#include "sim/calls.h"

using namespace sim;

namespace {

int converse(uint8_t first_argument, const void* request, void* reply, const char* name = __builtin_FUNCTION())
{
    const bytes descriptor = bytes_at(request, 16);
    require(slice(descriptor, 2, 6) == zeros(6) && bytes_at(reply, 48) == zeros(48), "the MCU records come zeroed");

    const auto answer = [&] {
        give(reply, with(bytes(48, 0xEE), 8, le32(mcu.answer_length.value_or(mcu.answer.size())) + mcu.answer));
    };
    return serve({{first_argument}, field<void*>(descriptor, 8), field<uint16_t>(descriptor, 0)}, answer, name);
}

}  // namespace

int wemb_sendmsg_to_mcu(uint8_t no_reply, const mcu_passthru_req* request, mcu_passthru_rsp* reply)
{
    return converse(no_reply, request, reply);
}

int dev_sendmsg_to_mcu(uint8_t dev_id, const mcu_passthru_req* request, mcu_passthru_rsp* reply)
{
    return converse(dev_id, request, reply);
}

// 06/a6: the device's FMEA bytes.
#include "outband/record_command.h"

#include <cerrno>

namespace {

struct outband_fmea_info {
    uint8_t reserved;
    uint8_t answer[3];
};
static_assert(sizeof(outband_fmea_info) == 4);

int outband_get_fmea_info(uint32_t dev_id, outband_fmea_info* out)
{
    if (!output_present(out))
        return result::failed;

    uint8_t answer[sizeof out->answer] = {};
    if (const int ret = get_fmea_info(dev_id, 0, answer))
        return LOG_FAILURE(result::failed, "GET fmea info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
    if (!fill_checked(*out, 0, ON_FAILURE("fmea info init memset failed. (ret=%d)\n")))
        return -EINVAL;
    std::memcpy(out->answer, answer, sizeof answer);
    return result::ok;
}

int wemb_out_band_get_fmea_info(requester to, const outband_fmea_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void dev_mon_api_out_band_get_fmea_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (admit(ex))
        answer_with_record(ex, outband_get_fmea_info, ON_FAILURE("Get FMEA info failed. (ret=%d)\n"),
                           wemb_out_band_get_fmea_info);
}

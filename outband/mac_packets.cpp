// 06/8f: the MAC's packet counters, and when the link last went up and down.
#include "outband/record_command.h"

#include <cerrno>

namespace {

using outband_xsfp_mac_pkt_info = yelk_mac_pkt_info;  // the reply has the library's layout

int get_xsfp_mac_pkt_info(uint32_t dev_id, outband_xsfp_mac_pkt_info* out)
{
    if (!output_present(out))
        return result::failed;

    yelk_mac_pkt_info src{};
    if (const int ret = yelk_get_mac_rx_fcs_and_total_pkt(0, &src))  // 0 whichever device is meant
        return LOG_FAILURE(ret, "GET XSFP mac pkt info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);

    std::memcpy(out->counter_words, src.counter_words, sizeof out->counter_words);
    std::memcpy(out->counters, src.counters, sizeof out->counters);
    const bool copied =
        copy_checked(out->up_timestamp, src.up_timestamp, ON_FAILURE("Up timestamp memcpy failed. (ret=%d)\n")) &&
        copy_checked(out->down_timestamp, src.down_timestamp, ON_FAILURE("Down timestamp memcpy failed. (ret=%d)\n"));
    return copied ? result::ok : -EINVAL;
}

int wemb_out_band_get_xsfp_mac_pkt_info(requester to, const outband_xsfp_mac_pkt_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void dev_mon_api_out_band_get_xsfp_mac_pkt_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (admit(ex))
        answer_with_record(ex, get_xsfp_mac_pkt_info, ON_FAILURE("GET XSFP threshold info failed. (ret=%d)\n"),
                           wemb_out_band_get_xsfp_mac_pkt_info);
}

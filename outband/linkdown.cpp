// 06/a0 and 06/a5: the optical module and the port as they were when the link last went down.
#include "outband/record_command.h"
#include "outband/retimer_snr.h"

namespace {

constexpr uint64_t mask_without_retimer = 0xFFC80000000000;  // all but the retimer's SNR
constexpr uint64_t mask_with_retimer = 0xF8380000000000;     // all but the serdes SNR and the counters

constexpr int only_packet = 0;

uint32_t convert_be16_to_u32(uint32_t slot)
{
    const byte_view bytes = bytes_of(slot);
    return bytes[0] * 256U + bytes[1];
}

void copy_linkdown_info_from_xsfp_linkdown_info(outband_xsfp_linkdown_info& out, const yelk_xsfp_linkdown_info& src)
{
    out.head = src.head;
    out.head.len = sizeof out - offsetof(outband_xsfp_linkdown_info, pkt_word0);
    out.pkt_word0 = src.pkt_word0;
    out.reserve = src.reserve;
    out.volt = src.volt;
    out.signal = src.signal;
    out.device_id = src.device_id;
    for (int i = 0; i < port_lanes; ++i) {
        out.tx_power[i] = convert_be16_to_u32(src.tx_power[i]);
        out.rx_power[i] = convert_be16_to_u32(src.rx_power[i]);
        out.bias[i] = 2 * convert_be16_to_u32(src.bias[i]);
        out.host_snr.lane[i] = static_cast<float>(src.host_snr[i]) / 256;
        out.media_snr.lane[i] = static_cast<float>(src.media_snr[i]) / 256;
    }
}

void copy_linkdown_info_from_port_linkdown_info(outband_port_linkdown_info& out, const yelk_port_linkdown_info& src)
{
    out.head = src.head;
    out.head.len = sizeof out - offsetof(outband_port_linkdown_info, time);
    out.time = src.time;
    out.counters = src.counters;
    out.pkt_tail = src.pkt_tail;
    for (int i = 0; i < port_lanes; ++i)
        out.npu_rx_snr.lane[i] = static_cast<float>(src.npu_rx_snr[i]);
    convert_retimer_snr(src.retimer, out.cdr_host_snr, out.cdr_media_snr);
}

int get_xsfp_linkdown_info(uint32_t dev_id, outband_xsfp_linkdown_info* out)
{
    if (!output_present(out))
        return result::failed;

    yelk_xsfp_linkdown_info src{.dev_id = dev_id};
    if (const int ret = yelk_get_xsfp_linkdown_info(&src))
        return LOG_FAILURE(ret, "yelk_get_xsfp_linkdown_info failed. (ret=%d)\n", ret);
    copy_linkdown_info_from_xsfp_linkdown_info(*out, src);
    return result::ok;
}

int get_port_linkdown_info(uint32_t dev_id, outband_port_linkdown_info* out)
{
    if (!output_present(out))
        return result::failed;

    yelk_port_linkdown_info src{.dev_id = dev_id};
    if (const int ret = yelk_get_port_linkdown_info(&src))
        return LOG_FAILURE(ret, "yelk_get_port_linkdown_info failed. (ret=%d)\n", ret);
    copy_linkdown_info_from_port_linkdown_info(*out, src);
    set_cmd_version_and_valid_mask(out->version, src.cdr_present ? mask_with_retimer : mask_without_retimer, 0);
    return result::ok;
}

int wemb_out_band_get_xsfp_linkdown_info(requester to, const outband_xsfp_linkdown_info& record)
{
    return send_announced(to, record);
}

int wemb_out_band_get_port_linkdown_info(requester to, const outband_port_linkdown_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void outband_xsfp_linkdown_info_pkt_print(const outband_xsfp_linkdown_info* record)
{
    const xsfp_signal_state& signal = record->signal;
    LOG_DEBUG("wemb out band get xsfp linkdown info success, (size=%lu, all=%d, num=%d, len=%d)\n", sizeof *record,
              record->head.all, record->head.num, record->head.len);
    LOG_DEBUG("packet_%d info. (device_id=%u, reserve=%u, volt=%u)\n", only_packet, record->device_id, record->reserve,
              record->volt);
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("packet_%d info. (tx_power[%d]=%u, rx_power[%d]=%u, bias[%d]=%u)\n", only_packet, i,
                  record->tx_power[i], i, record->rx_power[i], i, record->bias[i]);
    LOG_DEBUG("packet_%d info. (tx_los=%u, rx_los=%u)\n", only_packet, signal.tx_los, signal.rx_los);
    LOG_DEBUG("packet_%d info. (tx_lol=%u, rx_lol=%u)\n", only_packet, signal.tx_lol, signal.rx_lol);
    LOG_DEBUG("packet_%d info. (temperature=%u, tx_fault=%x)\n", only_packet, signal.temperature, signal.tx_fault);
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("packet_%d info. (host_snr[%d]=%f, media_snr[%d]=%f)\n", only_packet, i, record->host_snr.lane[i], i,
                  record->media_snr.lane[i]);
}

void outband_port_linkdown_info_pkt_print(const outband_port_linkdown_info* record)
{
    const port_counters& counters = record->counters;
    LOG_DEBUG("wemb out band get port statistic linkdown info success, (size=%d, all=%d, num=%d, len=%d)\n",
              int{sizeof *record}, record->head.all, record->head.num, record->head.len);
    LOG_DEBUG("packet_%d info. (time=%u)\n", only_packet, record->time);
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("packet_%d info. (npu_rx_snr[%d]=%f)\n", only_packet, i, record->npu_rx_snr.lane[i]);
    LOG_DEBUG("packet_%d info. (pcs_err_cnt=%llu)\n", only_packet, counters.pcs_err_cnt);
    LOG_DEBUG("packet_%d info. (cw_before_correct_cnt=%llu, cw_correct_cnt=%llu, cw_uncorrect_cnt=%llu)\n", only_packet,
              counters.cw_before_correct_cnt, counters.cw_correct_cnt, counters.cw_uncorrect_cnt);
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("packet_%d info. (cdr_host_snr[%d]=%f, cdr_media_snr[%d]=%f)\n", only_packet, i,
                  record->cdr_host_snr.lane[i], i, record->cdr_media_snr.lane[i]);
}

void dev_mon_api_out_band_get_xsfp_linkdown_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (admit(ex))
        answer_with_record(ex, get_xsfp_linkdown_info, ON_FAILURE("GET XSFP linkdown info failed. (ret=%d)\n"),
                           wemb_out_band_get_xsfp_linkdown_info, outband_xsfp_linkdown_info_pkt_print);
}

void dev_mon_api_out_band_get_port_linkdown_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (admit(ex))
        answer_with_record(ex, get_port_linkdown_info,
                           ON_FAILURE("Get port statistic linkdown info failed. (ret=%d)\n"),
                           wemb_out_band_get_port_linkdown_info, outband_port_linkdown_info_pkt_print);
}

// 06/b5: the state, counters and lane quality of one macro of the chip interconnect.
#include "lumo/manager.h"
#include "outband/exchange.h"

#include <array>

namespace {

constexpr uint64_t zeph_mask = 0xFFF80000000000;  // all thirteen fields
constexpr uint32_t speed_per_lane = 56;
constexpr u64 bytes_per_packet = 20;
constexpr uint32_t no_error_lane = 255;
constexpr uint32_t lane_mode_by_code[] = {0, 1, 4, 2};

uint32_t bits(uint32_t word, int lowest, int count)
{
    return word >> lowest & ((1U << count) - 1);
}

// The lane word of each macro; 0 for one that has none.
std::array<uint32_t, 16> expand_masked_u32_list(const zeph_lane_info& packed)
{
    std::array<uint32_t, 16> expanded{};
    const uint32_t* next = packed.words;
    for (size_t macro = 0; macro < expanded.size(); ++macro)
        if (packed.bitmap >> macro & 1)
            expanded[macro] = *next++;
    return expanded;
}

void outband_zeph_info_fill(uint32_t macro_id, const zeph_statistic_info& statistic, const zeph_status_info& status,
                            const zeph_lane_info& lanes, const serdes_quality_info& quality, outband_zeph_info* out)
{
    set_cmd_version_and_valid_mask(out->version, zeph_mask, 0);

    out->pcs_status = status.status != 0;
    out->first_error_lane = out->pcs_status ? bits(status.status, 8, 8) : no_error_lane;

    const uint32_t lane_word = expand_masked_u32_list(lanes)[macro_id];
    out->lane_mode = lane_mode_by_code[bits(lane_word, 9, 2)];
    out->link_lane_list = bits(lane_word, 1, 8);
    out->link_speed = out->lane_mode * speed_per_lane;

    out->tx_packets = statistic.tx_packets[macro_id];
    out->tx_bytes = out->tx_packets * bytes_per_packet;
    out->rx_packets = statistic.rx_packets[macro_id];
    out->rx_bytes = out->rx_packets * bytes_per_packet;
    out->retry_cnt = statistic.retry_cnt[macro_id];
    out->error_cnt = statistic.error_cnt[macro_id];

    for (uint32_t i = 0; i < serdes_lanes; ++i) {
        out->snr[i] = quality.lane[i].snr;
        out->heh[i] = quality.lane[i].heh;
    }
}

int get_zeph_info(uint32_t dev_id, uint32_t vfid, uint32_t macro_id, outband_zeph_info* out)
{
    const auto query = [&](zeph_info_type type, auto& record) {
        uint32_t size = sizeof record;
        return DmsGetZephInfo(dev_id, vfid, type, &record, &size);
    };

    zeph_statistic_info statistic{};
    if (const int ret = query(zeph_info_type::statistic, statistic))
        return LOG_FAILURE(ret, "DmsGetZephInfo zeph statistic info failed. (dev_id=%d; ret=%d)\n", dev_id, ret);
    zeph_status_info status{};
    if (const int ret = query(zeph_info_type::status, status))
        return LOG_FAILURE(ret, "DmsGetZephInfo zeph status failed. (dev_id=%d; ret=%d)\n", dev_id, ret);
    zeph_lane_info lanes{};
    if (const int ret = query(zeph_info_type::lanes, lanes))
        return LOG_FAILURE(ret, "DmsGetZephInfo zeph lane info failed. (dev_id=%d; ret=%d)\n", dev_id, ret);

    serdes_quality_info quality{.macro_id = macro_id};
    uint32_t size = sizeof quality;
    if (const int ret = SerdesQualityInfo(dev_id, vfid, 0, &quality, &size))
        return LOG_FAILURE(ret, "SerdesQualityInfo failed. (dev_id=%d; ret=%d)\n", dev_id, ret);

    // The checked macro, not the record's copy, which has been in the library's hands: it is an index.
    outband_zeph_info_fill(macro_id, statistic, status, lanes, quality, out);
    return result::ok;
}

int wemb_out_band_get_zeph_info(requester to, const outband_zeph_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void outband_zeph_info_print(outband_zeph_info record)
{
    LOG_DEBUG("wemb out band get zeph info success, (size=%d, cmd_version=%d)\n", int{sizeof record},
              record.version.cmd_version);
    LOG_DEBUG("wemb out band get zeph info. (pcs_status=%u, lane_mode=%u, link_lane_list=%u, link_speed=%u)\n",
              record.pcs_status, record.lane_mode, record.link_lane_list, record.link_speed);
    LOG_DEBUG("wemb out band get zeph info. (tx_packets=%llu, tx_bytes=%llu, rx_packets=%llu, rx_bytes=%llu)\n",
              record.tx_packets, record.tx_bytes, record.rx_packets, record.rx_bytes);
    LOG_DEBUG("wemb out band get zeph info. (retry_cnt=%llu, error_cnt=%llu, first_error_lane=%u)\n", record.retry_cnt,
              record.error_cnt, record.first_error_lane);
    for (uint32_t i = 0; i < serdes_lanes; ++i)
        LOG_DEBUG("wemb out band get zeph info. (snr[%d]=%u, heh[%d]=%u)\n", i, record.snr[i], i, record.heh[i]);
}

void dev_mon_api_out_band_get_zeph_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(bare_checks.with_request()))
        return;

    const uint32_t macro_id = ex.payload().read<uint8_t>().value_or(0);
    if (ex.dev_id() > max_dev_id || macro_id < zeph_first_macro || macro_id > zeph_last_macro) {
        LOG_ERROR("Device id check failed. (dev_id=%d, macro_id=%u)\n", ex.dev_id(), macro_id);
        return ex.fail(result::invalid_param);
    }

    outband_zeph_info record{};
    if (!ex.step(get_zeph_info(ex.dev_id(), ex.vfid(), macro_id, &record),
                 ON_FAILURE("Get device zeph info failed. (ret=%d)\n")))
        return;
    if (ex.conclude_announced(wemb_out_band_get_zeph_info(ex.sender(), record)))
        outband_zeph_info_print(record);
}

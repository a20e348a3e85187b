// 06/a3: the port's error counters and the SNR of its serdes and retimer lanes.
#include "lumo/manager.h"
#include "outband/exchange.h"
#include "outband/retimer_snr.h"

namespace {

// Field n is bit 55 - n, so fields 4 to 10 are bits 51 down to 45. The mask below drops the last
// two bits, 46 and 45, for the retimer's host and media SNR.
constexpr uint64_t mask_with_retimer = 0x0FE00000000000;     // fields 4 to 10
constexpr uint64_t mask_without_retimer = 0x0F800000000000;  // fields 4 to 8

// Fills the retimer SNR arrays and the version head together, because the valid mask depends on
// whether the conversion worked. A library failure is logged with its code and returned as failed.
int get_cdr_snr_info(uint32_t dev_id, outband_port_statistic_info* out)
{
    yelk_cdr_snr_info cdr{};
    uint32_t length = sizeof cdr;
    if (const int ret = yelk_get_cdr_snr_info(dev_id, nullptr, 0, &cdr, &length))
        return LOG_FAILURE(result::failed, "Dev mon get cdr snr info failed. (ret=%d)\n", ret);

    // A retimer that cannot be converted is no error: the reply still goes out, and the narrower
    // mask tells the requester to disregard the two arrays.
    const bool has_retimer = convert_retimer_snr(cdr.retimer, out->cdr_host_snr, out->cdr_media_snr);
    if (!has_retimer)
        LOG_INFO("Invalid retimer type or product not support cdr. (type=%u)\n", cdr.retimer.type);
    set_cmd_version_and_valid_mask(out->version, has_retimer ? mask_with_retimer : mask_without_retimer, 1);
    return result::ok;
}

int get_npu_serdes_rx_snr(uint32_t dev_id, outband_port_statistic_info* out)
{
    // Naming one member sets the others to zero, so the library gets a fully initialised record.
    serdes_quality_info quality{.macro_id = 0};
    uint32_t length = sizeof quality;
    if (const int ret = SerdesQualityInfo(dev_id, 0, 0, &quality, &length))
        return LOG_FAILURE(result::failed, "Get serdes quality info failed. (ret=%d)\n", ret);

    // serdes_lanes must not exceed the entries of either array. The print function goes through
    // the same npu_snr array by port_lanes.
    for (uint32_t i = 0; i < serdes_lanes; ++i)
        out->npu_snr.lane[i] = static_cast<float>(quality.lane[i].snr);
    return result::ok;
}

int get_extra_statistics_info(uint32_t dev_id, outband_port_statistic_info* out)
{
    yelk_extra_stat_info extra{};
    uint32_t length = sizeof extra;
    if (const int ret = yelk_get_extra_stat_info(dev_id, nullptr, 0, &extra, &length))
        return LOG_FAILURE(result::failed, "Dev mon get extra statstics info failed. (ret=%d)\n", ret);

    // Assigns the whole counter block at once; a member of port_counters not named here would be
    // set to zero, so a new counter has to be added to this list.
    out->counters = {.pcs_err_cnt = extra.pcs_err_cnt,
                     .cw_before_correct_cnt = extra.cw_before_correct_cnt,
                     .cw_correct_cnt = extra.cw_correct_cnt,
                     .cw_uncorrect_cnt = extra.cw_uncorrect_cnt};
    return result::ok;
}

int wemb_out_band_get_port_statistic_info(requester to, const outband_port_statistic_info& record)
{
    return send_announced(to, record);
}

}  // namespace

// Reads the record without changing it. The handler calls it after the reply has gone out, so the
// log shows the values that were sent.
void outband_port_statistic_info_print(const outband_port_statistic_info* record)
{
    const port_counters& counters = record->counters;
    LOG_DEBUG("wemb out band get port statistic info success. (size=%d; cmd_version=%d)\n", int{sizeof *record},
              record->version.cmd_version);
    LOG_DEBUG("wemb out band get port statistic info. (pcs_err_cnt=%llu)\n", counters.pcs_err_cnt);
    LOG_DEBUG("wemb out band get port statistic info. (cw_before_correct_cnt=%llu)\n", counters.cw_before_correct_cnt);
    LOG_DEBUG("wemb out band get port statistic info. (cw_correct_cnt=%llu)\n", counters.cw_correct_cnt);
    LOG_DEBUG("wemb out band get port statistic info. (cw_uncorrect_cnt=%llu)\n", counters.cw_uncorrect_cnt);
    // Printed without decimals, while the retimer values below get four.
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("wemb out band get port statistic info. (npu_snr[%d]=%.0f)\n", i, record->npu_snr.lane[i]);
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("wemb out band get port statistic info. (cdr_host_snr[%d]=%.4f; cdr_media_snr[%d]=%.4f)\n", i,
                  record->cdr_host_snr.lane[i], i, record->cdr_media_snr.lane[i]);
}

void dev_mon_api_out_band_get_port_statistic_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(bare_checks))
        return;
    const uint32_t dev_id = ex.dev_id();
    if (dev_id > max_dev_id)
        return ex.fail(result::invalid_param);  // the one range check that writes no record

    // The three getters each fill their own part of this record: retimer SNR with the version
    // head, serdes SNR, and counters.
    outband_port_statistic_info record{};
    // The || chain stops at the first failed step and returns, so the later libraries are not
    // queried and no partly filled record is sent.
    if (!ex.step(get_cdr_snr_info(dev_id, &record), ON_FAILURE("Dev_mon get cdr snr failed. (ret=%d)\n")) ||
        !ex.step(get_npu_serdes_rx_snr(dev_id, &record),
                 ON_FAILURE("Dev_mon get npu serdes rx snr failed. (ret=%d)\n")) ||
        !ex.step(get_extra_statistics_info(dev_id, &record), ON_FAILURE("Dev_mon get extra stat failed. (ret=%d)\n")))
        return;

    // The record is printed only if the conclusion reports success.
    if (ex.conclude_announced(wemb_out_band_get_port_statistic_info(ex.sender(), record),
                              ON_FAILURE("Dev_mon send normal response failed. (ret=%d)\n")))
        outband_port_statistic_info_print(&record);
}

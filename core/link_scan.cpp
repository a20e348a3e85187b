// Samples every lane of the interconnect, and tells the driver when a chip's link has failed and when it has recovered.
//
// Three bad samples in a row raise a lane's error count and three good ones lower it. A link fails when one of its
// lanes reaches 60, and has recovered when all are back at 30 or less.
#include "core/scans.h"
#include "lumo/manager.h"
#include "lumo/result.h"
#include "platform/bounded_c.h"
#include "platform/service.h"
#include "support/mainboard.h"
#include "support/thread.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char log_unit[] = "dev_mon_board";
constexpr unsigned cycle_seconds = 5;
constexpr uint32_t first_two_chip_board = 128;

constexpr uint32_t best_bad_snr = 400000;
constexpr uint32_t best_bad_heh = 350;
constexpr uint8_t run_length = 3;
constexpr uint8_t error_threshold = 60;
constexpr uint8_t recovery_threshold = 30;

enum class lane_state : uint8_t { normal, degraded, error, recovered };
enum class link_event : uint32_t { failed = 0, recovered = 1 };

struct lane_watch {
    uint8_t zeph_bad_count;
    uint8_t zeph_good_count;
    uint8_t zeph_error_count;
    lane_state zeph_lane_state;
};

struct chip_watch {
    uint32_t id;
    bool zeph_fault_reported;
    lane_watch lanes[zeph_last_macro * serdes_lanes];

    lane_watch& lane(uint32_t macro_id, uint32_t lane_id)
    {
        return lanes[(macro_id - zeph_first_macro) * serdes_lanes + lane_id];
    }
};

struct lane_sample {
    uint32_t macro_id;
    uint32_t lane_id;
    uint32_t snr;
    uint32_t heh;
};

void zeph_error_event_report(uint32_t chip_id, link_event state)
{
    constexpr std::string_view description = "zeph link fault";

    dmp_fault_event event{.dev_id = static_cast<uint8_t>(chip_id), .state = static_cast<uint32_t>(state)};
    if (const int ret = memcpy_s(event.description, sizeof event.description, description.data(), description.size()))
        LOG_RUN("memcpy zeph link describe failed, ret:%d", ret);
    nimbra_manager_ioctl(manager_request::link_event, &event);
}

bool zeph_all_lanes_recovered(const chip_watch& chip)
{
    return std::all_of(std::begin(chip.lanes), std::end(chip.lanes),
                       [](const lane_watch& lane) { return lane.zeph_error_count <= recovery_threshold; });
}

void zeph_reset_recovered_lanes(chip_watch& chip)
{
    for (lane_watch& lane : chip.lanes) {
        if (lane.zeph_lane_state == lane_state::recovered) {
            lane.zeph_error_count = 0;
            lane.zeph_lane_state = lane_state::normal;
        }
    }
}

void check_warning_report(chip_watch& chip, const lane_sample& sample)
{
    const auto [macro_id, lane_id, snr, heh] = sample;
    lane_watch& lane = chip.lane(macro_id, lane_id);

    if (lane.zeph_error_count >= error_threshold) {
        if (lane.zeph_lane_state != lane_state::error) {
            LOG_RUN("link quality error, macro_id=[%u], lane_id=[%u], error_count=[%u], snr=[%u], heh=[%u]", macro_id,
                    lane_id, lane.zeph_error_count, snr, heh);
            lane.zeph_lane_state = lane_state::error;
        }
        if (!chip.zeph_fault_reported) {
            zeph_error_event_report(chip.id, link_event::failed);
            chip.zeph_fault_reported = true;
        }
    } else if (lane.zeph_error_count <= recovery_threshold) {
        if (lane.zeph_lane_state == lane_state::error) {
            LOG_RUN("link quality recover, macro_id=[%u], lane_id=[%u], error_count=[%u], snr=[%u], heh=[%u]", macro_id,
                    lane_id, lane.zeph_error_count, snr, heh);
            lane.zeph_lane_state = lane_state::recovered;
        }
        if (chip.zeph_fault_reported && zeph_all_lanes_recovered(chip)) {
            zeph_error_event_report(chip.id, link_event::recovered);
            chip.zeph_fault_reported = false;
            zeph_reset_recovered_lanes(chip);
        }
    }
}

// Counts a sample into its run and breaks the other run. True when that completes the run, which then starts anew.
bool completes_run(uint8_t& run, uint8_t& other_run)
{
    other_run = 0;
    if (++run < run_length)
        return false;
    run = 0;
    return true;
}

void report_after_check_snr_heh(chip_watch& chip, const lane_sample& sample)
{
    const auto [macro_id, lane_id, snr, heh] = sample;
    lane_watch& lane = chip.lane(macro_id, lane_id);

    if (snr > best_bad_snr && heh > best_bad_heh) {
        if (completes_run(lane.zeph_good_count, lane.zeph_bad_count) && lane.zeph_error_count > 0)
            --lane.zeph_error_count;
    } else if (completes_run(lane.zeph_bad_count, lane.zeph_good_count)) {
        if (lane.zeph_lane_state == lane_state::normal) {
            LOG_RUN("report_error, macro_id=[%u], lane_id=[%u], snr=[%u], heh=[%u]", macro_id, lane_id, snr, heh);
            lane.zeph_lane_state = lane_state::degraded;
        }
        if (lane.zeph_error_count < error_threshold)
            ++lane.zeph_error_count;
    }
    check_warning_report(chip, sample);
}

void report_zeph_fault_event(chip_watch& chip, uint32_t start_macro)
{
    serdes_quality_info quality{};
    uint32_t length = sizeof quality;
    for (uint32_t macro_id = start_macro; macro_id <= zeph_last_macro; ++macro_id) {
        quality.macro_id = macro_id;
        if (const int ret = SerdesQualityInfo(chip.id, 0, 0, &quality, &length)) {
            LOG_RUN("get serdes quality info failed, ret=[%u], macro_id=[%u]", ret, macro_id);
            continue;
        }
        for (uint32_t lane_id = 0; lane_id < serdes_lanes; ++lane_id)
            report_after_check_snr_heh(chip, {macro_id, lane_id, quality.lane[lane_id].snr, quality.lane[lane_id].heh});
    }
}

int get_zeph_macro_start_num(uint32_t* start_macro)
{
    mainboard board;
    if (const int ret = board.query(log_unit))
        return ret;
    LOG_INFO("mainboard id:%u", board.id);
    if (board.frees_macro_one())
        *start_macro = zeph_first_macro + 1;
    return result::ok;
}

bool interconnect_is_open(call_site scan = call_site::here())
{
    uint32_t state = 0;
    if (const int ret = dms_get_zeph_status(0, &state)) {
        LOG_RUN_AT(scan, "dms_get_zeph_status error ret=[%u]", ret);
        return false;
    }
    if (state == 0)
        LOG_RUN_AT(scan, "zeph_state is close");
    return state != 0;
}

}  // namespace

void* dmp_product_scan_zeph_proc(void*)
{
    uint32_t board_id = 0;
    if (const int ret = DmsGetBoardId(0, &board_id)) {
        LOG_RUN("Get board_id failed, ret=[%u]", ret);
        return nullptr;
    }
    LOG_INFO("in dmp_product_scan_zeph_proc board_id=[%u]", board_id);

    const bool two_chips = board_id >= first_two_chip_board;
    uint32_t start_macro = zeph_first_macro;
    if (two_chips) {
        if (const int ret = get_zeph_macro_start_num(&start_macro)) {
            LOG_RUN("get_zeph_macro_start_num failed, ret=[%u]", ret);
            return nullptr;
        }
    } else if (!interconnect_is_open()) {
        return nullptr;
    }

    chip_watch chips[] = {{.id = 0}, {.id = 1}};
    while (get_sys_running_flag()) {
        report_zeph_fault_event(chips[0], start_macro);
        if (two_chips)
            report_zeph_fault_event(chips[1], start_macro);
        sleep_undisturbed(cycle_seconds);
    }
    return nullptr;
}

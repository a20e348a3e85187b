/*
 * Runs the scan that samples the signal quality of each interconnect lane every five seconds and
 * reports a chip as failed or recovered. Tests change the simulated lanes, advance the clock by
 * whole passes and read the events sent through ioctl 0x53D2. Samples pass through two stages:
 * three equal ones in a row move a lane's error count by one, and the count decides about failure
 * and recovery. Further tests cover which chips and macros are sampled on which board, and when
 * the scan does not run at all.
 */
#include "tests/fixture.h"

namespace {

// Both values must lie above their limits, 400000 and 350. Each bad lane sits exactly on one limit
// with the other value in order, so one of them is enough to fail.
constexpr lane_quality good{.snr = 400001, .heh = 351};
constexpr lane_quality bad_snr{.snr = 400000, .heh = 1000};
constexpr lane_quality bad_heh{.snr = 400001, .heh = 350};

void passes(unsigned count)
{
    advance(5 * count);
}

bytes failed(uint8_t chip)
{
    return fault_event(chip, 0, "zeph link fault");
}

bytes recovered(uint8_t chip)
{
    return fault_event(chip, 1, "zeph link fault");
}

std::vector<bytes> events()
{
    return ioctls(0x53D2);
}

using LinkScan = Started;

TEST_F(LinkScan, FollowsALaneFromHealthyToFailedToRecoveredTwice)
{
    for (int round = 0; round < 2; ++round) {
        start_afresh();
        hal.lanes[1][7][3] = bad_heh;
        // Failure needs a count of 60, at three bad passes each: 180 passes, so 179 must stay
        // silent.
        passes(179);
        EXPECT_THAT(events(), IsEmpty());
        passes(1);
        EXPECT_THAT(events(), ElementsAre(failed(1)));
        passes(300);  // the count stays at its ceiling

        hal.lanes[1][7][3] = good;
        // Recovery comes when the count has fallen from 60 to 30, which takes 30 * 3 = 90 good
        // passes. Had the 300 extra bad passes raised the count further, it would take longer.
        passes(89);
        EXPECT_THAT(events(), ElementsAre(failed(1)));
        passes(1);
        EXPECT_THAT(events(), ElementsAre(failed(1), recovered(1)));
        // The first line appears once, although 480 passes were bad.
        EXPECT_THAT(
            logged(),
            ElementsAre("run report_after_check_snr_heh: report_error, macro_id=[7], lane_id=[3], snr=[400001], "
                        "heh=[350]",
                        "run check_warning_report: link quality error, macro_id=[7], lane_id=[3], error_count=[60], "
                        "snr=[400001], heh=[350]",
                        "run check_warning_report: link quality recover, macro_id=[7], lane_id=[3], error_count=[30], "
                        "snr=[400001], heh=[351]"));
    }
}

TEST_F(LinkScan, CountsOnlyUnbrokenRuns)
{
    // Two bad passes are broken off by a good one each time, so 400 bad samples add up to nothing.
    for (int round = 0; round < 200; ++round) {
        hal.lanes[0][1][0] = bad_snr;
        passes(2);
        hal.lanes[0][1][0] = good;
        passes(1);
    }
    EXPECT_THAT(logged(), IsEmpty());

    // Three bad passes raise the count by one, and two good ones are too few to lower it. The
    // sixtieth round therefore brings the failure.
    for (int round = 0; round < 60; ++round) {
        EXPECT_THAT(events(), IsEmpty());
        hal.lanes[0][1][0] = bad_snr;
        passes(3);
        hal.lanes[0][1][0] = good;
        passes(2);
    }
    EXPECT_THAT(events(), ElementsAre(failed(0)));
}

TEST_F(LinkScan, AChipFailsOnceAndRecoversWithItsLastLane)
{
    fail("ioctl", EIO);  // a refused event is not sent again
    hal.lanes[0][1][0] = hal.lanes[0][4][2] = bad_snr;
    passes(180);
    hal.lanes[0][1][0] = good;
    // More than enough for the first lane to recover, but the chip stays failed while the other
    // lane is bad.
    passes(200);
    EXPECT_THAT(events(), ElementsAre(failed(0)));
    hal.lanes[0][4][2] = good;
    passes(90);
    EXPECT_THAT(events(), ElementsAre(failed(0), recovered(0)));
}

TEST_F(LinkScan, AFailedReadIsNoSample)
{
    fail("SerdesQualityInfo", 0xFFFE);
    passes(1);
    // One pass makes 14 attempts, macros 1 to 7 on two chips, so a failed read does not end the
    // pass.
    EXPECT_THAT(logged(), testing::AllOf(SizeIs(14), Contains("run report_zeph_fault_event: get serdes quality info "
                                                              "failed, ret=[65534], macro_id=[7]")));
    // Longer than the 180 passes that bad samples would need for a failure.
    passes(200);
    EXPECT_THAT(events(), IsEmpty());
}

// The two ids are what the scan reads; the chip count and the first macro are what it should make
// of them.
struct board {
    uint32_t board_id;
    uint32_t mainboard_id;
    int chips;
    int first_macro;
};

class LinkScanOfBoard : public Loaded, public testing::WithParamInterface<board> {};

TEST_P(LinkScanOfBoard, SamplesItsChipsAndMacros)
{
    hal.board_id = GetParam().board_id;
    hal.mainboard_id = GetParam().mainboard_id;
    hal.zeph_state = GetParam().chips == 1;  // a board with two chips is not asked
    ASSERT_EQ(simulated.start(), 0);

    // The first pass comes with the start, without any advance of the clock, and goes through all
    // macros of a chip before the next.
    call_list pass;
    for (int chip = 0; chip < GetParam().chips; ++chip)
        for (int macro = GetParam().first_macro; macro <= 7; ++macro)
            pass.push_back({"SerdesQualityInfo", {chip, 0, 0, macro, 456}});
    EXPECT_EQ(calls("SerdesQualityInfo"), pass);
}

// Board ids 127 and 128 stand on either side of the step from one chip to two. With two chips,
// mainboards 28 and 29 skip macro 1, while 30 does not.
INSTANTIATE_TEST_SUITE_P(, LinkScanOfBoard,
                         testing::Values(board{127, 28, 1, 1}, board{128, 28, 2, 2}, board{256, 29, 2, 2},
                                         board{128, 30, 2, 1}));

using LinkScanStart = Loaded;

TEST_F(LinkScanStart, EndsAtOnceWithoutAnInterconnect)
{
    hal.zeph_state = 0;
    // A single-chip board (5) asks for the interconnect state, so that answer or its failure ends
    // the scan. Board 128 needs its mainboard id instead.
    const std::tuple<uint32_t, const char*, std::string> cases[] = {
        {5, "", "zeph_state is close"},
        {5, "dms_get_zeph_status", "dms_get_zeph_status error ret=[5]"},
        {128, "DmsGetMainboardId", "get_zeph_macro_start_num failed, ret=[5]"},
        {128, "DmsGetBoardId", "Get board_id failed, ret=[5]"},
    };
    for (const auto& [board_id, failing, message] : cases) {
        hal.board_id = board_id;
        fail(failing, 5);
        ASSERT_EQ(simulated.start(), 0);
        EXPECT_THAT(logged(), Contains("run dmp_product_scan_zeph_proc: " + message));
    }
    EXPECT_THAT(calls("SerdesQualityInfo"), IsEmpty());
}

}  // namespace

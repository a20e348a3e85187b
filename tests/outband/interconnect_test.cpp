/*
 * Drives command 06/b5, whose single payload byte picks a macro from 1 to 7. The handler makes
 * three zeph queries, for statistics, status and lanes, then reads the serdes quality, and merges
 * them into one record. The tests place values in the simulated answers and look for them at their
 * new positions, then check the refused macros and a fault at each of the four queries.
 */
#include "tests/fixture.h"

namespace {

using Interconnect = Started;

TEST_F(Interconnect, GathersOneMacro)
{
    hal.zeph_statistic = distinct(448);
    // Each array takes 64 bytes, so macro 7 has its word at 64 * array + 28. The reply follows
    // each of the first two counts with twenty times its value in 64 bits: 214748365 gives
    // 4294967300, just past 32 bits.
    for (const auto& [array, value] : {std::pair{0, 214748365U}, {1, 0xFFFFFFFFU}, {2, 33U}, {3, 44U}})
        hal.zeph_statistic = with(hal.zeph_statistic, 64 * array + 4 * 7, le32(value));
    hal.zeph_status = le32(0xFF0301) + distinct(8);
    hal.zeph_lanes = le32(0x80, 0x5FE) + zeros(124);
    hal.lanes[1][7] = {{{10, 11}, {20, 21}, {30, 31}, {40, 41}}};

    EXPECT_EQ(ask(0x06, 0xb5, {7}, {.device = 63, .vfid = 2}),
              record(versioned(0, 0xF8, 0xFF) + le32(1, 4, 255, 224) +
                     le64(214748365, 4294967300, 0xFFFFFFFF, 85899345900, 44, 33) + le32(3) + le32(10, 20, 30, 40) +
                     le32(11, 21, 31, 41) + zeros(4)));
    EXPECT_EQ(calls(), (call_list{{"DmsGetZephInfo", {63, 2, 3, 448}},
                                  {"DmsGetZephInfo", {63, 2, 0, 12}},
                                  {"DmsGetZephInfo", {63, 2, 1, 132}},
                                  {"SerdesQualityInfo", {63, 2, 0, 7, 456}}}));

    const lines dump = dump_of(0x06, 0xb5, {7});
    ASSERT_THAT(dump, SizeIs(8));
    EXPECT_EQ(dump[3], "wemb out band get zeph info. (retry_cnt=44, error_cnt=33, first_error_lane=3)\n");
}

TEST_F(Interconnect, FindsEachMacrosLaneWordAmongThePackedOnes)
{
    // The low byte of the first word marks the macros that have a lane word, and the words follow
    // without gaps. Macro 5 has bits 0, 1 and 3 below it, so it takes the fourth word, 0xFFFFFD00:
    // bits 1 to 8 give list 128, and bits 9 and 10 hold 2, which means mode 4 and speed 224.
    // Macros 2 and 7 have no bit and get zeros.
    hal.zeph_lanes = le32(0xFFFF0000 | 0b0110'1011, 0x7FF, 0x003, 0x204, 0xFFFFFD00, 0x7FE) + distinct(108);
    const std::pair<uint8_t, bytes> cases[] = {
        {1, le32(0, 1, 0)},     {2, le32(0, 0, 0)},     {3, le32(1, 2, 56)},
        {5, le32(4, 128, 224)}, {6, le32(2, 255, 112)}, {7, le32(0, 0, 0)},
    };
    for (const auto& [macro, mode_list_and_speed] : cases) {
        const bytes data = ask(0x06, 0xb5, {macro}).data;
        EXPECT_EQ(slice(data, 8, 16), le32(0) + mode_list_and_speed) << +macro;
        EXPECT_EQ(field(data, 72), 255U);
    }
}

TEST_F(Interconnect, RefusesMacrosOutsideOneToSeven)
{
    // 0x81 would be macro 1 if the top bit were masked off; the whole byte is tested.
    for (const bytes& payload : {bytes{}, bytes{0}, bytes{8}, bytes{0x81}})
        EXPECT_EQ(ask(0x06, 0xb5, payload), failure(8));
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(Interconnect, StopsAtTheFirstFailedQuery)
{
    const auto log = [](const std::string& query) {
        return lines{"get_zeph_info: " + query + " failed. (dev_id=0; ret=5)",
                     "dev_mon_api_out_band_get_zeph_info: Get device zeph info failed. (ret=5)"};
    };
    expect_faults(0x06, 0xb5, {1},
                  {{"DmsGetZephInfo", 0, 5, log("DmsGetZephInfo zeph statistic info")},
                   {"DmsGetZephInfo", 1, 5, log("DmsGetZephInfo zeph status")},
                   {"DmsGetZephInfo", 2, 5, log("DmsGetZephInfo zeph lane info")},
                   {"SerdesQualityInfo", 0, 5, log("SerdesQualityInfo")}});
}

}  // namespace

/*
 * Checks command 06/a3, which joins three sources into one record: retimer SNR, serdes readings
 * and the extra counters, queried in that order. The retimer's type decides how its readings are
 * converted. If any query fails, the reply is 7, and the log tells which one it was.
 */
#include "tests/fixture.h"

namespace {

using PortStatistics = Started;

TEST_F(PortStatistics, ConvertsTheRetimersReadingsByItsType)
{
    const bytes extra = reliability.extra_statistics = distinct(112);
    // The reply takes the first number of each pair as a float. It has room for eight lanes, so
    // the last four stay 0, and 0xFFFFFFFF rounds up to 4294967296.
    hal.lanes[1][0] = {{{400001, 1}, {2, 1}, {16777217, 1}, {0xFFFFFFFF, 1}}};
    const bytes common =
        zeros(32) + slice(extra, 64, 8) + slice(extra, 8, 24) + f32(400001, 2, 16777216, 4294967296.0, 0, 0, 0, 0);
    const auto ask_with_type = [](uint32_t type) {
        // The type word is followed by two groups of eight readings; the 64 bytes after them do
        // not appear in the reply.
        reliability.retimer_snr = le32(type) + le32(0, 1, 10, 100, 1000, 2, 16777217, 0) +
                                  le32(0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 10) + distinct(64);
        return ask(0x06, 0xa3, {}, {.device = 63, .vfid = 4});
    };

    EXPECT_EQ(ask_with_type(1), record(versioned(1, 0xE0, 0x0F) + common + f32(0, 1, 10, 100, 1000, 2, 16777216, 0) +
                                       f32(4294967296.0, 0, 0, 0, 0, 0, 0, 10)));
    EXPECT_EQ(calls(), (call_list{{"yelk_get_cdr_snr_info", {63, 0, 0, 132}},
                                  {"SerdesQualityInfo", {63, 0, 0, 0, 456}},
                                  {"yelk_get_extra_stat_info", {63, 0, 0, 112}}}));
    // Type 2 readings become ten times their base-10 logarithm: 100 gives 20 and 2 gives about
    // 3.01. A reading of 0 has no logarithm and stays 0.
    EXPECT_EQ(ask_with_type(2),
              record(versioned(1, 0xE0, 0x0F) + common + f32(0, 0, 10, 20, 30, 3.0102999566, 72.2471992182, 0) +
                     f32(96.3295986115, 0, 0, 0, 0, 0, 0, 10)));
    // An unknown type is not an error: the request is still answered, with zeros for the retimer,
    // a smaller mask in the head and a record at info level.
    EXPECT_EQ(ask_with_type(3), record(versioned(1, 0x80, 0x0F) + common + zeros(64)));
    EXPECT_THAT(logged(),
                ElementsAre("info get_cdr_snr_info: Invalid retimer type or product not support cdr. (type=3)\n"));
}

TEST_F(PortStatistics, AnswersSevenWhicheverQueryFails)
{
    const std::string handler = "dev_mon_api_out_band_get_port_statistic_info: Dev_mon ";
    const lines retimer_failed{"get_cdr_snr_info: Dev mon get cdr snr info failed. (ret=5)",
                               handler + "get cdr snr failed. (ret=7)"};
    const lines serdes_failed{"get_npu_serdes_rx_snr: Get serdes quality info failed. (ret=5)",
                              handler + "get npu serdes rx snr failed. (ret=7)"};
    const lines counters_failed{"get_extra_statistics_info: Dev mon get extra statstics info failed. (ret=5)",
                                handler + "get extra stat failed. (ret=7)"};
    // The injected 5 appears in the inner record alone; the handler's record and the reply both
    // carry 7.
    expect_faults(0x06, 0xa3, {},
                  {{"yelk_get_cdr_snr_info", 0, 7, retimer_failed},
                   {"SerdesQualityInfo", 0, 7, serdes_failed},
                   {"yelk_get_extra_stat_info", 0, 7, counters_failed}});
}

TEST_F(PortStatistics, DumpsWhatItSent)
{
    // 2 to the power of 40 does not fit in 32 bits, so the dump shows the right number only if it
    // prints the counter in full width.
    reliability.extra_statistics = with(zeros(112), 64, le64(1ULL << 40));
    const lines dump = dump_of(0x06, 0xa3);
    ASSERT_THAT(dump, SizeIs(21));
    EXPECT_EQ(dump[0], "wemb out band get port statistic info success. (size=168; cmd_version=1)\n");
    EXPECT_EQ(dump[1], "wemb out band get port statistic info. (pcs_err_cnt=1099511627776)\n");
    EXPECT_EQ(dump[8], "wemb out band get port statistic info. (npu_snr[3]=620000)\n");
}

}  // namespace

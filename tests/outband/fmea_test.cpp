/*
 * Checks that the FMEA reply is a zero byte followed by the three bytes read, that a request for
 * vfid 1 still queries with 0, and that a fault in either step gives its own code and log lines.
 */
#include "tests/fixture.h"

namespace {

using Fmea = Started;

TEST_F(Fmea, SendsThreeBytesBehindAZero)
{
    hal.fmea = {0x11, 0x22, 0x33};
    EXPECT_EQ(ask(0x06, 0xa6, {}, {.device = 63, .vfid = 1}), record({0, 0x11, 0x22, 0x33}));
    EXPECT_EQ(calls(), (call_list{{"get_fmea_info", {63, 0}}}));

    const std::string handler = "dev_mon_api_out_band_get_fmea_info: Get FMEA info failed. ";
    const lines query_failed{"outband_get_fmea_info: GET fmea info failed. (ret=5, dev_id=0)", handler + "(ret=7)"};
    const lines fill_failed{"outband_get_fmea_info: fmea info init memset failed. (ret=5)", handler + "(ret=-22)"};
    expect_faults(0x06, 0xa6, {}, {{"get_fmea_info", 0, 7, query_failed}, {"memset_s", 0, -22, fill_failed}});
}

}  // namespace

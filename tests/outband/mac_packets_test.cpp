/*
 * Checks that command 06/8f hands on the 112-byte record unchanged and queries with 0 whatever
 * device was asked for; the log still names the requested device. A failed query gives its own
 * code, and a failure of the second memcpy_s gives -22.
 */
#include "tests/fixture.h"

namespace {

using MacPackets = Started;

TEST_F(MacPackets, PassTheRecordOnForEveryDeviceAlike)
{
    reliability.mac_packets = distinct(112);
    EXPECT_EQ(ask(0x06, 0x8f, {}, {.device = 5}), record(distinct(112)));
    EXPECT_EQ(calls(), (call_list{{"yelk_get_mac_rx_fcs_and_total_pkt", {0}}}));

    const std::string handler = "dev_mon_api_out_band_get_xsfp_mac_pkt_info: GET XSFP threshold info failed. ";
    const lines query_failed{"get_xsfp_mac_pkt_info: GET XSFP mac pkt info failed. (ret=5, dev_id=9)",
                             handler + "(ret=5)"};
    const lines copy_failed{"get_xsfp_mac_pkt_info: Down timestamp memcpy failed. (ret=5)", handler + "(ret=-22)"};
    expect_faults(0x06, 0x8f, {},
                  {{"yelk_get_mac_rx_fcs_and_total_pkt", 0, 5, query_failed}, {"memcpy_s", 1, -22, copy_failed}},
                  {.device = 9});
}

}  // namespace

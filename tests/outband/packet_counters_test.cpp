/*
 * Drives command 00/89, which runs ethtool through a shell pipeline and reads three counters from
 * its text: sent, received and bad packets. The tests replace the listing or the ethtool script
 * itself, so that parsing, the exit status and each failing step can be checked apart.
 */
#include "tests/fixture.h"

namespace {

using PacketCounters = Started;

TEST_F(PacketCounters, ComeFromTheDevicesInterface)
{
    // The interface number is the first one plus the device number: 10 and 2 make eth12.
    hal.first_eth_id = 10;
    EXPECT_EQ(ask(0x00, 0x89, {}, {.device = 2}), record(le32(4100000, 4200000, 3)));
    EXPECT_EQ(calls().back().record,
              text("ethtool -S eth12 | grep -E 'mac_tx_total_pkt_num|mac_tx_bad_pkt_num|mac_rx_bad_pkt_num|"
                   "mac_rx_total_pkt_num';echo __returned_value_$?"));
}

TEST_F(PacketCounters, AreReadAsTheyAreListed)
{
    const std::string total = "mac_tx_total_pkt_num: 7\n";  // 24 bytes
    const auto filler = [](size_t size) { return std::string(size - 22, ' ') + "mac_rx_bad_pkt_num: 1\n"; };
    // Sums are kept in 32 bits: 4294967301 becomes 5, and the bad packets of both directions,
    // 4294967295 and 3, add up to 2. A name counts when it is found inside a longer one, and the
    // first match wins. In the last case the listing is 296 bytes long, and the line at its end is
    // lost.
    const std::pair<std::string, bytes> cases[] = {
        {"mac_rx_total_pkt_num: 5000\n", le32(0, 5000, 0)},
        {"mac_tx_total_pkt_num: 4294967301\nmac_tx_bad_pkt_num: 4294967295\nmac_rx_bad_pkt_num: 3\n", le32(5, 0, 2)},
        {"mac_tx_total_pkt_num: 1?2??3\n", le32(123, 0, 0)},
        {"q0_mac_tx_total_pkt_num_x: 6\n" + total, le32(6, 0, 0)},
        {"mac_tx_total_pkt_num: many\nmac_rx_total_pkt_num: 2\n", le32(0, 2, 0)},
        {"mac_tx_total_pkt_num" + std::string(44, 'x') + " 9\n", le32(0, 0, 0)},
        {filler(271) + total, le32(7, 0, 1)},  // 295 bytes fit
        {filler(272) + total, le32(0, 0, 1)},
    };
    for (const auto& [listing, counters] : cases) {
        set_nic_statistics(listing);
        EXPECT_EQ(ask(0x00, 0x89), record(counters)) << listing;
    }
}

TEST_F(PacketCounters, AFailedPipelineIsNotCountersOfZero)
{
    // In the first case grep finds no counter and exits with 1. In the second the script kills its
    // parent shell, so the closing echo never prints the status.
    const std::pair<std::string, std::string> cases[] = {
        {"echo no such device", "Execute cmd failed. (ret=1)\n"},
        {"echo mac_tx_total_pkt_num: 7; kill -KILL $PPID", "Execute cmd failed, its output has no status.\n"},
    };
    for (const auto& [script, message] : cases) {
        script_ethtool(script);
        EXPECT_EQ(ask(0x00, 0x89), failure(-22));
        EXPECT_THAT(logged(), Contains("error out_band_get_fstream_info: " + message));
    }
}

TEST_F(PacketCounters, EachStepHasItsCode)
{
    const std::pair<const char*, int> cases[] = {
        {"drvGetDevIDByLocalDevID", -22}, {"snprintf_s", 17}, {"popen", 53}, {"memcpy_s", -22}};
    for (const auto& [function, code] : cases) {
        heal();
        fail(function, 5);
        EXPECT_EQ(ask(0x00, 0x89), failure(code)) << function;
    }
}

}  // namespace

/*
 * Feeds whole snapshots to commands 06/a0 and 06/a5 and rebuilds the expected reply from the same
 * bytes, so a field that is moved, dropped or converted wrongly shows up. In both, the library
 * gets a record that starts with the device number and fills in the rest. Its error codes are
 * passed on as reply codes.
 */
#include "tests/fixture.h"

namespace {

using Linkdown = Started;

TEST_F(Linkdown, ModuleSnapshotIsConvertedLaneByLane)
{
    // Offsets count from the start of the library's record, whose first four bytes are the device
    // number; the snapshot therefore starts at 4.
    const bytes source = with(with(distinct(176), 84, {0xFF, 0xFF}), 140, {0x80, 0x1A});
    reliability.module_snapshot = slice(source, 4, 172);

    bytes expected = slice(source, 4, 3) + bytes{200} + slice(source, 8, 12);
    // Each slot holds a big-endian 16-bit value in its first two bytes and becomes a 32-bit word.
    // The last eight, from offset 84, are doubled: 0xFFFF gives 131070.
    for (size_t slot = 20; slot < 116; slot += 4)
        expected = expected + le32((source[slot] * 256 + source[slot + 1]) * (slot >= 84 ? 2 : 1));
    expected = expected + slice(source, 116, 24);
    // These are little-endian and count in 1/256: the bytes 0x80, 0x1A are 6784, which makes 26.5.
    for (size_t reading = 140; reading < 172; reading += 2)
        expected = expected + f32(field<uint16_t>(source, reading) / 256.0);
    expected = expected + slice(source, 172, 4);

    EXPECT_EQ(ask(0x06, 0xa0, {}, {.device = 63}), record(expected));
    EXPECT_EQ(calls(), (call_list{{"yelk_get_xsfp_linkdown_info", {}, le32(63) + zeros(172)}}));

    const lines dump = dump_of(0x06, 0xa0);
    ASSERT_THAT(dump, SizeIs(21));
    EXPECT_EQ(dump[0], "wemb out band get xsfp linkdown info success, (size=204, all=6, num=7, len=200)\n");
    EXPECT_EQ(dump[2], "packet_0 info. (tx_power[0]=5398, rx_power[0]=13622, bias[0]=131070)\n");
    EXPECT_THAT(dump[13], StartsWith("packet_0 info. (host_snr[0]=26.500000, "));
}

TEST_F(Linkdown, PortMaskFollowsTheRetimersPresenceAndNotItsType)
{
    // 16777217 is the first whole number a 32-bit float cannot hold, so it comes back as 16777216.
    const bytes source = with(distinct(224), 12, le32(16777217, 1, 2, 3, 4, 5, 6, 7));
    const bytes readings = le32(100, 0, 0, 0, 0, 0, 0, 10) + le32(1000, 0, 0, 0, 0, 0, 0, 1);
    // Presence and type are set against each other on purpose: the mask changes with the presence
    // byte, the SNR with the type. Type 2 is turned into decibels, so 100 becomes 20 and 1000
    // becomes 30, with 0 kept at 0; type 1 is passed as it is and type 0 leaves zeros.
    const std::tuple<uint8_t, uint32_t, bytes, bytes> cases[] = {
        {0, 2, versioned(0, 0xC8, 0xFF), f32(20, 0, 0, 0, 0, 0, 0, 10) + f32(30, 0, 0, 0, 0, 0, 0, 0)},
        {1, 1, versioned(0, 0x38, 0xF8), f32(100, 0, 0, 0, 0, 0, 0, 10) + f32(1000, 0, 0, 0, 0, 0, 0, 1)},
        {2, 0, versioned(0, 0x38, 0xF8), zeros(64)},
    };
    for (const auto& [present, type, head, retimer_snr] : cases) {
        reliability.port_snapshot = slice(with(with(source, 80, le32(type) + readings), 216, {present}), 4, 220);
        EXPECT_EQ(ask(0x06, 0xa5, {}, {.device = 63}),
                  record(head + slice(source, 4, 3) + bytes{136} + slice(source, 8, 4) +
                         f32(16777216, 1, 2, 3, 4, 5, 6, 7) + slice(source, 48, 32) + retimer_snr +
                         slice(source, 212, 4)));
    }
    EXPECT_EQ(calls().back(), (call{"yelk_get_port_linkdown_info", {}, le32(63) + zeros(220)}));

    const lines dump = dump_of(0x06, 0xa5);
    ASSERT_THAT(dump, SizeIs(20));
    EXPECT_EQ(dump[10], "packet_0 info. (pcs_err_cnt=" + std::to_string(field<uint64_t>(source, 48)) + ")\n");
}

TEST_F(Linkdown, TheLibrarysCodeIsTheReplyCode)
{
    fail("yelk_get_xsfp_linkdown_info", 5);
    fail("yelk_get_port_linkdown_info", 6);
    EXPECT_EQ(ask(0x06, 0xa0), failure(5));
    EXPECT_EQ(ask(0x06, 0xa5), failure(6));
}

}  // namespace

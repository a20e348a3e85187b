/*
 * Checks the device information items for certificates, mainly the 280-byte summary of the TLS
 * leaf. A test puts a leaf into the simulated store, sets the clock, time zone or threshold, and
 * compares the buffer that the item fills. The first four bytes of the summary hold the expiry
 * state: 0 for valid, 1 for within the threshold, 2 for expired and 7 for not determined. The
 * remaining tests call the items with wrong sizes, devices, sub commands and pointers.
 */
#include "tests/cert/fixture.h"

namespace {

using CertificateItems = WithKeys;
using enum dev_info_op;

constexpr time_t noon_of_1_july_2030 = 1'909'137'600;
constexpr time_t end_of_9999 = 253'402'300'799;

// Not through the import, so that the dates need not be today's.
void store_leaf(const certificate_form& leaf)
{
    tee.tls.chain = chain_record({issue(leaf, root_form())});
}

bytes summary()
{
    // The pattern makes every byte that the item leaves alone recognisable.
    bytes buffer = distinct(280);
    EXPECT_EQ(call_item(get, 0x8003, 2, buffer), 0);
    return buffer;
}

TEST_F(CertificateItems, TheSummaryIsInUtcAndKeepsWhatItHasNothingFor)
{
    // Two L entries show that the first one counts, and the 20 letters of O show the cut to 15
    // plus a terminator.
    store_leaf({.subject = {{"C", "DE"},
                            {"O", "ABCDEFGHIJKLMNOPQRST"},
                            {"ST", "Prov"},
                            {"L", "City"},
                            {"L", "Second"},
                            {"CN", "card"}},
                .key = "tls",
                .not_before = noon_of_1_july_2030,
                .not_after = end_of_9999});
    // Only the state and the texts with their terminators may differ from the pattern: "DE"
    // changes bytes 72 to 74, and byte 75 stays.
    bytes expected = with(distinct(280), 0, le32(0));
    const std::pair<size_t, std::string> texts[] = {
        {8, "Mon Jul  1 12:00:00 2030\n"},
        {40, "Fri Dec 31 23:59:59 9999\n"},
        {72, "DE"},
        {88, "Prov"},
        {104, "City"},
        {120, "ABCDEFGHIJKLMNO"},
        {216, "card"},
    };
    for (const auto& [offset, value] : texts)
        expected = with(expected, offset, text(value) + zeros(1));

    // Local time would show at once: noon UTC on 1 July is 14:00 in the second zone and 22:00 in
    // the third, and the end date would move into the year 10000.
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(summary(), expected) << zone;
    }
}

TEST_F(CertificateItems, ExpiryIsJudgedToTheSecond)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    store_leaf({.subject = {{"CN", "card"}}, .key = "tls", .not_after = noon_of_1_july_2030});

    // Threshold in days, seconds left, expected state. Exactly 90 days left already warns, one
    // second more does not. With threshold 0 the very second of expiry still gives 1, and only the
    // next one gives 2.
    const std::tuple<uint8_t, time_t, uint32_t> cases[] = {
        {90, 90 * day + 1, 0},
        {90, 90 * day, 1},
        {255, 255 * day + 1, 0},
        {255, 255 * day, 1},
        {0, 1, 0},
        {0, 0, 1},
        {0, -1, 2},
    };
    for (const auto& [threshold, remaining, state] : cases) {
        ASSERT_EQ(ask(0x06, 0x93, set_threshold_payload(threshold)), acknowledged());
        set_now(noon_of_1_july_2030 - remaining);
        EXPECT_EQ(field(summary(), 0), state) << remaining;
    }
    // The last case is one second past noon, and the message gives it in UTC although the zone is
    // two hours ahead.
    EXPECT_EQ(logged().back(), "warning dev_mon_check_cert_expired: Cert has expired, please update in time. "
                               "(time_now=\"Mon Jul  1 12:00:01 2030\n\")");
}

TEST_F(CertificateItems, WithoutTheThresholdTheSummaryHasStateSeven)
{
    store_leaf(leaf_form());
    // The threshold cannot be read from the driver now. The item still succeeds, as summary()
    // checks, and only the state tells of it.
    fail("ioctl", EIO);
    EXPECT_EQ(field(summary(), 0), 7U);
    EXPECT_EQ(logged().back(), "warning dev_mon_format_tls_cert_info: Can't check cert expire status. (ret=1005)\n");
}

TEST_F(CertificateItems, RefusalsLeaveTheBufferAlone)
{
    // No chain is stored, so the right size gets as far as 38, while 279 and 281 are refused with
    // 8 for their size alone. The signing request needs 2200 bytes and is refused at 2199.
    const std::tuple<dev_info_op, uint32_t, uint32_t, size_t, int> cases[] = {
        {get, 0x8003, 2, 280, 38}, {get, 0x8003, 2, 279, 8},     {get, 0x8003, 2, 281, 8},
        {get, 0x8003, 0, 2199, 8}, {get, 0x8005, 0, 16, 0xFFFE}, {get, 0x8005, 1, 16, 0xFFFE},
    };
    for (const auto& [op, main_cmd, sub_cmd, size, code] : cases) {
        bytes buffer = distinct(size);
        EXPECT_EQ(call_item(op, main_cmd, sub_cmd, buffer), code) << size;
        EXPECT_EQ(buffer, distinct(size));
    }
}

TEST_F(CertificateItems, ServeOneDeviceAndTwoSubCommands)
{
    bytes buffer = zeros(280);
    uint32_t size = 280;
    for (const dev_info_op op : {get, set}) {
        // The handler is called directly, since the sub command and the null pointers have to
        // differ from what it was found by.
        dev_info_handler* handler = find_item(op, 0x8003, 2);
        EXPECT_EQ(handler(0, 0x8003, 1, buffer.data(), &size), 0xFFFE);
        EXPECT_EQ(handler(0, 0x8003, 2, nullptr, &size), 8);
        EXPECT_EQ(handler(0, 0x8003, 2, buffer.data(), nullptr), 8);
    }
    bytes chain = good_chain();
    // The last argument is the device; these items serve device 0 only.
    EXPECT_EQ(call_item(get, 0x8003, 2, buffer, 1), 8);
    EXPECT_EQ(call_item(set, 0x8003, 2, chain, 1), 8);
    EXPECT_EQ(PLUGIN(dev_mon_format_tls_cert_info)(1, as_record{buffer}), 8);
    EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace

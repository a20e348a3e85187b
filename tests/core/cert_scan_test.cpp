/*
 * Watches the background scan that reads the certificate status of two chips every twelve hours
 * and sends a fault event for each status below seven. The tests set the statuses or make a query
 * fail, start the plugin, move the simulated clock and collect the events. The last test makes the
 * scan's preparations fail, which must end its thread without failing the start.
 */
#include "lumo/plugin.h"
#include "tests/fixture.h"

namespace {

using CertScan = Loaded;

constexpr unsigned half_a_day = 43200;

// Forgets the calls it has read, so each use returns only the events since the previous one.
std::vector<bytes> take_events()
{
    auto events = ioctls(0x53CB);
    forget_calls();
    return events;
}

TEST_F(CertScan, ReportsEveryStatusBelowSevenInEveryCycle)
{
    // An event carries the status minus one: 2 becomes 1, and 0 wraps to 0xFFFFFFFF. The status
    // 0xFFFFFFFF itself counts as large, not as negative, and is left out like 7.
    reliability.certificates = {{{.tls = 2, .crl = 7, .ca = 0}, {.tls = 0xFFFFFFFF, .crl = 6, .ca = 1}}};
    const std::vector cycle{fault_event(0, 1, "tls"), fault_event(0, 0xFFFFFFFF, "ca"), fault_event(1, 5, "crl"),
                            fault_event(1, 0, "ca")};
    ASSERT_EQ(simulated.start(), 0);
    EXPECT_EQ(take_events(), cycle);
    EXPECT_THAT(logged(),
                testing::IsSupersetOf(
                    {"info get_net_cert_expired_state: Get tls cert_status success. (cert_status=2; chip_id=0)\n",
                     "info get_ca_certs_expired_state: Get ca cert_status success. (cert_status=1; chip_id=1)\n"}));

    // A refresh by hand must neither send events nor shift the cycle, which still ends after
    // exactly 43200 seconds.
    PLUGIN(refresh_tls_cert_state)();
    advance(half_a_day - 1);
    EXPECT_THAT(take_events(), IsEmpty());
    advance(1);
    EXPECT_EQ(take_events(), cycle);
}

TEST_F(CertScan, ReportsNoStaleStatusAfterAFailedQuery)
{
    // The last argument lets one call succeed first, so chip 0 is read and chip 1 fails. Chip 1
    // then reports as if its status were 0; the status left over from chip 0 would have given the
    // event value 0.
    fail("yelk_report_cert_time_out", 5, 1);
    fail("yelk_report_ca_certs_health", 6, 1);
    ASSERT_EQ(simulated.start(), 0);
    EXPECT_THAT(take_events(), ElementsAre(fault_event(0, 0, "tls"), fault_event(0, 0, "crl"), fault_event(0, 0, "ca"),
                                           fault_event(1, 0xFFFFFFFF, "tls"), fault_event(1, 0xFFFFFFFF, "crl"),
                                           fault_event(1, 0xFFFFFFFF, "ca")));
    EXPECT_THAT(logged(), testing::IsSupersetOf(
                              {"error get_net_cert_expired_state: Get tls cert_status failed. (ret=5; chip_id=1)\n",
                               "error get_ca_certs_expired_state: Get ca cert_status failed. (ret=6; chip_id=1)\n"}));
}

TEST_F(CertScan, EndsAtOnceWhenItCannotBegin)
{
    fail("DmsGetBoardId", 5);  // keeps the other scan out of the count
    // The number is how many calls succeed before the failure. The descriptions are copied in the
    // order tls, ca, crl, so failing after two hits the last.
    const std::tuple<const char*, int, std::string> cases[] = {
        {"drvGetDevNum", 0, "Get device number failed. (dev_num=0)\n"},
        {"memcpy_s", 2, "memcpy crl certs describe failed. (ret=5)\n"},
        {"memcpy_s", 1, "memcpy ca certs describe failed. (ret=5)\n"},
        {"memcpy_s", 0, "memcpy tls certs describe failed. (ret=5)\n"},
    };
    for (const auto& [function, after, message] : cases) {
        fail(function, 5, after);
        ASSERT_EQ(simulated.start(), 0);
        EXPECT_THAT(logged(), Contains("error dmp_product_scan_proc: " + message));
        // The start reports success even so; only the thread count and the log show that the scan
        // has ended.
        EXPECT_EQ(plugin_threads(), 0);
    }
    EXPECT_THAT(take_events(), IsEmpty());
}

}  // namespace

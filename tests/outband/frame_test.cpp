// What the frame and the reply builder promise, held against every registered command.
#include "lumo/commands.h"
#include "lumo/serdes.h"
#include "sim/samples.h"
#include "tests/fixture.h"

#include <set>

namespace {

using Frame = Started;
using codes = std::set<std::string>;

// Commands whose warning shows the tested expression in an extra pair of parentheses, as in "(cb
// != ((void *)0))".
const codes enclosed{"06/0b", "00/80", "00/83", "00/84", "00/85", "00/86",
                     "00/87", "00/88", "00/89", "06/b1", "06/b2", "06/b3"};
// Commands that test their arguments in a shared way: one error record starting with "check_" that
// lists all three flags. 06/a4 belongs here for its reply to a missing buffer, although it logs
// nothing for a missing argument.
const codes with_check_function{"06/93", "06/94", "06/95", "06/96", "06/b6", "06/a4"};
// Commands that write the status word around their reply. They also refuse device numbers above
// 63.
const codes announced{"06/8c", "06/8d", "06/8e", "06/8f", "06/a0", "06/a2",
                      "06/a3", "06/a4", "06/a5", "06/a6", "06/a7", "06/b5"};

std::string name_of(const sample_request& request)
{
    return handler_name(request.to.main_cmd, request.to.sub_cmd);
}

// The first record, with "N" for the line number of a Drv_check warning.
std::string first_record()
{
    const lines log = logged();
    std::string first = log.empty() ? "" : log[0];
    // The line number sits between the last space before the bracket and the bracket itself, so
    // "[foo 214] Drv_check:cb" becomes "[foo N] Drv_check:cb". Without this, an edit to the
    // handlers' source that moves a check would break the expectations.
    if (const size_t end = first.find("] Drv_check:"); end != first.npos) {
        const size_t start = first.rfind(' ', end) + 1;
        first.replace(start, end - start, "N");
    }
    return first;
}

std::string warning_of(const std::string& handler, const std::string& expression)
{
    return "warning " + handler + ": [" + handler + " N] Drv_check:" + expression + "\n";
}

TEST_F(Frame, AMissingArgumentIsLoggedAndNotAnswered)
{
    // The second case leaves out two arguments but expects only intf in the warning, which pins
    // the order of the tests: intf before msg. The flags still report both as missing.
    const std::tuple<uint8_t, std::string, std::string> cases[] = {
        {no_cb, "cb", "(cb=1; intf=0; msg=0)\n"},
        {no_intf | no_msg, "intf", "(cb=0; intf=1; msg=1)\n"},
        {no_msg, "msg", "(cb=0; intf=0; msg=1)\n"},
    };
    for (const sample_request& request : sample_requests()) {
        const std::string code = request.code();
        SCOPED_TRACE(code);
        for (const auto& [missing, argument, flags] : cases) {
            // Without cb there is still an interface and a message to answer through, and 06/96
            // alone does so, with 8.
            EXPECT_EQ(ask(request.to.handler, request.payload, {.missing = missing}),
                      code == "06/96" && missing == no_cb ? failure(8) : no_answer);

            // The warning carries the source text of the condition, so the way a handler spells
            // its test is part of the expectation: 06/30 tests the bare pointer, others compare it
            // with null.
            const std::string bare = argument + " != ((void *)0)";
            if (code == "06/a4")
                EXPECT_EQ(first_record(), "");
            else if (with_check_function.contains(code))
                EXPECT_THAT(first_record(), testing::AllOf(StartsWith("error check_"), testing::EndsWith(flags)));
            else
                EXPECT_EQ(first_record(), warning_of(name_of(request), code == "06/30"           ? argument
                                                                       : enclosed.contains(code) ? "(" + bare + ")"
                                                                                                 : bare));
        }
    }
    // These two are passed by address instead of being taken from the sample requests, so the loop
    // above does not cover them.
    for (outband_handler* unregistered :
         {&PLUGIN(dev_mon_api_get_tavo2mcu_status), &PLUGIN(dev_mon_api_outband_get_mem_info)})
        for (const uint8_t missing : {no_cb, no_intf, no_msg})
            EXPECT_EQ(ask(unregistered, {}, {.missing = missing}), no_answer);
}

TEST_F(Frame, AMissingRequestBufferMattersOnlyToThoseThatTestIt)
{
    const codes silent{"06/0b", "06/30", "06/92", "06/a2", "06/b0", "06/b1", "06/b2", "06/b5"};
    for (const sample_request& request : sample_requests()) {
        const std::string code = request.code();
        SCOPED_TRACE(code);
        // Drops what the previous round logged; two of the branches below never read the log, and
        // first_record would otherwise return their leftovers.
        take_log();
        const answer got = ask(request.to.handler, {}, {.missing = no_req_msg});
        if (silent.contains(code)) {
            EXPECT_EQ(got, no_answer);
            // 06/b0 writes its comparison the other way round, and the logged text follows it.
            EXPECT_EQ(first_record(), warning_of(name_of(request), code == "06/b0" ? "(((void *)0) != req_msg)"
                                                                                   : "(req_msg != ((void *)0))"));
        } else if (with_check_function.contains(code) && code != "06/96") {
            EXPECT_EQ(got, failure(8));
        } else {
            // The remaining handlers treat a missing buffer just like a request with an empty
            // payload, whatever that request gives.
            EXPECT_EQ(got, ask(request.to.handler));
        }
    }
}

TEST_F(Frame, TheDeviceRangeIsCheckedUnsigned)
{
    for (const sample_request& request : sample_requests()) {
        const std::string code = request.code();
        if (!announced.contains(code) && code != "00/89" && code != "06/b3")
            continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(ask(request.to.handler, request.payload, {.device = 63}).code, 0);
        advance(0);
        // 64 is the first number out of range. The other two are negative when read as signed and
        // would slip through a signed "less than 64". The log does print them as signed:
        // 0xFFFFFFFF appears as -1.
        for (const uint32_t device : {64U, 0x80000000U, 0xFFFFFFFFU}) {
            // Clears the calls and records of the accepted request, so that the checks below see
            // this refusal alone.
            start_afresh();
            EXPECT_EQ(ask(request.to.handler, request.payload, {.device = device}), failure(8));
            EXPECT_THAT(calls(), IsEmpty());
            if (code == "06/a3")
                EXPECT_THAT(logged(), IsEmpty());
            else
                EXPECT_THAT(logged(), ElementsAre(HasSubstr("Device id check failed. (dev_id=" +
                                                            std::to_string(static_cast<int>(device)))));
        }
    }
}

TEST_F(Frame, OnlyAnnouncedRepliesTouchTheStatusWord)
{
    for (const sample_request& request : sample_requests()) {
        const bool marked = announced.contains(request.code());
        delivery sent{request.payload, {}};
        sent.to(request.to.handler);
        // Announced commands show 220 at the moment of sending and 32 once the handler is done;
        // the others leave the word at 0.
        EXPECT_EQ(sent.status_word_when_sent(), marked ? 220U : 0U) << request.code();
        EXPECT_EQ(sent.status_word(), marked ? 32U : 0U) << request.code();
    }
}

TEST_F(Frame, AReplyThatCannotBeSentBecomesSevenAndIsNotDumped)
{
    // At this level the dumps of sent replies would be visible, so the absence of debug records
    // below shows that a dump follows only a successful send.
    lowest_log_level = debug;
    for (const sample_request& request : sample_requests()) {
        const std::string code = request.code();
        SCOPED_TRACE(code);
        const answer healthy = ask(request.to.handler, request.payload);
        if (healthy == acknowledged())
            continue;

        start_afresh();
        // The healthy run tells which function carried the reply, and that same function is now
        // made to fail, so no table of senders is needed here.
        fail(std::string{healthy.via}, 5);
        delivery refused{request.payload, {}};
        // 06/a4 stays silent and 06/92 passes on the sender's own 5, while the others turn it into
        // 7. The status word must still reach 32, or it would stay at 220 after a failed send.
        EXPECT_EQ(refused.to(request.to.handler), code == "06/a4" ? no_answer : failure(code == "06/92" ? 5 : 7));
        EXPECT_EQ(refused.status_word(), announced.contains(code) ? 32U : 0U);
        EXPECT_THAT(logged(), Not(Contains(StartsWith("debug"))));
        heal();
    }
}

TEST_F(Frame, TheBuilderLogsItsFailuresUnderItsOwnName)
{
    const std::string builder = "error wemb_get_hbm_manufacturer_id: ";
    const std::string handler = "error dev_mon_api_get_hbm_manufacturer_id: Send normal response failed. ";
    // The reply is 7 in all three cases; the builder's real result, -12 for memory and -22 for the
    // copy functions, shows up only in the handler's record. A failing memmove_s gets no record
    // from the builder itself.
    const std::pair<const char*, lines> cases[] = {
        {"malloc", {builder + "ob malloc failed.", handler + "(ret=-12)\n"}},
        {"memset_s", {builder + "ob memset_s failed.", handler + "(ret=-22)\n"}},
        {"memmove_s", {handler + "(ret=-22)\n"}},
    };
    for (const auto& [function, log] : cases) {
        // Lifts the fault of the previous case, so that one function fails at a time.
        heal();
        fail(function, 5);
        EXPECT_EQ(ask(0x06, 0xa1), failure(7));
        EXPECT_EQ(logged(), log);
    }
}

TEST_F(Frame, TheExportedBuilderSendsAtMost4096Bytes)
{
    const auto handler = [](SYSTEM_CB_T*, reply_interface* intf, request_message* msg) {
        EXPECT_EQ(PLUGIN(wemb_get_serdes_info)(intf, msg, distinct(4093).data(), 4093), -22);
        // Adding the 4-byte length to 0xFFFFFFFC gives 0 in 32 bits, so a limit tested on the sum
        // would let it pass. The buffer holds just 4 bytes, so the refusal has to come before any
        // copy.
        EXPECT_EQ(PLUGIN(wemb_get_serdes_info)(intf, msg, distinct(4).data(), 0xFFFFFFFC), -22);
        // 4092 bytes of data and the 4-byte length in front make exactly 4096.
        EXPECT_EQ(PLUGIN(wemb_get_serdes_info)(intf, msg, distinct(4092).data(), 4092), 0);
        // All three builder calls take the request, so it is freed after the last one.
        free_msg_buff(&msg);
    };
    EXPECT_EQ(ask(handler), record(le32(4092) + distinct(4092)));
}

}  // namespace

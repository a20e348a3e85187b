/*
 * Covers the relay command 06/0b, the opcode permissions behind it and the heartbeat query. A
 * relay request passes its length, opcode and flag checks before the MCU is contacted, and the
 * refusal tests confirm this by finding no recorded call. The heartbeat handler is called by
 * address and turns a counter into a healthy mark and the count.
 */
#include "lumo/commands.h"
#include "lumo/mcu.h"
#include "tests/fixture.h"

#include <set>

namespace {

using Mcu = Started;

bytes passthru(uint8_t flags, uint16_t opcode, size_t tail = 0)
{
    // The flags byte is for the handler alone; the MCU gets the message from the second byte on,
    // so it is one byte shorter than the payload.
    return bytes{flags, 0x80, 0} + le16(opcode) + distinct(tail);
}

TEST_F(Mcu, RelaysAMessageAndAtMost36BytesOfItsAnswer)
{
    mcu.answer = distinct(20);
    EXPECT_EQ(ask(0x06, 0x0b, passthru(0x72, 0x0617, 9)), sent_by("wemb_passthru_rsp", distinct(20)));
    // With the top flag bit set, the send gets 1 as its argument and the reply is a bare
    // acknowledgement without the MCU's answer.
    EXPECT_EQ(ask(0x06, 0x0b, passthru(0x82, 0x0617)), acknowledged());
    EXPECT_EQ(calls(), (call_list{{"wemb_sendmsg_to_mcu", {0}, bytes{0x80, 0, 0x17, 0x06} + distinct(9)},
                                  {"wemb_sendmsg_to_mcu", {1}, bytes{0x80, 0, 0x17, 0x06}}}));

    // The MCU claims 37 bytes, one more than is passed on, and the reply is cut to 36. The tail of
    // 65531 makes a message of 65535 bytes, the longest accepted; one more is refused with 8 in
    // the next test.
    mcu = {.answer = distinct(36), .answer_length = 37};
    EXPECT_EQ(ask(0x06, 0x0b, passthru(0x02, 1, 65531)), sent_by("wemb_passthru_rsp", distinct(36)));
    EXPECT_THAT(calls().back().record, SizeIs(65535));

    expect_faults(0x06, 0x0b, passthru(0x02, 1),
                  {{"wemb_sendmsg_to_mcu", 0, 27, {"dev_mon_passthru_mcu_rsp: Send msg to mcu failed. (ret=5)"}},
                   {"wemb_passthru_rsp", 0, 7, {"dev_mon_passthru_mcu_rsp: Send normal response failed. (ret=5)"}}});
}

TEST_F(Mcu, RefusesBeforeContactingTheMcu)
{
    // The shortest valid payload is 5 bytes. The low four flag bits must be 2, so 0x03 and 0x0A
    // fail. The last case has bad flags and a bad opcode and gets 46, which shows that the opcode
    // is judged first.
    const std::pair<bytes, int> cases[] = {
        {{}, 8},
        {{0x02}, 8},
        {{0x02, 0x80, 0, 1}, 8},
        {passthru(0x02, 1, 65532), 8},
        {passthru(0x03, 1), 0xFFFE},
        {passthru(0x0A, 1), 0xFFFE},
        {passthru(0x03, 0x000D), 46},
    };
    for (const auto& [payload, code] : cases)
        EXPECT_EQ(ask(0x06, 0x0b, payload), failure(code)) << payload.size();
    EXPECT_THAT(logged(),
                ElementsAre("error mcu_opcode_check_permission: The operation is not supported. (opcode=0xd)\n"));
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(Mcu, ReservedOpcodesNeedBothRootMarks)
{
    const bytes reserved = passthru(0x82, 0x000C);
    EXPECT_EQ(ask(0x06, 0x0b, reserved, {.session_prop = 1, .host_root = 1}), acknowledged());
    EXPECT_EQ(ask(0x06, 0x0b, reserved, {.session_prop = 2, .host_root = 1}), failure(46));
    // The value is compared as a whole: 0x101 has a low byte of 1 and is still refused.
    EXPECT_EQ(ask(0x06, 0x0b, reserved, {.session_prop = 1, .host_root = 0x101}), failure(46));
    EXPECT_THAT(logged(), Contains("error mcu_opcode_check_permission: Check mcu opcode permission failed. "
                                   "(session_prop=1; host_root=257; opcode=0xc)\n"));
}

TEST_F(Mcu, EveryOpcodeHasItsPermission)
{
    const std::set reserved{0xC, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x21, 0x26, 0x27, 0x601, 0x616, 0x618, 0x619};
    const std::set open{0x1,  0x2,  0x3,   0x4,   0x5,   0x6,   0x7,   0x8,   0x9,   0xA,
                        0xB,  0xF,  0x10,  0x11,  0x15,  0x1C,  0x1D,  0x1F,  0x20,  0x28,
                        0x8C, 0x90, 0x602, 0x605, 0x607, 0x60D, 0x614, 0x617, 0x68A, 0x69C};
    // Both leading arguments are zero, so reserved opcodes are refused with 46. An unknown opcode
    // gives 0xFFFE here, though the relay handler answers 46 for it, as 0x000D shows above.
    for (int opcode = 0; opcode < 0x800; ++opcode) {
        const int expected = open.contains(opcode) ? 0 : reserved.contains(opcode) ? 46 : 0xFFFE;
        EXPECT_EQ(PLUGIN(mcu_opcode_check_permission)(0, 0, opcode), expected) << opcode;
    }
}

TEST_F(Mcu, HeartbeatIsHealthyUpToFour)
{
    const auto ask_heartbeat = [](uint32_t count, uint32_t device = 0) {
        service.heartbeat_count = count;
        return ask(&PLUGIN(dev_mon_api_get_tavo2mcu_status), {}, {.device = device});
    };
    EXPECT_EQ(ask_heartbeat(4), sent_by("wemb_get_heartbeat_status", bytes{1} + le32(4)));
    // 0xFFFE and 0xFFFFFFFF are ordinary unhealthy counts; just the exact value 0xFFFF, tried
    // below, means that there is no heartbeat.
    for (const uint32_t count : {5U, 0xFFFEU, 0xFFFFFFFFU})
        EXPECT_EQ(ask_heartbeat(count), sent_by("wemb_get_heartbeat_status", bytes{0} + le32(count)));
    EXPECT_EQ(ask_heartbeat(0, 2), failure(0xFFFE));
    EXPECT_EQ(ask_heartbeat(0xFFFF), failure(0xFFFE));
    fail("wemb_get_heartbeat_status", 5);
    EXPECT_EQ(ask_heartbeat(0), failure(7));
    EXPECT_THAT(logged(), ElementsAre("error dev_mon_api_get_tavo2mcu_status: Device not support heartbeat.\n",
                                      "error dev_mon_api_get_tavo2mcu_status: Get heartbeat status failed. (ret=5)\n"));
}

}  // namespace

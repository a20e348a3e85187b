#include "lumo/prbs.h"

#include "tests/fixture.h"

namespace {

using Prbs = Started;

constexpr char op_result[] = "xsfp_get_optical_module_op_result";

answer start(uint32_t seconds, uint8_t module = 9, uint32_t device = 3)
{
    const answer got = ask(0x06, 0xa4, bytes{1, 0xA1} + le32(seconds) + bytes{0xB2, 1, module}, {.device = device});
    advance(0);
    return got;
}

bytes control_record()
{
    return bytes_at(&PLUGIN(g_para), 19);
}

const call_list closed{{op_result, {3, 1, 9, 4}}};

TEST_F(Prbs, EachOperationReachesItsLibraryCall)
{
    reliability.prbs_state = {7, 8, 9};
    reliability.prbs_outcome = {5, 6};
    reliability.prbs_result = {1, 2, 0xC3, 0xE8, 0x60, 1, 0, 0, 0xFF, 0xFF, 0, 1, 0xC8, 0, 0xC0, 5, 0xB8, 5, 3, 4};
    const envelope from{.device = 63};

    EXPECT_EQ(ask(0x06, 0xa4, {0, 1, 9}, from), record({7, 8, 9}));
    EXPECT_EQ(ask(0x06, 0xa4, {2, 0, 9}, from), record({5, 6}));
    EXPECT_EQ(ask(0x06, 0xa4, {4, 0}, from), record({5, 6}));
    EXPECT_EQ(ask(0x06, 0xa4, {3, 1, 9}, from),
              record(bytes{1, 2} + f32(1000, 1e-12, 0, 2047e7, 1e-24, 0, 5, 0.5) + bytes{3, 4}, 20));
    EXPECT_EQ(start(0x01020304), record({5, 6}));
    EXPECT_EQ(calls(), (call_list{{"xsfp_get_optical_module_state_result", {63, 1, 9, 0}},
                                  {op_result, {63, 0, 0, 2}},
                                  {op_result, {63, 0, 0, 4}},
                                  {"xfsp_get_prbs_result", {63, 3, 1, 9}},
                                  {"xfsp_set_optical_module_prbs_config", {3, 1}, {0xA1, 4, 3, 2, 1, 0xB2, 1, 9}}}));
}

TEST_F(Prbs, LibraryFailuresTravelInsideTheReply)
{
    for (const char* function : {"xsfp_get_optical_module_state_result", "xfsp_set_optical_module_prbs_config",
                                 op_result, "xfsp_get_prbs_result"})
        fail(function, 5);

    EXPECT_EQ(ask(0x06, 0xa4, {0, 1, 9}), record({1, 0, 0}));
    EXPECT_EQ(start(10), record({1, 1}));
    EXPECT_EQ(ask(0x06, 0xa4, {2, 0}), record({0, 1}));
    EXPECT_EQ(ask(0x06, 0xa4, {3, 1, 9}), record(bytes{1, 1} + zeros(34), 20));
    EXPECT_EQ(control_record(), zeros(19));
    EXPECT_THAT(
        logged(),
        ElementsAre("run get_optical_module_prbs_state: get optical module op result failed. (ret=5, dev_id=0)\n",
                    "run xsfp_set_optical_module_prbs: xfsp_set_optical_module_prbs_config failed. (ret=5, dev_id=3)\n",
                    "run get_optical_module_prbs_clear_close: clear_close failed. (ret=5, dev_id=0, bmc_op_type:2)\n",
                    "run get_optical_module_prbs_result: get_prbs_result failed. (ret=5, dev_id=0)\n"));
}

TEST_F(Prbs, RefusesShortAndUnknownRequests)
{
    const bytes settings = bytes{1} + zeros(6);
    for (const bytes& payload : {bytes{}, bytes{5, 0}, bytes{0}, bytes{3, 1}, bytes{0, 2, 1, 1}, bytes{1, 0}, settings,
                                 settings + bytes{1}, settings + bytes{2, 1, 1}})
        EXPECT_EQ(ask(0x06, 0xa4, payload), failure(8)) << hex(payload);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(logged(), Contains("run get_module_num_id: optical module num wrong:2"));

    EXPECT_EQ(ask(0x06, 0xa4, settings + bytes{0}), record({1, 0}));
}

TEST_F(Prbs, TheTimerClosesATestWhenItsTimeIsUp)
{
    start(10);
    advance(9);
    EXPECT_EQ(control_record(), le32(1, 10, 9, 3) + (bytes{1, 9, 1}));
    EXPECT_THAT(calls(op_result), IsEmpty());

    fail(op_result, 5);
    advance(1);
    EXPECT_EQ(calls(op_result), closed);
    EXPECT_EQ(control_record(), le32(0, 10, 10, 3) + (bytes{1, 9, 1}));
    EXPECT_THAT(logged(), ElementsAre("run test_time_count: in test_time_count, dev_id:3, module_num:1, module_id:9, "
                                      "op_type:1, g_count:0, g_time:10",
                                      "run test_time_count: auto close prbs",
                                      "run test_time_count: close optical module prbs failed after time out, ret:5"));
}

TEST_F(Prbs, ASecondStartRearmsTheTimerButKeepsItsTarget)
{
    start(10);
    advance(5);
    start(3, 2, 1);
    advance(2);
    EXPECT_THAT(calls(op_result), IsEmpty());
    advance(1);
    EXPECT_EQ(calls(op_result), closed);
    advance(60);
    EXPECT_EQ(calls(op_result), closed);
}

TEST_F(Prbs, TheNextStartTriesAgainForATimer)
{
    fail("pthread_create", EAGAIN);
    EXPECT_EQ(start(0), record({1, 0}));
    EXPECT_THAT(logged(),
                ElementsAre("error xsfp_set_optical_module_prbs: Scan_thread create thread failed. ret=[11]\n"));

    heal();
    start(0);
    EXPECT_EQ(calls(op_result), closed);
}

}  // namespace

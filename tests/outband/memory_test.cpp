/*
 * Calls the DDR handler by address and checks the record it gathers from six DmsGetMemoryInfo
 * queries and one DmsGetLpmInfo query. The rated frequency is not queried but chosen by memory
 * type: 2133 for type 0 and 2745 for type 1. The current frequency, 1600 here, follows it in the
 * reply.
 */
#include "lumo/commands.h"
#include "tests/fixture.h"

namespace {

using DdrInformation = Started;

answer ask_ddr(uint32_t device)
{
    return ask(&PLUGIN(dev_mon_api_outband_get_mem_info), {}, {.device = device});
}

TEST_F(DdrInformation, CarriesTheRatedFrequencyOfItsType)
{
    hal.ddr_current_frequency = 1600;
    for (const auto& [type, rated] : {std::pair{0, 2133}, {1, 2745}}) {
        hal.ddr_items = {le32(type), le32(101), le32(102), le32(103), le32(104), distinct(24)};
        EXPECT_EQ(ask_ddr(1), record(le32(type, 101, 102, 103, 104) + le16(16, 0) + le32(rated, 1600) + distinct(24)));
    }
    EXPECT_EQ(calls().back(), (call{"DmsGetLpmInfo", {4}, le32(1, 0, 3, 3)}));
}

TEST_F(DdrInformation, FailsAtTheFirstThingWrong)
{
    EXPECT_EQ(ask_ddr(2), failure(8));
    for (const size_t good_calls : {0, 3, 5}) {
        start_afresh();
        fail("DmsGetMemoryInfo", 5, good_calls);
        EXPECT_EQ(ask_ddr(0), failure(17));
        // The failing query is the last one made, so the handler does not go on to the rest.
        EXPECT_THAT(calls(), SizeIs(good_calls + 1));
    }

    start_afresh();
    fail("DmsGetLpmInfo", 5);
    EXPECT_EQ(ask_ddr(0), failure(17));

    start_afresh();
    // Type 2 has no rated frequency, so the request fails although no query did; hence ret=0 in
    // the log.
    hal.ddr_items[0] = le32(2);
    EXPECT_EQ(ask_ddr(1), failure(17));
    EXPECT_THAT(logged(),
                ElementsAre("error dmanage_outband_get_mem_info: Get DDR freq failed. (dev_id=1; type=2; ret=0)\n",
                            "error dev_mon_api_outband_get_mem_info: Out Band get memory info failed. "
                            "(devid=1; cb=0; intf=0; msg=0)\n"));
}

}  // namespace

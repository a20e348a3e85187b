/*
 * Covers commands 06/8c and 06/8d, which rearrange the module's base and additional records into
 * replies. The handlers first ask whether the module is ready; the last test holds five commands
 * to that rule. For 06/8c the base record is queried twice, and the second query gives the
 * identifier that decides about one of the media bytes.
 */
#include "tests/fixture.h"

namespace {

using OpticalIdentity = Started;

TEST_F(OpticalIdentity, CarriesWholeTextsAndTheMediaBytesOfItsType)
{
    const bytes base = distinct(76);
    const bytes more = reliability.module_additional = distinct(268);
    // Only 24 and 30 bring in the byte at 133. 0x118 ends in the byte 24 and must not count as it,
    // so the identifier is compared as a whole word.
    for (const uint32_t identifier : {3, 12, 13, 17, 24, 30, 0, 25, 0x118}) {
        reliability.module_base = with(base, 4, le32(identifier));
        const uint8_t first_media_byte = identifier == 24 || identifier == 30 ? more[133] : 0;
        // In the record checked below, the texts of 17 and 11 bytes are each filled up with zeros
        // to 32. The source has no closing zeros, so the texts must be copied by length and not up
        // to a terminator.
        EXPECT_EQ(ask(0x06, 0x8c),
                  record(slice(base, 45, 17) + zeros(15) + slice(base, 8, 17) + zeros(15) + slice(base, 25, 17) +
                         zeros(15) + slice(base, 62, 11) + zeros(21) +
                         bytes{first_media_byte, more[152], more[243], 0} + slice(more, 263, 5) + zeros(3)))
            << identifier;
    }
}

TEST_F(OpticalIdentity, AsksTheLibraryInOrderAndPassesOnItsCode)
{
    ask(0x06, 0x8c, {}, {.device = 63});
    EXPECT_EQ(calls(), (call_list{{"xsfp_get_optical_ready_flag", {63, 0}},
                                  {"xsfp_get_base_info", {63, 0}},
                                  {"xsfp_get_base_info", {63, 0}},
                                  {"xsfp_get_additional_info", {63, 0}}}));

    const std::string handler = "dev_mon_api_out_band_get_xsfp_base_info: ";
    const lines type_failed{"get_xsfp_type: Get XSFP base info failed. (ret=5, dev_id=0)",
                            "get_xsfp_media_info: GET XSFP type failed. (ret=5, dev_id=0)",
                            handler + "Get XSFP media info failed. (ret=5)"};
    const lines copy_failed{"copy_base_info_from_xsfp_base_info: Date code info memcpy failed. (ret=5)",
                            "get_xsfp_base_info: Copy xsfp base info to outband xspf base info faild. (ret=-22)",
                            handler + "Get XSFP base info failed. (ret=-22)"};
    // The second number in each entry is how many calls succeed before the fault: the type query
    // is the second base query, and the date code is the fourth copy.
    expect_faults(0x06, 0x8c, {}, {{"xsfp_get_base_info", 1, 5, type_failed}, {"memcpy_s", 3, -22, copy_failed}});
}

TEST_F(OpticalIdentity, ThresholdsAreRegroupedByPair)
{
    // The source has five groups of four words, the reply the first pair of each group and then
    // the second pairs. Group 1, 2, 3, 4 thus sends 1, 2 to the front and 3, 4 to the eleventh and
    // twelfth places.
    reliability.module_additional =
        with(distinct(268), 36, le32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    EXPECT_EQ(ask(0x06, 0x8d), record(le32(1, 2, 5, 6, 9, 10, 13, 14, 17, 18, 3, 4, 7, 8, 11, 12, 15, 16, 19, 20)));

    const lines query_failed{"get_xsfp_threshold_info: GET XSFP additional info failed. (ret=5, dev_id=0)",
                             "dev_mon_api_out_band_get_xsfp_threshold_info: GET XSFP threshold info failed. (ret=7)"};
    expect_faults(0x06, 0x8d, {}, {{"xsfp_get_additional_info", 0, 7, query_failed}});
}

TEST_F(OpticalIdentity, FiveCommandsWaitForTheModule)
{
    const std::string terse = ": ret is 0, (xsfp_optical_ready_flag=0)\n";
    const std::string wordy = ": Check optical ready flag failed. (ret=0; ready_flag=0)\n";
    for (const auto& [sub_cmd, note] :
         {std::pair{0x8c, terse}, {0x8d, terse}, {0xa2, terse}, {0x8e, wordy}, {0xa7, wordy}}) {
        start_afresh();
        reliability.module_ready = 0;
        EXPECT_EQ(ask(0x06, sub_cmd), failure(9));
        EXPECT_THAT(logged(), ElementsAre("info " + handler_name(0x06, sub_cmd) + note));

        // The module is ready again, so the second refusal comes from the failed query alone; both
        // give 9.
        reliability.module_ready = 1;
        fail("xsfp_get_optical_ready_flag", 5);
        EXPECT_EQ(ask(0x06, sub_cmd), failure(9));
    }
}

}  // namespace

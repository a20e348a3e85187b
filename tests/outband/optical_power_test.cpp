/*
 * Covers commands 06/8e, 06/a7 and 06/a2, which report the module's power, signal-to-noise and
 * runtime or alarm data. The first two cut pieces out of the additional record, the third takes
 * the extended record and lets the first payload byte choose the part. A code from the library
 * becomes the reply code unchanged.
 */
#include "tests/fixture.h"

namespace {

using OpticalPower = Started;

TEST_F(OpticalPower, PowerIsGatheredFromTheModuleRecord)
{
    const bytes source = reliability.module_additional = distinct(268);
    // The gap from 36 to 116 is the block of thresholds that 06/8d reports.
    EXPECT_EQ(ask(0x06, 0x8e), record(slice(source, 0, 36) + slice(source, 116, 16) + slice(source, 136, 16)));

    const lines fill_failed{
        "copy_power_info_from_xsfp_additional_info: Tx bais info init memset failed. (ret=5)",
        "get_xsfp_power_info: Copy xsfp additional info to outband xspf power info faild. (ret=-22)",
        "dev_mon_api_out_band_get_xsfp_power_info: Get XSFP threshold info failed. (ret=-22)"};
    expect_faults(0x06, 0x8e, {}, {{"memset_s", 2, -22, fill_failed}});
}

TEST_F(OpticalPower, SnrPassesBitForBit)
{
    // A signalling NaN may turn into a quiet one when it is handled as a float, so this value
    // shows whether the bytes are copied untouched. They start at the odd offset 161, where a
    // direct float read would be misaligned.
    const bytes snr =
        le32(0x7FA00001) + distinct(24) + f32(-1.5) + distinct(28) + f32(22.25);  // a signalling NaN first
    reliability.module_additional = with(distinct(268), 161, snr);
    EXPECT_EQ(ask(0x06, 0xa7), record(versioned(0, 0, 0x30) + zeros(8) + snr + zeros(1)));

    const lines dump = dump_of(0x06, 0xa7);
    ASSERT_THAT(dump, SizeIs(9));
    EXPECT_EQ(dump[0], "wemb out band get xsfp power extra info success. (size=81; cmd_version=0)\n");
    EXPECT_EQ(dump[8], "wemb out band get xsfp power extra info. (host_snr[7]=-1.5000; media_snr[7]=22.2500)\n");
}

TEST_F(OpticalPower, FirstPayloadByteSelectsRuntimeOrAlarms)
{
    // The first two words and the seventh are multiplied by 86400 in 32 bits. 49710 gives
    // 4294944000, the largest product that fits; 65535 wraps round to 1367256704. 0xF005 is
    // widened without its sign.
    reliability.module_extended = le16(1, 65535, 1002, 1003, 1004, 0xF005, 49710, 1007, 1008) + distinct(13);
    EXPECT_EQ(ask(0x06, 0xa2, {0, 1}), record(versioned(0, 0, 0xA9) + le32(86400, 1'367'256'704) +
                                              le16(1002, 1003, 1004) + le32(0xF005, 4'294'944'000) + le16(1007, 1008)));
    // Any selector tried other than 0 picks the 13 alarm bytes, which follow the 18 bytes of
    // runtime words.
    for (const uint8_t selector : {1, 0xFF})
        EXPECT_EQ(ask(0x06, 0xa2, {selector}), record(versioned(1, 0, 0xF8) + distinct(13)));
    EXPECT_EQ(ask(0x06, 0xa2), failure(8));

    const lines query_failed{
        "get_additional_optical_info: Extend get additional optical info failed. (ret=5, dev_id=0)",
        "get_additional_alarm_info: Get additional optical info failed. (ret=5, dev_id=0)",
        "dev_mon_api_out_band_get_extend_power_info: Get additional alarm info failed. (ret=5)"};
    expect_faults(0x06, 0xa2, {1}, {{"extend_get_additional_optical_info", 0, 5, query_failed}});
}

TEST_F(OpticalPower, TheLibrarysCodeIsTheReplyCode)
{
    fail("xsfp_get_additional_info", 3);
    fail("extend_get_additional_optical_info", 3);
    // 06/a2 refuses an empty payload with 8, so a selector is sent to let it reach the library.
    for (const uint32_t sub_cmd : {0x8c, 0x8e, 0xa7, 0xa2})
        EXPECT_EQ(ask(0x06, sub_cmd, {0}), failure(3)) << sub_cmd;
}

}  // namespace

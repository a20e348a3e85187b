#include "tests/fixture.h"

namespace {

using ChipStatus = Started;

TEST_F(ChipStatus, EachCommandReadsItsSelectors)
{
    hal.corvale = {{0x02, 65586}, {0x04, 0x10007}, {0x17, 0x01020304}, {0x26, 0x4000}, {0x36, 0x11000}};
    const envelope from{.device = 300, .vfid = 2};
    EXPECT_EQ(ask(0x00, 0x83, {}, from), record({0x32, 0, 7, 0}, 8));
    EXPECT_EQ(ask(0x00, 0x84, {}, from), sent_by("wemb_get_corvale_information", le32(0x01020304)));
    EXPECT_EQ(ask(0x00, 0x85, {}, from), record(le32(0x4000, 0x11000)));
    EXPECT_EQ(calls().front(), (call{"get_corvale_info", {300, 2, 0x02}}));
}

TEST_F(ChipStatus, TheFirstFailedQueryIsTheAnswer)
{
    const std::tuple<uint32_t, int, std::string> cases[] = {
        {0x83, 0, "Get aicore info failed. (device_id=0; ret=5)"},
        {0x83, 1, "Get ctrlcpu info failed. (device_id=0, ret=5)"},
        {0x84, 0, "Get corvale info failed. (ret=5)"},
        {0x85, 0, "Get corvale size info failed. (ret=5)"},
        {0x85, 1, "Get corvale usage info failed. (ret=5)"},
    };
    for (const auto& [sub_cmd, after, message] : cases)
        expect_faults(0x00, sub_cmd, {}, {{"get_corvale_info", after, 5, {handler_name(0, sub_cmd) + ": " + message}}});
}

TEST_F(ChipStatus, HbmManufacturer)
{
    hal.hbm_manufacturer = 0x01020304;
    EXPECT_EQ(ask(0x06, 0xa1, {}, {.device = 64}), record({4, 3, 2, 1}));
    EXPECT_EQ(calls(), (call_list{{"DmsGetHbmManufacturerId", {64}}}));
    fail("DmsGetHbmManufacturerId", 5);
    EXPECT_EQ(ask(0x06, 0xa1), failure(7));
}

TEST_F(ChipStatus, RootKeyStatusNeedsAWholeKeyType)
{
    manager.rootkey_status = 2;
    EXPECT_EQ(ask(0x06, 0xb0, {1, 2, 3}), failure(8));
    EXPECT_EQ(ask(0x06, 0xb0, le32(0x01020304), {.device = 64}), record(le32(2)));
    EXPECT_THAT(ioctls(0x53D1), ElementsAre(le32(64, 0x01020304, 0)));
    fail("ioctl", EIO);
    EXPECT_EQ(ask(0x06, 0xb0, le32(1)), failure(17));
}

}  // namespace

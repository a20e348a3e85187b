/*
 * Checks the table of device information items that the plugin registers, and the way their
 * handlers pass requests on. Driver items travel through ioctl 0x53C8 for reading and 0x53C9 for
 * writing, while the bandwidth items go to a library call. The tests compare the registered
 * records, the bytes handed to the driver and the codes that come back.
 */
#include "tests/fixture.h"

namespace {

using DeviceInfo = Started;
using enum dev_info_op;

TEST_F(DeviceInfo, ThirteenItemsAreRegisteredInOrder)
{
    // Main command, sub command, two attributes, and 1 for get or 2 for set. Reading and writing
    // the same item are separate entries.
    const std::array<uint32_t, 5> expected[] = {
        {0x8002, 0, 0, 0, 1}, {0x8002, 1, 0, 0, 2},    {0x8002, 2, 0, 0, 2},    {0x8002, 3, 0, 0, 2},
        {0x8003, 0, 0, 1, 1}, {0x8003, 2, 0xFF, 0, 1}, {0x8003, 2, 0, 1, 2},    {0x8005, 0, 0, 1, 1},
        {0x8005, 1, 0, 1, 1}, {0x8006, 0, 0xFF, 0, 1}, {0x8007, 0, 0xFF, 0, 1}, {0x003D, 0, 0, 0, 1},
        {0x003D, 0, 0, 0, 2},
    };
    ASSERT_THAT(service.items, SizeIs(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto [main_cmd, sub_cmd, attr_a, attr_b, op] = expected[i];
        // Compares the first 32 bytes only: 4 for the commands, 12 for the numbers and 16 that
        // stay zero.
        EXPECT_EQ(slice(service.items[i], 0, 32), le16(main_cmd, sub_cmd) + le32(attr_a, attr_b, op) + zeros(16)) << i;
    }
}

TEST_F(DeviceInfo, DriverItemsWorkOnTheCallersBuffer)
{
    for (const auto& [main_cmd, set_sub_cmd] : {std::pair{0x8002, 1}, {0x8002, 2}, {0x8002, 3}, {0x003D, 0}}) {
        // Size and content change with the sub command, so a value left from the previous round
        // cannot pass for this one.
        bytes value = distinct(9 + set_sub_cmd);
        bytes buffer = zeros(64);
        EXPECT_EQ(call_item(set, main_cmd, set_sub_cmd, value, 70), 0);
        EXPECT_EQ(call_item(get, main_cmd, 0, buffer, 70), 0);
        EXPECT_EQ(buffer, value);
        // A request begins with device, main command and sub command. The value is written under
        // sub commands 1 to 3 but read back under 0.
        EXPECT_EQ(slice(ioctls(0x53C9).back(), 0, 16), le32(70, main_cmd, set_sub_cmd, 0));
        EXPECT_EQ(slice(ioctls(0x53C8).back(), 0, 16), le32(70, main_cmd, 0, 0));
    }
}

TEST_F(DeviceInfo, DriverItemsNeedBothPointersAndPassOnTheDriversCode)
{
    bytes buffer = zeros(4);
    uint32_t size = 4;
    // The driver fails throughout, so the 8 for a null pointer shows that pointers are checked
    // before it is asked.
    fail("ioctl", EIO);
    for (const dev_info_op op : {get, set}) {
        EXPECT_EQ(find_item(op, 0x003D, 0)(0, 0x003D, 0, nullptr, &size), 8);
        EXPECT_EQ(find_item(op, 0x003D, 0)(0, 0x003D, 0, buffer.data(), nullptr), 8);
        EXPECT_EQ(call_item(op, 0x003D, 0, buffer), user_errno(EIO));
        // Writing logs the same words as reading, so this text holds for both directions.
        EXPECT_EQ(logged().back(), "error dmanage_ioctl_device_info: Get dev info ioctl error. (dev_id=0; "
                                   "main_cmd=0x003d; sub_cmd=0x0000; ret=1005)\n");
    }
}

TEST_F(DeviceInfo, BandwidthItemsGoToTheLibrary)
{
    bytes pcie = zeros(64);
    bytes interconnect = zeros(64);
    EXPECT_EQ(call_item(get, 0x8006, 0, pcie, 1), 0);
    EXPECT_EQ(call_item(get, 0x8007, 0, interconnect, 1), 0);
    EXPECT_EQ(pcie, hal.pcie_bandwidth);
    EXPECT_EQ(interconnect, hal.zeph_bandwidth);
    // The list is complete: the library gets the device number, and no ioctl is made.
    EXPECT_EQ(calls(), (call_list{{"DmsGetPcieBandWidthInfo", {1, 0}}, {"DmsGetZephBandWidthInfo", {1, 0}}}));
}

}  // namespace

#include "lumo/temperature.h"
#include "tests/fixture.h"

namespace {

using TemperatureReaders = Loaded;

int read_retimer(bytes& info)
{
    return PLUGIN(drv_get_cdr_info)(as_record{info});
}

TEST_F(TemperatureReaders, RefuseMissingRecordsAndForeignDevices)
{
    EXPECT_EQ(PLUGIN(drv_get_vrd_temperature)(1, nullptr), 8);
    EXPECT_EQ(PLUGIN(drv_get_cdr_info)(nullptr), 3);
    for (const int device : {64, -1, INT16_MIN}) {
        bytes info = le16(device) + zeros(10);
        EXPECT_EQ(read_retimer(info), 3) << device;
    }
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(TemperatureReaders, RegulatorReadsZeroOnFailure)
{
    fail("ioctl", EIO);
    uint32_t temperature = 99;
    EXPECT_EQ(PLUGIN(drv_get_vrd_temperature)(0, &temperature), user_errno(EIO));
    EXPECT_EQ(temperature, 0U);
}

TEST_F(TemperatureReaders, RetimerKnowsTwoModels)
{
    const std::pair<uint8_t, int> models[] = {{'1', 1}, {'2', 2}, {'0', 0}, {'3', 0}, {0, 0}, {0xB1, 0}};
    for (const auto& [character, model] : models) {
        retimer.model = character;
        bytes info = le16(63) + bytes(10, 0xFF);
        EXPECT_EQ(read_retimer(info), 0);
        EXPECT_EQ(info[11], model);
        const std::string note = "info drv_get_cdr_info: Unknown cdr model. (device_id=63; cdr_model=";
        EXPECT_EQ(logged(), model ? lines{} : lines{note + std::to_string(character - '0') + ")\n"});
    }
    EXPECT_EQ(ioctls(0x80145201).back(), le32(63) + zeros(16));
}

TEST_F(TemperatureReaders, RetimerNamesTheStepThatFailed)
{
    const std::tuple<const char*, int, int, std::string> cases[] = {
        {"open", 0, -ENOENT, "Open vkt_i2c_dev device failed. (device_id=0; errno=-2)"},
        {"ioctl", 0, -1, "Ioctl USER_RETIMER_CMD failed. (ret=-1; errno=2)\n"},
        {"ioctl", 1, -1, "Ioctl YELK_CDEV_IOC_GET_CDR_VERSION_INFO failed. (ret=-1; errno=2)\n"},
    };
    for (const auto& [function, after, result, message] : cases) {
        heal();
        fail(function, ENOENT, after);
        bytes info = zeros(12);
        EXPECT_EQ(read_retimer(info), result);
        EXPECT_THAT(logged(), ElementsAre("error drv_get_cdr_info: " + message));
    }
}

}  // namespace

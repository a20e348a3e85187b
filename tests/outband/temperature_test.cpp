#include "tests/fixture.h"

namespace {

using Temperature = Started;

TEST_F(Temperature, RegulatorAnswersForAnyDevice)
{
    manager.vrd_temperature = 0x01020304;
    EXPECT_EQ(ask(0x00, 0x80, {}, {.device = 1000}), record({4, 3, 2, 1}));
    EXPECT_THAT(ioctls(0x5301), ElementsAre(le32(1000, 0)));

    expect_faults(0x00, 0x80, {},
                  {{"ioctl",
                    0,
                    17,
                    {"drv_get_vrd_temperature: Getting vrd temperature for nimbra manager ioctl failed. "
                     "(ret=1005)",
                     "dev_mon_get_vrd_temperature: Get device temperature failed. (ret=1005)"}}});
}

TEST_F(Temperature, RetimerAnswersWithItsRecord)
{
    retimer = {.temperature = -12, .state = distinct(7), .model = '2'};
    EXPECT_EQ(ask(0x06, 0x30, {}, {.device = 63}), record(le16(63, -12) + distinct(7) + bytes{2}));
}

TEST_F(Temperature, RetimerRefusesEveryDeviceAbove63)
{
    for (const uint32_t device : {64U, 0x8000U, 0x10000U, 0x10001U, 0x80000000U, 0xFFFFFFFFU})
        EXPECT_EQ(ask(0x06, 0x30, {}, {.device = device}), failure(7)) << device;
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(Temperature, HeatIsNotedOncePerChangeOnTheFirstFourDevices)
{
    const std::tuple<uint32_t, int16_t, bool> readings[] = {
        {0, 90, false}, {0, 91, true}, {0, 91, false}, {3, 91, true}, {3, 91, false}, {0, 92, true},
        {0, 80, false}, {0, 92, true}, {4, 95, true},  {4, 95, true}, {4, -1, false},
    };
    for (const auto& [device, temperature, noted] : readings) {
        retimer.temperature = temperature;
        ask(0x06, 0x30, {}, {.device = device});
        const std::string note =
            "run dev_mon_get_cdr_info: Get cdr temp will over temp. (temp=" + std::to_string(temperature) +
            "; dev_id=" + std::to_string(device) + ")\n";
        EXPECT_EQ(logged(), noted ? lines{note} : lines{});
    }
}

}  // namespace

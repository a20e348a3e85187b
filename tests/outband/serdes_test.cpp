#include "lumo/serdes.h"

#include "tests/fixture.h"

namespace {

using Serdes = Started;

constexpr uint32_t read_command = 0xb2;
constexpr uint32_t write_command = 0xb1;

bytes request(uint32_t sub_cmd, uint32_t macro = 0)
{
    return le32(77, sub_cmd, 320) + le32(macro, 0x00012345, 0x0002BCDE, 0x33333333, 0x44444444) + bytes(300, 0x55);
}

bytes driver_request(uint16_t device, uint8_t sub_cmd, uint16_t macro)
{
    return le16(device, macro, 0x2345, 0xBCDE) + zeros(4) + bytes{1, sub_cmd, 0, 0} +
           le32(macro, 0x00012345, 0x0002BCDE, 0x33333333, 0x44444444) + zeros(44);
}

TEST_F(Serdes, ReadsThroughTheDriver)
{
    serdes.answer = distinct(320);
    for (const uint8_t sub_cmd : {1, 2}) {
        EXPECT_EQ(ask(0x06, read_command, request(sub_cmd), {.device = 0xFFFF}), record(le32(320) + distinct(320)));
        EXPECT_EQ(serdes.last_request, driver_request(0xFFFF, sub_cmd, 0));
        EXPECT_THAT(logged(), ElementsAre("info get_serdes_info_init: in get_serdes_info_init mainboard id:0x18",
                                          "run dev_mon_api_get_serdes_info: free msg\n."));
    }
    EXPECT_EQ(slice(ioctls(1).back(), 0, 48), le32(80, 1040, 0) + text("serdestool", 36));
}

TEST_F(Serdes, WritesThroughTheDriver)
{
    hal.mainboard_id = 29;
    EXPECT_EQ(ask(0x06, write_command, request(0, 1), {.device = 3}), acknowledged());
    EXPECT_EQ(serdes.last_request, driver_request(3, 0, 1));
    EXPECT_EQ(calls("DmsGetMainboardId"), (call_list{{"DmsGetMainboardId", {0, 255}}}));
}

TEST_F(Serdes, RefusesBeforeOpeningTheNode)
{
    for (const auto& [command, sub_cmd] : {std::pair{read_command, 1U}, {write_command, 0U}}) {
        const std::tuple<bytes, uint32_t, uint32_t, int> cases[] = {
            {zeros(11), 0, 24, 8},
            {le32(0, sub_cmd, 0), 0, 24, 8},
            {le32(0, sub_cmd, 319) + zeros(320), 0, 24, 8},
            {le32(0, sub_cmd, 320) + zeros(319), 0, 24, 8},
            {le32(0, sub_cmd, 321) + zeros(321), 0, 24, 8},
            {request(1 - sub_cmd), 0, 24, 0xFFFE},
            {request(0x100 + sub_cmd), 0, 24, 0xFFFE},
            {request(sub_cmd, 1), 0, 24, 8},
            {request(sub_cmd, 2), 0, 28, 8},
            {request(sub_cmd, 0x10000), 0, 28, 8},
            {request(sub_cmd), 0x10003, 24, 8},
        };
        for (const auto& [payload, device, mainboard, code] : cases) {
            hal.mainboard_id = mainboard;
            EXPECT_EQ(ask(0x06, command, payload, {.device = device}), failure(code)) << hex(payload).substr(0, 32);
        }
    }
    EXPECT_THAT(calls("open"), IsEmpty());
}

TEST_F(Serdes, LogsEachRefusalOnceAndTheReleaseAlways)
{
    const std::pair<bytes, testing::Matcher<std::string>> cases[] = {
        {{}, HasSubstr("Drv_check:req_msg->length >= (sizeof(unsigned int) + ")},
        {le32(0, 1, 1), HasSubstr("sizeof(unsigned int) + buf_len)\n")},
        {le32(0, 1, 0), HasSubstr("dev_mon_get_serdes_info para error. (buf NULL=0; size NULL=1)\n")},
        {request(0), HasSubstr("get_serdes_info_ioctl Invaild sub_cmd. (dev_id=0; sub_cmd=0)\n")},
    };
    for (const auto& [payload, refusal] : cases) {
        ask(0x06, read_command, payload);
        EXPECT_THAT(logged(), ElementsAre(refusal, "run dev_mon_api_get_serdes_info: free msg\n."));
    }
}

TEST_F(Serdes, PassesOnWhatFails)
{
    const std::pair<const char*, int> cases[] = {
        {"DmsGetMainboardId", 5}, {"open", 17}, {"ioctl", 17}, {"memset_s", 5}};
    for (const auto& [function, code] : cases) {
        start_afresh();
        fail(function, 5);
        EXPECT_EQ(ask(0x06, read_command, request(1)), failure(code)) << function;
        EXPECT_EQ(ask(0x06, write_command, request(0)), failure(code)) << function;
        EXPECT_EQ(logged().back(), "error dev_mon_api_set_serdes_info: dev_mon_set_serdes_info failed. (ret=" +
                                       std::to_string(code) + ", main_cmd=77)\n");
    }
}

TEST_F(Serdes, ExportedStepsCheckForThemselves)
{
    bytes buffer = zeros(320);
    bytes req = zeros(80);
    uint32_t size = 320;
    for (const auto access : {&PLUGIN(get_serdes_info_ioctl), &PLUGIN(set_serdes_info_ioctl)}) {
        EXPECT_EQ(access(0, 1, nullptr, &size), 8);
        EXPECT_EQ(access(0, 1, buffer.data(), nullptr), 8);
    }
    for (const auto init : {&PLUGIN(get_serdes_info_cmd_init), &PLUGIN(set_serdes_info_cmd_init)}) {
        EXPECT_EQ(init(0, 1, as_record{req}, nullptr, &size), 8);
        EXPECT_EQ(init(0, 3, as_record{req}, buffer.data(), &size), 0xFFFE);
    }
    EXPECT_EQ(PLUGIN(serdes_info_parse_data)(nullptr, nullptr, buffer.data(), 0, &size), 8);
}

}  // namespace

#include "tests/fixture.h"

namespace {

using UserConfig = Started;

constexpr uint32_t set = 0x93;
constexpr uint32_t get = 0x94;
constexpr uint32_t clear = 0x95;
const std::string threshold = "cert_expired_threshold";

bytes request(uint32_t sub_cmd, const std::string& name, const bytes& value = {30})
{
    const bytes name_len{static_cast<uint8_t>(name.size())};
    if (sub_cmd == set)
        return name_len + le32(value.size()) + text(name) + value;
    return (sub_cmd == get ? le32(value.size()) : bytes{}) + name_len + text(name);
}

answer value(const bytes& data)
{
    return sent_by("wemb_get_user_config", data);
}

TEST_F(UserConfig, IsSetReadAndCleared)
{
    const envelope from{.device = 1};
    EXPECT_EQ(ask(0x06, set, request(set, threshold, distinct(1024)), from), acknowledged());
    EXPECT_EQ(ask(0x06, get, request(get, threshold + '\0' + "tail", zeros(1024)), from), value(distinct(1024)));
    EXPECT_EQ(ask(0x06, clear, request(clear, threshold), from), acknowledged());
    EXPECT_EQ(ask(0x06, get, request(get, threshold, zeros(4))), value({90}));

    const auto records = ioctls(0x53CA);
    EXPECT_EQ(slice(records.at(0), 0, 16), le32(1, 1, 0, 1024));
    EXPECT_EQ(slice(records.at(1), 0, 16), le32(1, 0, 0, 1024));
    EXPECT_EQ(records.at(2), le32(1, 2, 0, 0) + le64(0));
    EXPECT_THAT(calls("refresh_tls_cert_state"), SizeIs(1));
    EXPECT_THAT(
        logged(),
        ElementsAre("run dev_mon_api_clear_user_config_product: Dmp clear user config success. (device_id=1)\n"));
}

TEST_F(UserConfig, TheDriversLengthIsBoundedByTheBuffer)
{
    manager.user_config_length = 5000;
    EXPECT_EQ(ask(0x06, get, request(get, threshold, zeros(1024))), value(bytes{90} + zeros(1023)));
}

TEST_F(UserConfig, ReadingAndWritingAskDifferentQuestionsOfTheDevice)
{
    for (const uint32_t sub_cmd : {set, get, clear})
        EXPECT_EQ(ask(0x06, sub_cmd, request(sub_cmd, threshold), {.device = 7, .vfid = 2}), failure(8));
    EXPECT_EQ(calls(), (call_list{{"drv_get_dev_phy_mach_flag", {7}},
                                  {"drv_check_is_vdev", {7, 2}},
                                  {"drv_get_dev_phy_mach_flag", {7}}}));
}

TEST_F(UserConfig, RefusesLengthsInOrder)
{
    const std::string too_long(33, 'x');
    const std::tuple<uint32_t, bytes, std::string> cases[] = {
        {set, {}, "Check para failed, req_msg error. (req_msg=0)"},
        {set, request(set, too_long, zeros(1025)), "Config name len is too large. (device_id=0; len=33)"},
        {set, {22, 1, 0, 0}, "Config name len is too large. (device_id=0; len=22)"},
        {set, bytes{22} + le32(1025), "Memcpy or buf_size is error. (ret=0; size=1025)"},
        {set, slice(request(set, threshold), 0, 27), "req_msg->length is error. (len=27)"},
        {set, slice(request(set, threshold, {}), 0, 26), "req_msg->length is error. (len=26)"},
        {get, le32(1025), "Req_msg length is error. (length=4)"},
        {get, request(get, too_long, zeros(1025)), "Buf_size is error. (size=1025)"},
        {get, request(get, too_long), "Config name len is too large. (device_id=0; len=33)"},
        {get, slice(request(get, threshold), 0, 26), "Config name len is too large. (device_id=0; len=22)"},
        {clear, request(clear, too_long), "Config name len is too large. (device_id=0; len=33)"},
        {clear, slice(request(clear, threshold), 0, 22), "Config name len is too large. (device_id=0; len=22)"},
    };
    for (const auto& [sub_cmd, payload, complaint] : cases) {
        EXPECT_EQ(ask(0x06, sub_cmd, payload), failure(8));
        EXPECT_THAT(logged(), ElementsAre(HasSubstr("_user_config_product: " + complaint), HasSubstr("para error.")));
    }
    EXPECT_THAT(calls("ioctl"), IsEmpty());
}

TEST_F(UserConfig, AnUnknownNameOrAFailedDriverIsTheReplyCode)
{
    fail("ioctl", EIO);
    for (const uint32_t sub_cmd : {set, get, clear}) {
        for (const std::string& name :
             {std::string(32, 'x'), threshold + "s", threshold.substr(0, 21), std::string{}}) {
            take_log();
            EXPECT_EQ(ask(0x06, sub_cmd, request(sub_cmd, name)), failure(-22));
            EXPECT_EQ(logged().at(0),
                      "error devdrv_get_cfg_index_by_name: Find config name failed. (name=\"" + name + "\"\n)");
        }
        EXPECT_EQ(ask(0x06, sub_cmd, request(sub_cmd, threshold)), failure(user_errno(EIO)));
    }
    EXPECT_THAT(calls("refresh_tls_cert_state"), IsEmpty());

    fail("malloc", ENOMEM);
    EXPECT_EQ(ask(0x06, get, request(get, threshold)), failure(58));
}

TEST_F(UserConfig, TheItemTableIsExported)
{
    const bytes entry = bytes_at(plugin_symbol("g_user_config_info_product"), 72);
    EXPECT_EQ(field<const char*>(entry, 0), threshold);
    EXPECT_EQ(slice(entry, 8, 48), le64(0) + le32(1, 0, 0x03DC0000) + le64(0) + le32(1, 7, 1) + le64(0));
    EXPECT_STREQ(field<const char*>(entry, 56), "0x5A");
    EXPECT_EQ(slice(entry, 64, 8), le64(0));
}

}  // namespace

#include "tests/fixture.h"

namespace {

using Addresses = Started;

TEST_F(Addresses, MacIsNeverAnotherDevices)
{
    hal.mac = distinct(6);
    EXPECT_EQ(ask(0x00, 0x86, {}, {.device = 256}), failure(8));
    EXPECT_EQ(ask(0x00, 0x86, {}, {.device = 255}), record(distinct(6)));
    EXPECT_EQ(calls(), (call_list{{"dm_get_mac_count", {255, -1, 0}}, {"dm_get_mac_addr", {255, 0, 0, 6}}}));

    expect_faults(0x00, 0x86, {},
                  {{"dm_get_mac_count", 0, 5, {"dev_mon_api_out_band_get_mac_info: Get mac count failed. (ret=5)"}},
                   {"dm_get_mac_addr", 0, 5, {"dev_mon_api_out_band_get_mac_info: Get mac address failed. (ret=5)"}}});
}

TEST_F(Addresses, GatewayAndIpAreCutFromTheirAnswers)
{
    const bytes source = hal.ip_answer = distinct(36);
    hal.gateway_answer = distinct(20);
    EXPECT_EQ(ask(0x00, 0x87, {}, {.device = 300}), sent_by("wemb_get_gateway_info", slice(source, 4, 16)));
    EXPECT_EQ(ask(0x00, 0x88, {}, {.device = 300}),
              sent_by("wemb_get_ip_info", slice(source, 4, 4) + zeros(12) + slice(source, 20, 4) + zeros(12)));
    EXPECT_EQ(calls(), (call_list{{"dmanage_get_gateway_address", {300}, le32(0, 1)},
                                  {"dmanage_get_ip_address", {300}, le32(0, 1)}}));
}

TEST_F(Addresses, ResultOneIsAnsweredWithoutARecord)
{
    for (const auto& [sub_cmd, query] :
         {std::pair{0x87, "dmanage_get_gateway_address"}, {0x88, "dmanage_get_ip_address"}})
        for (const int code : {1, 2}) {
            fail(query, code);
            EXPECT_EQ(ask(0x00, sub_cmd), failure(code));
            EXPECT_THAT(logged(), SizeIs(code == 1 ? 0 : 1));
        }
}

}  // namespace

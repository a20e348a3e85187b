#include "lumo/plugin.h"

#include "platform/hal.h"
#include "tests/fixture.h"

namespace {

using Plugin = Loaded;

TEST_F(Plugin, Registers33CommandsInOrderAndStartsTwoScans)
{
    ASSERT_EQ(simulated.start(), 0);
    bytes codes;
    for (const command& entry : service.commands) {
        const uint32_t code = entry.main_cmd << 8 | entry.sub_cmd;
        codes = codes + bytes{static_cast<uint8_t>(entry.main_cmd), static_cast<uint8_t>(entry.sub_cmd)};
        EXPECT_EQ(entry.attr_a, code == 0x693 || code == 0x695 ? 1U : 0U) << code;
        EXPECT_EQ(entry.attr_b, code == 0x693 || code == 0x695 || code == 0x6b1 ? 0U : 0xFFU) << code;
    }
    EXPECT_EQ(hex(codes), "060b0080008300840085008600870088008906300692069306940695069606"
                          "8c068d068e068f06a006a206a306a406a606a506b506a706b606a106b006b206b106b3");
    EXPECT_THAT(logged(), Contains("info dmp_product_init: Dmp product init success.\n"));

    EXPECT_EQ(PLUGIN(dmp_product_uninit)(), 0);
    advance(43200);
    EXPECT_EQ(plugin_threads(), 2);
    service_running = false;
    advance(43200);
    EXPECT_EQ(plugin_threads(), 0);
}

TEST_F(Plugin, NeedsTheControlBlockAndItsHash)
{
    service.has_command_hash = false;
    EXPECT_EQ(simulated.start(), 6);
    service.has_control_block = false;
    EXPECT_EQ(simulated.start(), 6);
    EXPECT_THAT(logged(), ElementsAre("error dmp_product_init: Get SYSTEM_CB_T failed. (cb=0)\n",
                                      "error dmp_product_init: Get SYSTEM_CB_T failed. (cb=1)\n"));
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(Plugin, StopsAtTheFirstRefusedRegistration)
{
    fail("cmd_hash_insert", 41, 9);
    EXPECT_EQ(simulated.start(), 41);
    EXPECT_THAT(calls(), SizeIs(10));
    EXPECT_THAT(logged(), ElementsAre("error dev_mon_cmd_register: Insert cmd hash failed. (ret=41; cmd_num=9)\n",
                                      "error dmp_product_init: Device monitor command register failed. (ret=41)\n"));

    start_afresh();
    fail("dev_mon_register_device_info", 42, 6);
    EXPECT_EQ(simulated.start(), 42);
    EXPECT_THAT(calls(), SizeIs(33 + 7));
    EXPECT_EQ(logged().back(), "error dmp_product_init: Device info command register failed. (ret=42)\n");
    EXPECT_EQ(plugin_threads(), 0);
}

TEST_F(Plugin, StartsWithoutItsThreads)
{
    fail("pthread_create", EAGAIN);
    EXPECT_EQ(simulated.start(), 0);
    EXPECT_THAT(logged(), testing::IsSupersetOf(
                              {"error dmp_dev_scan_thread: Scan_thread create thread failed. 11\n",
                               "error dmp_dev_scan_zeph_thread: Scan_thread create thread failed. ret=[11]\n"}));
}

TEST_F(Plugin, OptionalPlatformFunctionsDefaultToNotSupported)
{
    EXPECT_THAT(
        (std::array{PLUGIN(dms_get_trel_info)(0, 0, 0, nullptr, nullptr), PLUGIN(dms_get_trel_item)(0, 0, nullptr),
                    PLUGIN(dms_parse_sdid)(0, nullptr), PLUGIN(dms_get_trel_ping_info)(0, 0, 0, nullptr, nullptr),
                    PLUGIN(SerdesQualityInfo)(0, 0, 0, nullptr, nullptr),
                    PLUGIN(dms_get_trel_node_status)(0, 0, 0, nullptr, nullptr),
                    PLUGIN(dms_set_trel_node_status)(0, 0, nullptr, 0)}),
        testing::Each(0xFFFE));
}

TEST_F(Plugin, EachRecordNamesItsSourceUnit)
{
    ASSERT_EQ(simulated.start(), 0);
    for (const char* function : {"realpath", "open", "ioctl"})
        fail(function, EIO);
    for (const uint32_t sub_cmd : {0x30, 0x96})
        ask(0x06, sub_cmd);
    ask(0x00, 0x80);
    ask(0x06, 0xb1, zeros(12));
    for (const uint32_t main_cmd : {0x8003, 0x8005}) {
        bytes buffer = zeros(280);
        call_item(dev_info_op::get, main_cmd, main_cmd == 0x8003 ? 2 : 0, buffer);
    }

    std::map<std::string, std::string> units;
    for (const log_record& entry : take_log())
        units[entry.function] = entry.unit;
    const std::pair<const char*, const char*> expected[] = {
        {"dmp_product_init", "dev_mon_board"},
        {"dmp_product_scan_proc", "dev_mon_board"},
        {"dmp_product_scan_zeph_proc", "dev_mon_board"},
        {"dev_mon_cmd_register", "dev_mon_cmd"},
        {"dev_info_cmd_register", "dev_info_cmd"},
        {"drv_get_vrd_temperature", "vrd_info"},
        {"drv_get_cdr_info", "cdr_info"},
        {"set_serdes_info_ioctl", "serdes_info"},
        {"dmanage_read_meminfo", "dev_info"},
        {"get_node_info", "dev_mon_ddr_meminfo"},
        {"dev_mon_get_cdr_info", "dev_mon_cmd_manager"},
        {"dev_mon_get_cert_info", "dev_mon_cert_manager"},
        {"dev_ca_get_cert_info", "cert_ca_ctrl"},
        {"dev_ta_export_cert", "cert_ta_ctrl"},
        {"dmanage_national_encrypt", "sm_warp_stub"},
    };
    for (const auto& [function, unit] : expected)
        EXPECT_EQ(units[function], unit) << function;
}

}  // namespace

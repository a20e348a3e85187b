#include "lumo/commands.h"
#include "lumo/plugin.h"
#include "lumo/result.h"
#include "support/log.h"

namespace {

constexpr char log_unit[] = "dev_mon_cmd";

// What the two attribute bytes mean is the service's business.
struct dev_mon_cmd_entry {
    uint8_t main_cmd;
    uint8_t sub_cmd;
    uint8_t attr_a;
    uint8_t attr_b;
    outband_handler* handler;
};

constexpr dev_mon_cmd_entry commands[] = {
    {0x06, 0x0B, 0x00, 0xFF, dev_mon_board_passthru_mcu},
    {0x00, 0x80, 0x00, 0xFF, dev_mon_get_vrd_temperature},
    {0x00, 0x83, 0x00, 0xFF, dev_mon_api_out_band_get_utilization_info},
    {0x00, 0x84, 0x00, 0xFF, dev_mon_api_out_band_get_frequency_info},
    {0x00, 0x85, 0x00, 0xFF, dev_mon_api_out_band_get_hbm_info},
    {0x00, 0x86, 0x00, 0xFF, dev_mon_api_out_band_get_mac_info},
    {0x00, 0x87, 0x00, 0xFF, dev_mon_api_out_band_get_gateway_info},
    {0x00, 0x88, 0x00, 0xFF, dev_mon_api_out_band_get_ip_info},
    {0x00, 0x89, 0x00, 0xFF, dev_mon_api_out_band_get_package_info},
    {0x06, 0x30, 0x00, 0xFF, dev_mon_get_cdr_info},
    {0x06, 0x92, 0x00, 0xFF, dev_mon_api_set_device_computing_power},
    {0x06, 0x93, 0x01, 0x00, dev_mon_api_set_user_config_product},
    {0x06, 0x94, 0x00, 0xFF, dev_mon_api_get_user_config_product},
    {0x06, 0x95, 0x01, 0x00, dev_mon_api_clear_user_config_product},
    {0x06, 0x96, 0x00, 0xFF, dev_mon_api_get_memory_information},
    {0x06, 0x8C, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_base_info},
    {0x06, 0x8D, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_threshold_info},
    {0x06, 0x8E, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_power_info},
    {0x06, 0x8F, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_mac_pkt_info},
    {0x06, 0xA0, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_linkdown_info},
    {0x06, 0xA2, 0x00, 0xFF, dev_mon_api_out_band_get_extend_power_info},
    {0x06, 0xA3, 0x00, 0xFF, dev_mon_api_out_band_get_port_statistic_info},
    {0x06, 0xA4, 0x00, 0xFF, dev_mon_api_out_band_optical_module_prbs},
    {0x06, 0xA6, 0x00, 0xFF, dev_mon_api_out_band_get_fmea_info},
    {0x06, 0xA5, 0x00, 0xFF, dev_mon_api_out_band_get_port_linkdown_info},
    {0x06, 0xB5, 0x00, 0xFF, dev_mon_api_out_band_get_zeph_info},
    {0x06, 0xA7, 0x00, 0xFF, dev_mon_api_out_band_get_xsfp_power_info_extra},
    {0x06, 0xB6, 0x00, 0xFF, dev_mon_api_get_custom_op_secverify_cert_show_info},
    {0x06, 0xA1, 0x00, 0xFF, dev_mon_api_get_hbm_manufacturer_id},
    {0x06, 0xB0, 0x00, 0xFF, dev_mon_api_get_rootkey_status},
    {0x06, 0xB2, 0x00, 0xFF, dev_mon_api_get_serdes_info},
    {0x06, 0xB1, 0x00, 0x00, dev_mon_api_set_serdes_info},
    {0x06, 0xB3, 0x00, 0xFF, dev_mon_api_get_mcu_board_id},
};

}  // namespace

int dev_mon_cmd_register(void* cmd_hash)
{
    int cmd_num = 0;
    for (const auto& [main_cmd, sub_cmd, attr_a, attr_b, handler] : commands) {
        if (const int ret = cmd_hash_insert(cmd_hash, main_cmd, sub_cmd, attr_a, attr_b, 0, handler))
            return LOG_FAILURE(ret, "Insert cmd hash failed. (ret=%d; cmd_num=%d)\n", ret, cmd_num);
        ++cmd_num;
    }
    LOG_INFO("Register device info command successfully.\n");
    return result::ok;
}

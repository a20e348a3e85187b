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
    {0x06, 0x30, 0x00, 0xFF, dev_mon_get_cdr_info},
    {0x06, 0x96, 0x00, 0xFF, dev_mon_api_get_memory_information},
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

#include "lumo/plugin.h"

#include "lumo/result.h"
#include "platform/service.h"
#include "support/log.h"

constexpr char log_unit[] = "dev_mon_board";

int dmp_product_init()
{
    const SYSTEM_CB_T* cb = get_sys_ctl_cb();
    if (!cb || !cb->cmd_hash)
        return LOG_FAILURE(result::no_control_block, "Get SYSTEM_CB_T failed. (cb=%d)\n", !cb);

    if (const int ret = dev_mon_cmd_register(cb->cmd_hash))
        return LOG_FAILURE(ret, "Device monitor command register failed. (ret=%d)\n", ret);

    LOG_INFO("Dmp product init success.\n");
    return result::ok;
}

int dmp_product_uninit()
{
    return result::ok;
}

#include "lumo/plugin.h"

#include "core/scans.h"
#include "lumo/mcu.h"
#include "lumo/result.h"
#include "platform/service.h"
#include "support/thread.h"

namespace {

constexpr char log_unit[] = "dev_mon_board";

void dmp_dev_scan_thread()
{
    start_detached_thread(dmp_product_scan_proc, ON_FAILURE("Scan_thread create thread failed. %d\n"));
}

void dmp_dev_scan_zeph_thread()
{
    start_detached_thread(dmp_product_scan_zeph_proc, ON_FAILURE("Scan_thread create thread failed. ret=[%d]\n"));
}

}  // namespace

int dmp_product_init()
{
    const SYSTEM_CB_T* cb = get_sys_ctl_cb();
    if (!cb || !cb->cmd_hash)
        return LOG_FAILURE(result::no_control_block, "Get SYSTEM_CB_T failed. (cb=%d)\n", !cb);

    if (const int ret = dev_mon_cmd_register(cb->cmd_hash))
        return LOG_FAILURE(ret, "Device monitor command register failed. (ret=%d)\n", ret);
    if (const int ret = dev_info_cmd_register())
        return LOG_FAILURE(ret, "Device info command register failed. (ret=%d)\n", ret);

    dev_get_mcu_board_id();  // if it fails, 06/b3 tries again
    dmp_dev_scan_thread();
    dmp_dev_scan_zeph_thread();

    LOG_INFO("Dmp product init success.\n");
    return result::ok;
}

int dmp_product_uninit()
{
    return result::ok;
}

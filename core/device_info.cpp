// The device-information items: their table, and the handlers that pass each on to whoever answers it.
#include "lumo/certificates.h"
#include "lumo/manager.h"
#include "lumo/plugin.h"
#include "lumo/result.h"
#include "platform/hal.h"
#include "support/log.h"

#include <span>

namespace {

constexpr char log_unit[] = "dev_info_cmd";
constexpr uint16_t certificate_item = 0x8003;

int dmanage_ioctl_device_info(uint32_t dev_id, uint32_t main_cmd, uint32_t sub_cmd, void* buf, uint32_t* size,
                              int request)
{
    if (!buf || !size)
        return LOG_FAILURE(result::invalid_param, "Input is null.\n");

    dev_info_ioctl_arg arg{.dev_id = dev_id, .main_cmd = main_cmd, .sub_cmd = sub_cmd, .buffer = buf, .size = size};
    if (const int ret = nimbra_manager_ioctl(request, &arg))
        return LOG_FAILURE(ret, "Get dev info ioctl error. (dev_id=%u; main_cmd=0x%04x; sub_cmd=0x%04x; ret=%d)\n",
                           dev_id, main_cmd, sub_cmd, ret);
    return result::ok;
}

int dmanage_get_device_info(uint32_t dev_id, uint32_t main_cmd, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    if (main_cmd == certificate_item)
        return dev_mon_get_cert_info(dev_id, sub_cmd, buf, size);
    return dmanage_ioctl_device_info(dev_id, main_cmd, sub_cmd, buf, size, manager_request::get_device_info);
}

int dmanage_set_device_info(uint32_t dev_id, uint32_t main_cmd, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    if (main_cmd == certificate_item)
        return size ? dev_mon_set_cert_info(dev_id, sub_cmd, buf, *size) : result::invalid_param;
    return dmanage_ioctl_device_info(dev_id, main_cmd, sub_cmd, buf, size, manager_request::set_device_info);
}

int dmanage_get_pcie_bandwidth_info(uint32_t dev_id, uint32_t, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    return DmsGetPcieBandWidthInfo(dev_id, sub_cmd, buf, size);
}

int dmanage_get_zeph_bandwidth_info(uint32_t dev_id, uint32_t, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    return DmsGetZephBandWidthInfo(dev_id, sub_cmd, buf, size);
}

int dev_info_cmd_register_v2(std::span<const dev_info_cmd_entry> entries)
{
    for (const dev_info_cmd_entry& entry : entries)
        if (const int ret = dev_mon_register_device_info(&entry))
            return LOG_FAILURE(ret, "Initialize device info command register failed. (ret=%d)\n", ret);
    return result::ok;
}

}  // namespace

int dev_info_cmd_register()
{
    using enum dev_info_op;
    dev_info_cmd_entry entries[] = {
        {0x8002, 0, 0x00, 0, get, {}, dmanage_get_device_info},
        {0x8002, 1, 0x00, 0, set, {}, dmanage_set_device_info},
        {0x8002, 2, 0x00, 0, set, {}, dmanage_set_device_info},
        {0x8002, 3, 0x00, 0, set, {}, dmanage_set_device_info},
        {certificate_item, 0, 0x00, 1, get, {}, dmanage_get_device_info},
        {certificate_item, 2, 0xFF, 0, get, {}, dmanage_get_device_info},
        {certificate_item, 2, 0x00, 1, set, {}, dmanage_set_device_info},
        {0x8005, 0, 0x00, 1, get, {}, dmanage_national_encrypt},
        {0x8005, 1, 0x00, 1, get, {}, dmanage_national_decrypt},
        {0x8006, 0, 0xFF, 0, get, {}, dmanage_get_pcie_bandwidth_info},
        {0x8007, 0, 0xFF, 0, get, {}, dmanage_get_zeph_bandwidth_info},
        {0x003D, 0, 0x00, 0, get, {}, dmanage_get_device_info},
        {0x003D, 0, 0x00, 0, set, {}, dmanage_set_device_info},
    };
    if (const int ret = dev_info_cmd_register_v2(entries))
        return ret;
    LOG_INFO("Register device info command successfully.\n");
    return result::ok;
}

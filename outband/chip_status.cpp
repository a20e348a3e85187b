// 00/83 to 00/85, 06/a1 and 06/b0: utilisation, frequency, HBM and root keys.
#include "lumo/manager.h"
#include "outband/exchange.h"

namespace {

int read_value(const exchange& ex, corvale_info_sel selector, uint32_t& value)
{
    return get_corvale_info(ex.dev_id(), ex.vfid(), selector, &value);
}

int wemb_out_band_get_utilization_info(requester to, uint32_t aicore, uint32_t ctrlcpu)
{
    constexpr uint32_t total = 8;  // what requesters expect, although only the low halves are sent
    return send_reply(to, total, {bytes_of(aicore).first(2), bytes_of(ctrlcpu).first(2)});
}

int wemb_out_band_get_hbm_info(requester to, uint32_t size, uint32_t usage)
{
    return send_reply(to, sizeof size + sizeof usage, {bytes_of(size), bytes_of(usage)});
}

int wemb_get_hbm_manufacturer_id(requester to, uint32_t manufacturer_id)
{
    return send_record(to, manufacturer_id);
}

int wemb_get_rootkey_status(requester to, uint32_t status)
{
    return send_record(to, status);
}

}  // namespace

void dev_mon_api_out_band_get_utilization_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks))
        return;

    uint32_t aicore = 0;
    if (const int ret = read_value(ex, corvale_info_sel::aicore_utilization, aicore)) {
        LOG_ERROR("Get aicore info failed. (device_id=%u; ret=%d)\n", ex.dev_id(), ret);
        return ex.fail(ret);
    }
    uint32_t ctrlcpu = 0;
    if (const int ret = read_value(ex, corvale_info_sel::ctrlcpu_utilization, ctrlcpu)) {
        LOG_ERROR("Get ctrlcpu info failed. (device_id=%u, ret=%d)\n", ex.dev_id(), ret);
        return ex.fail(ret);
    }
    ex.conclude(wemb_out_band_get_utilization_info(ex.sender(), aicore, ctrlcpu));
}

void dev_mon_api_out_band_get_frequency_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    uint32_t frequency = 0;
    if (ex.present(enclosed_checks) && ex.step(read_value(ex, corvale_info_sel::frequency, frequency),
                                               ON_FAILURE("Get corvale info failed. (ret=%d)\n")))
        ex.conclude(wemb_get_corvale_information(intf, msg, frequency));
}

void dev_mon_api_out_band_get_hbm_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    uint32_t size = 0;
    uint32_t usage = 0;
    if (ex.present(enclosed_checks) &&
        ex.step(read_value(ex, corvale_info_sel::hbm_size, size),
                ON_FAILURE("Get corvale size info failed. (ret=%d)\n")) &&
        ex.step(read_value(ex, corvale_info_sel::hbm_usage, usage),
                ON_FAILURE("Get corvale usage info failed. (ret=%d)\n")))
        ex.conclude(wemb_out_band_get_hbm_info(ex.sender(), size, usage));
}

void dev_mon_api_get_hbm_manufacturer_id(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(bare_checks))
        return;

    uint32_t manufacturer_id = 0;
    if (const int ret = DmsGetHbmManufacturerId(ex.dev_id(), &manufacturer_id)) {
        LOG_ERROR("Get hbm manufacturer_id failed. (ret=%d)\n", ret);
        return ex.fail(result::failed);
    }
    ex.conclude(wemb_get_hbm_manufacturer_id(ex.sender(), manufacturer_id));
}

void dev_mon_api_get_rootkey_status(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(bare_checks.with_request("(((void *)0) != req_msg)")))
        return;

    const auto key_type = ex.payload().read<uint32_t>();
    if (!key_type)
        return ex.fail(result::invalid_param);

    rootkey_status_arg arg{.dev_id = ex.dev_id(), .key_type = *key_type};
    if (const int ret = nimbra_manager_ioctl(manager_request::rootkey_status, &arg)) {
        LOG_ERROR("Nimbra manager ioctl failed. (dev_id=%u; ret=%d)\n", ex.dev_id(), ret);
        return ex.fail(result::access_failed);
    }
    if (const int ret = wemb_get_rootkey_status(ex.sender(), arg.status)) {
        LOG_ERROR("Send normal response failed. (dev_id=%u; ret=%d)\n", ex.dev_id(), ret);
        ex.fail(result::failed);
    }
}

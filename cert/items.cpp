// The certificate items of the device-information interface, and the expiry rule.
#include "cert/records.h"
#include "lumo/plugin.h"
#include "lumo/result.h"
#include "lumo/user_config.h"
#include "support/log.h"

#include <ctime>

namespace {

constexpr char log_unit[] = "dev_mon_cert_manager";
constexpr uint32_t signing_request_cmd = 0;
constexpr uint32_t tls_certificate_cmd = 2;
constexpr uint32_t only_device = 0;

// All in UTC, whatever the process's time zone.
int dev_mon_check_cert_expired(uint32_t dev_id, const cert_info* info, expiry* status)
{
    constexpr time_t seconds_per_day = 86400;

    uint8_t threshold_days = 0;
    uint32_t length = sizeof threshold_days;
    if (const int ret = devdrv_get_user_config_product(dev_id, cert_expired_threshold, &threshold_days, &length))
        return LOG_FAILURE(ret, "Get user config failed. (device_id=%u; ret=%d)\n", dev_id, ret);

    tm end{};
    if (!strptime(info->end_time, "%a %b%d%H:%M:%S%Y", &end))
        return LOG_FAILURE(result::failed, "String to time failed.\n");

    const time_t now = time(nullptr);
    tm now_fields{};
    if (!gmtime_r(&now, &now_fields))
        return LOG_FAILURE(result::failed, "Get time now failed.\n");
    char now_text[32];
    if (!asctime_r(&now_fields, now_text))
        return LOG_FAILURE(result::failed, "Get time current failed. (now=%lu)\n", now);

    const time_t remaining = timegm(&end) - now;
    if (remaining < 0) {
        LOG_WARNING("Cert has expired, please update in time. (time_now=\"%s\")", now_text);
        *status = expiry::expired;
    } else if (remaining <= threshold_days * seconds_per_day) {
        LOG_WARNING("Cert will expire soon, please update in time. (time_now=\"%s\")", now_text);
        *status = expiry::soon;
    } else {
        *status = expiry::valid;
    }
    return result::ok;
}

}  // namespace

int dev_mon_format_tls_cert_info(uint32_t dev_id, cert_info* buf)
{
    if (dev_id != only_device || !buf)
        return LOG_FAILURE(result::invalid_param, "Input param invalid. (dev_id=%u; buf=%p)\n", dev_id,
                           static_cast<void*>(buf));
    if (const int ret = dev_ca_get_cert_info(dev_id, cert_type::tls, buf))
        return LOG_FAILURE(ret, "Get cert info failed. (device_id=%u; ret=%d)\n", dev_id, ret);

    expiry status = expiry::unknown;
    if (const int ret = dev_mon_check_cert_expired(dev_id, buf, &status))
        LOG_WARNING("Can't check cert expire status. (ret=%d)\n", ret);
    buf->expire_status = status;
    return result::ok;
}

int dev_mon_get_cert_info(uint32_t dev_id, uint32_t cert_cmd, void* buf, uint32_t* size)
{
    if (dev_id != only_device || !buf || !size)
        return LOG_FAILURE(result::invalid_param, "Input param invalid. (dev_id=%u; buf=%d; buf_size=%d)\n", dev_id,
                           buf != nullptr, size != nullptr);
    if ((cert_cmd == signing_request_cmd && *size != sizeof(csr_info)) ||
        (cert_cmd == tls_certificate_cmd && *size != sizeof(cert_info)))
        return LOG_FAILURE(result::invalid_param, "Buf size invalid. (size=%u)\n", *size);

    int ret = result::not_supported;
    if (cert_cmd == signing_request_cmd)
        ret = dev_ca_get_csr_info(dev_id, cert_type::tls, static_cast<csr_info*>(buf));
    else if (cert_cmd == tls_certificate_cmd)
        ret = dev_mon_format_tls_cert_info(dev_id, static_cast<cert_info*>(buf));
    if (ret != 0)
        LOG_ERROR("Get cert info failed. (device_id=%u; cert_cmd=%d; ret=%d)\n", dev_id, cert_cmd, ret);
    return ret;
}

int dev_mon_set_cert_info(uint32_t dev_id, uint32_t cert_cmd, void* buf, uint32_t size)
{
    if (dev_id != only_device || !buf)
        return LOG_FAILURE(result::invalid_param, "Input param invalid. (dev_id=%u; buf=%d)\n", dev_id, buf != nullptr);

    int ret = result::not_supported;
    if (cert_cmd == tls_certificate_cmd) {
        auto* chain = static_cast<certs_chain*>(buf);
        const uint32_t count = declared_count(chain, size);
        if (size < chain_head_size || count > max_chain_certs)
            return LOG_FAILURE(result::invalid_param,
                               "Cert buf size or count invalid. (device_id=%u; buf_size=%u; count=%u)\n", dev_id, size,
                               count);
        if (size != chain_size(count))
            return LOG_FAILURE(result::invalid_param, "Cert buf size invalid. (device_id=%u; buf_size=%u; count=%u)\n",
                               dev_id, size, count);
        ret = dev_ca_store_certs_chain(dev_id, cert_type::tls, chain, size);
    }
    if (ret != 0)
        return LOG_FAILURE(ret, "Set cert info failed. (device_id=%u; cert_cmd=%d; ret=%d)\n", dev_id, cert_cmd, ret);

    refresh_tls_cert_state();
    return result::ok;
}

int dev_mon_get_custom_op_secverify_cert_show_info(const char* text, uint32_t text_len, void* out, uint32_t out_size)
{
    return get_custom_op_secverify_cert_show_info(text, text_len, out, out_size);
}

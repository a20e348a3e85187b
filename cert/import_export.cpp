// A chain's way into the trusted application, and its leaf's way back out as a summary.
#include "cert/chain_checks.h"
#include "cert/records.h"
#include "lumo/result.h"
#include "support/lock.h"
#include "support/log.h"

#include <cerrno>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";

// Makes the test for a stored device chain and the import one step. Taken before the session lock.
constinit pthread_mutex_t device_import_mutex = PTHREAD_MUTEX_INITIALIZER;

// Of the results of dev_ca_get_cert_info. Any other failure says nothing about what is stored.
bool means_no_usable_chain(int ret)
{
    return ret == result::absent || ret == result::invalid_param || ret == result::invalid_input ||
           ret == result::conversion_failed;
}

int check_and_import(uint32_t dev_id, cert_type type, const certs_chain* chain, uint32_t len,
                     call_site road = call_site::here())
{
    if (const int ret = dev_check_certs_chain(chain, len))
        return ret;

    const error_queue_guard errors;
    if (const int ret = tls_check_cert_valid(dev_id, type, chain)) {
        LOG_ERROR_AT(road, "Cert valid check failed. (dev_id=%u; ret=%d)\n", dev_id, ret);
        return ret;
    }
    if (const int ret = tls_check_cert_chain(chain)) {
        LOG_ERROR_AT(road, "Cert chain check failed. (ret=%d)\n", ret);
        return ret;
    }
    return dev_ta_import_cert(type, reinterpret_cast<const uint8_t*>(chain), len);
}

}  // namespace

int dev_ca_store_certs_chain(uint32_t dev_id, cert_type type, certs_chain* chain, uint32_t len)
{
    if (!is_known(type) || !chain)
        return LOG_FAILURE(result::invalid_param, "Get cert info param invalid. (type=%u)\n", number(type));
    if (type == cert_type::tls)
        return check_and_import(dev_id, type, chain, len);

    const locked lock{device_import_mutex};
    cert_info stored{};
    const int ret = dev_ca_get_cert_info(dev_id, type, &stored);
    if (ret == result::ok)
        return LOG_FAILURE(result::already_exists, "The device certificate already exists.\n");
    return means_no_usable_chain(ret) ? check_and_import(dev_id, type, chain, len) : ret;
}

int dev_ca_get_cert_info(uint32_t, cert_type type, cert_info* info)
{
    if (!is_known(type) || !info)
        return LOG_FAILURE(result::invalid_param, "Get cert info param invalid. (type=%u; info=%p)\n", number(type),
                           static_cast<void*>(info));

    const error_queue_guard errors;
    const openssl_ptr<certs_chain> chain{static_cast<certs_chain*>(OPENSSL_malloc(sizeof(certs_chain)))};
    if (!chain)
        return LOG_FAILURE(result::no_memory, "Malloc cert data failed.\n");

    uint32_t len = sizeof(certs_chain);
    if (const int ret = dev_ta_export_cert(type, reinterpret_cast<uint8_t*>(chain.get()), &len))
        return LOG_FAILURE(ret, "Read certs chain failed. (ret=%d)\n", ret);
    if (const int ret = dev_check_certs_chain(chain.get(), len))
        return LOG_FAILURE(ret, "Check certs chain failed. (ret=%d)\n", ret);

    // A want of memory must not pass for a damaged leaf, which would let the device chain be overwritten.
    errno = 0;
    const x509_ptr leaf = tls_load_cert(slot_text(chain.get(), 0));
    if (!leaf) {
        const int ret = errno == ENOMEM ? result::no_memory : result::invalid_input;
        return LOG_FAILURE(ret, "Cert load from certs chain failed. (ret=%d)\n", result::ok);
    }
    if (const int ret = format_cert_info(leaf.get(), info))
        return LOG_FAILURE(ret, "Format cert info failed. (ret=%d; type=%u)\n", ret, number(type));
    return result::ok;
}

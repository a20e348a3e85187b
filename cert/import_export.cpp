// A chain's way into the trusted application, and its leaf's way back out as a summary.
#include "cert/chain_checks.h"
#include "cert/records.h"
#include "cert/trusted_app.h"
#include "lumo/result.h"
#include "support/lock.h"
#include "support/log.h"

#include <cerrno>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";

// Makes the test for a stored device chain and the import one step. Taken before the session lock.
constinit pthread_mutex_t device_import_mutex = PTHREAD_MUTEX_INITIALIZER;

// The work of dev_ca_get_cert_info, which logs under that name.
chain_lookup summarise_stored_chain(cert_type type, cert_info* info)
{
    constexpr call_site road = call_site::here("dev_ca_get_cert_info");

    const error_queue_guard errors;
    const openssl_ptr<certs_chain> chain{static_cast<certs_chain*>(OPENSSL_malloc(sizeof(certs_chain)))};
    if (!chain) {
        LOG_ERROR_AT(road, "Malloc cert data failed.\n");
        return {result::no_memory};
    }

    uint32_t len = sizeof(certs_chain);
    if (const chain_lookup read = export_chain(type, reinterpret_cast<uint8_t*>(chain.get()), &len); read.ret != 0) {
        LOG_ERROR_AT(road, "Read certs chain failed. (ret=%d)\n", read.ret);
        return read;
    }
    if (const int ret = dev_check_certs_chain(chain.get(), len)) {
        LOG_ERROR_AT(road, "Check certs chain failed. (ret=%d)\n", ret);
        return {.ret = ret, .no_usable_chain = true};
    }

    // A want of memory must not pass for a damaged leaf, which would let the device chain be overwritten.
    errno = 0;
    const x509_ptr leaf = tls_load_cert(slot_text(chain.get(), 0));
    if (!leaf) {
        const bool damaged = errno != ENOMEM;
        LOG_ERROR_AT(road, "Cert load from certs chain failed. (ret=%d)\n", result::ok);
        return {.ret = damaged ? result::invalid_input : result::no_memory, .no_usable_chain = damaged};
    }
    if (const int ret = format_cert_info(leaf.get(), info)) {
        LOG_ERROR_AT(road, "Format cert info failed. (ret=%d; type=%u)\n", ret, number(type));
        return {.ret = ret, .no_usable_chain = ret == result::conversion_failed};  // else a copy failed
    }
    return {result::ok};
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
    const auto [ret, no_usable_chain] = summarise_stored_chain(type, &stored);
    if (ret == result::ok)
        return LOG_FAILURE(result::already_exists, "The device certificate already exists.\n");
    return no_usable_chain ? check_and_import(dev_id, type, chain, len) : ret;
}

int dev_ca_get_cert_info(uint32_t, cert_type type, cert_info* info)
{
    if (!is_known(type) || !info)
        return LOG_FAILURE(result::invalid_param, "Get cert info param invalid. (type=%u; info=%p)\n", number(type),
                           static_cast<void*>(info));
    return summarise_stored_chain(type, info).ret;
}

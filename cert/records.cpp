#include "cert/records.h"

#include "lumo/result.h"
#include "platform/hal.h"
#include "support/bytes.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";

// Without a callback, OpenSSL would ask on the service's terminal for the pass phrase of a block marked as encrypted.
int refuse_pass_phrase(char*, int, int, void*)
{
    return -1;
}

int format_time_show(const ASN1_TIME* time, char* out, uint32_t size)
{
    tm fields{};
    if (ASN1_TIME_to_tm(time, &fields) != 1)
        return LOG_FAILURE(result::conversion_failed, "ASN1 time to tm failed.\n");

    const time_t value = timegm(&fields);  // also works out the weekday
    char text[32] = {};
    if (!asctime_r(&fields, text))
        return LOG_FAILURE(result::conversion_failed, "Format show time failed. (tmp_time=%ld)\n", value);

    const size_t length = std::strlen(text);
    if (const int ret = memcpy_s(out, size, text, length + 1))
        return LOG_FAILURE(ret, "Memcpy for cert time failed. (ret=%d; len=%u; time_len=%lu)", ret, size, length);
    return result::ok;
}

int format_cert_info_time(X509* cert, cert_info* info)
{
    const ASN1_TIME* start = X509_getm_notBefore(cert);
    if (!start)
        return LOG_FAILURE(result::conversion_failed, "Get cert start time failed.\n");
    if (const int ret = format_time_show(start, info->start_time, sizeof info->start_time))
        return LOG_FAILURE(ret, "Format cert start time failed. (ret=%d)\n", ret);

    const ASN1_TIME* end = X509_getm_notAfter(cert);
    if (!end)
        return LOG_FAILURE(result::conversion_failed, "Get cert end time failed.\n");
    if (const int ret = format_time_show(end, info->end_time, sizeof info->end_time))
        return LOG_FAILURE(ret, "Format cert end time failed. (ret=%d)\n", ret);
    return result::ok;
}

}  // namespace

int dev_check_certs_chain(const certs_chain* chain, uint32_t len)
{
    const uint32_t count = declared_count(chain, len);
    if (count > max_chain_certs || len != chain_size(count))
        return LOG_FAILURE(result::invalid_param, "Read certs chain failed. (len=%u; count=%u)\n", len, count);

    for (uint32_t slot = 0; slot < count; ++slot)
        if (chain->data_len[slot] > cert_slot_size)
            return LOG_FAILURE(result::invalid_param, "Certs chain datalen invalid. (index=%u; len=%u)\n", slot,
                               chain->data_len[slot]);
    return result::ok;
}

std::string_view slot_text(const certs_chain* chain, uint32_t slot)
{
    if (slot >= chain->count)
        return "";
    return {chain->slots[slot], chain->data_len[slot]};
}

x509_ptr tls_load_cert(std::string_view text)
{
    const bio_ptr bio{BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))};
    if (!bio) {
        LOG_ERROR("BIO new memory buf for load cert fail.\n");
        errno = ENOMEM;
        return nullptr;
    }
    return x509_ptr{PEM_read_bio_X509(bio.get(), nullptr, refuse_pass_phrase, nullptr)};
}

int format_cert_info_name(X509* cert, cert_info* info)
{
    const X509_NAME* name = X509_get_subject_name(cert);
    if (!name)
        return LOG_FAILURE(result::conversion_failed, "Can't get cert subject name.\n");

    const auto fill = [name](int nid, auto& field) { X509_NAME_get_text_by_NID(name, nid, field, sizeof field); };
    fill(NID_commonName, info->common_name);
    fill(NID_countryName, info->subject.country);
    fill(NID_organizationName, info->subject.organization);
    fill(NID_stateOrProvinceName, info->subject.province);
    fill(NID_localityName, info->subject.city);
    fill(NID_organizationalUnitName, info->subject.department);
    return result::ok;
}

int format_cert_info(X509* cert, cert_info* info)
{
    if (const int ret = format_cert_info_time(cert, info))
        return ret;
    return format_cert_info_name(cert, info);
}

int format_soc_die_id(uint32_t dev_id, die_text& text)
{
    soc_die_id_info info{.dev_id = dev_id};
    if (const int ret = DmsGetSocDieId(&info))
        return LOG_FAILURE(ret, "Get device die id failed. (ret=%d)\n", ret);

    const uint32_t* die = info.die;
    if (const int ret = sprintf_s(text, sizeof text, "%08X%08X%08X%08X%08X", die[0], die[1], die[2], die[3], die[4]);
        ret <= 0)
        return LOG_FAILURE(result::no_value, "Device die id format failed. (ret=%d)\n", ret);
    return result::ok;
}

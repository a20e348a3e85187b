// PKCS #10 requests for the card's own keys. OpenSSL builds them; the trusted application, which has the key, signs.
#include "cert/records.h"
#include "lumo/result.h"
#include "support/bytes.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";

// RSASSA-PSS-params (RFC 4055) in DER: the way in which the trusted application signs.
constexpr uint8_t pss_parameters[] = {
    0x30, 0x30,                                                                                // SEQUENCE
    0xA0, 0x0D, 0x30, 0x0B, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01,  // hash: SHA-256
    0xA1, 0x1A, 0x30, 0x18, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x08,  // mask: MGF1
    0x30, 0x0B, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01,              // with SHA-256
    0xA2, 0x03, 0x02, 0x01, 0x20,                                                              // salt: 32 bytes
};

struct req_name_rule {
    const char* mark;
    char (subject_fields::*field)[16];
    uint32_t longest;
    uint32_t shortest;
};

constexpr req_name_rule req_name_rules[] = {
    {"C", &subject_fields::country, 2, 2},      {"O", &subject_fields::organization, 15, 1},
    {"ST", &subject_fields::province, 15, 1},   {"L", &subject_fields::city, 15, 1},
    {"OU", &subject_fields::department, 15, 1},
};

// Spelled out, since isalnum follows whatever locale the service has set.
int check_name_is_upper(std::string_view text)
{
    return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == text.npos ? result::ok : result::invalid_param;
}

int check_name_is_alnum(std::string_view text)
{
    return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") == text.npos
               ? result::ok
               : result::invalid_param;
}

int check_req_name_list(const subject_fields& subject)
{
    for (const req_name_rule& rule : req_name_rules) {
        const auto& field = subject.*rule.field;
        const auto length = static_cast<uint32_t>(strnlen(field, sizeof field));
        if (length > rule.longest || length < rule.shortest)
            return LOG_FAILURE(result::invalid_param, "Check req name len failed. (mark=\"%s\"; len=%u)\n", rule.mark,
                               length);
        if (const int ret = check_name_is_alnum({field, length}))
            return LOG_FAILURE(ret, "Check req name failed. (mark=\"%s\"; ret=%d)\n", rule.mark, ret);
    }
    if (const int ret = check_name_is_upper(subject.country))
        return LOG_FAILURE(ret, "Check req name failed. (mark=\"%s\"; ret=%d)\n", "C", ret);
    return result::ok;
}

bool append_entry(X509_NAME* name, const char* mark, const char* text)
{
    return X509_NAME_add_entry_by_txt(name, mark, MBSTRING_ASC, reinterpret_cast<const uint8_t*>(text), -1, -1, 0) != 0;
}

int format_req_name_list(uint32_t dev_id, const subject_fields& subject, X509_NAME* name)
{
    if (!append_entry(name, "C", subject.country))
        return LOG_FAILURE(result::no_value, "Added country name failed.\n");
    if (!append_entry(name, "O", subject.organization))
        return LOG_FAILURE(result::no_value, "Added organization name failed.\n");
    if (!append_entry(name, "ST", subject.province))
        return LOG_FAILURE(result::no_value, "Added province name failed.\n");
    if (!append_entry(name, "L", subject.city))
        return LOG_FAILURE(result::no_value, "Added city name failed.\n");
    if (!append_entry(name, "OU", subject.department))
        return LOG_FAILURE(result::no_value, "Added department name failed.\n");

    die_text die{};
    if (const int ret = format_soc_die_id(dev_id, die))
        return LOG_FAILURE(ret, "Device die id format failed. (ret=%d)\n", ret);
    if (!append_entry(name, "CN", die))
        return LOG_FAILURE(result::no_value, "Added commonName failed.\n");
    return result::ok;
}

int format_req_name(uint32_t dev_id, const subject_fields& subject, X509_REQ* req)
{
    if (X509_REQ_set_version(req, X509_REQ_VERSION_1) != 1)
        return LOG_FAILURE(result::failed, "Set version failed.\n");
    if (const int ret = check_req_name_list(subject))
        return LOG_FAILURE(ret, "Check req name list failed. (ret=%d)\n", ret);

    const name_ptr name{X509_NAME_new()};
    if (!name)
        return LOG_FAILURE(result::no_memory, "Malloc x509 name failed.\n");
    if (const int ret = format_req_name_list(dev_id, subject, name.get()))
        return LOG_FAILURE(ret, "Format req name list failed. (ret=%d)\n", ret);
    if (X509_REQ_set_subject_name(req, name.get()) != 1)
        return LOG_FAILURE(result::failed, "Set subject failed.\n");
    return result::ok;
}

request_ptr format_req(uint32_t dev_id, const subject_fields& subject, const uint8_t* der, uint32_t der_len)
{
    const key_ptr key{d2i_PublicKey(EVP_PKEY_RSA, nullptr, &der, der_len)};
    if (!key)
        return LOG_FAILURE(nullptr, "Format evp pub key failed.\n");
    request_ptr req{X509_REQ_new()};
    if (!req)
        return LOG_FAILURE(nullptr, "Malloc x509 req failed.\n");

    if (const int ret = format_req_name(dev_id, subject, req.get()))
        return LOG_FAILURE(nullptr, "Format req name failed. (ret=%d)\n", ret);
    if (X509_REQ_set_pubkey(req.get(), key.get()) != 1)
        return LOG_FAILURE(nullptr, "Set pubkey failed!\n");
    return req;
}

bool declare_pss(X509_ALGOR* algorithm)
{
    asn1_string_ptr parameters{ASN1_STRING_new()};
    if (!parameters || ASN1_STRING_set(parameters.get(), pss_parameters, sizeof pss_parameters) != 1 ||
        X509_ALGOR_set0(algorithm, OBJ_nid2obj(NID_rsassaPss), V_ASN1_SEQUENCE, parameters.get()) != 1)
        return false;
    std::ignore = parameters.release();  // the algorithm's now
    return true;
}

int signature_req(cert_type type, X509_REQ* req)
{
    constexpr uint32_t capacity = 1024;

    asn1_string_ptr signature{ASN1_BIT_STRING_new()};
    const algorithm_ptr algorithm{X509_ALGOR_new()};
    if (!signature || !algorithm)
        return LOG_FAILURE(result::no_memory, "Signature or palg is NULL.\n");
    if (!declare_pss(algorithm.get()) || X509_REQ_set1_signature_algo(req, algorithm.get()) != 1)
        return result::no_memory;

    uint8_t* encoded = nullptr;
    const int tbs_len = i2d_re_X509_REQ_tbs(req, &encoded);
    const wiped_ptr tbs{encoded, {static_cast<size_t>(std::max(tbs_len, 0))}};
    if (tbs_len <= 0 || !tbs)
        return LOG_FAILURE(result::no_memory, "X509 req tbs failed.\n");

    // Zeroed: all that the trusted application reports goes to the requester, whether it wrote that much or not.
    wiped_ptr buffer{static_cast<uint8_t*>(OPENSSL_zalloc(capacity)), {capacity}};
    if (!buffer)
        return LOG_FAILURE(result::no_memory, "Openssl malloc failed.\n");
    uint32_t length = capacity;
    int ret = dev_ta_sign_csr(type, tbs.get(), static_cast<uint32_t>(tbs_len), buffer.get(), &length);
    if (ret == 0 && (length == 0 || length > capacity))
        ret = result::unavailable;
    if (ret != 0)
        return LOG_FAILURE(ret, "TA sign csr failed. (ret=%d)\n", ret);

    ASN1_STRING_set0(signature.get(), buffer.release(), static_cast<int>(length));
    signature->flags = ASN1_STRING_FLAG_BITS_LEFT;  // no unused bits: or trailing zeros would be cut off
    X509_REQ_set0_signature(req, signature.release());
    return result::ok;
}

int format_csr_file(csr_info* csr, X509_REQ* req)
{
    const bio_ptr bio{BIO_new(BIO_s_mem())};
    if (!bio)
        return LOG_FAILURE(result::no_memory, "Signature req failed.\n");
    if (PEM_write_bio_X509_REQ(bio.get(), req) != 1)
        return LOG_FAILURE(result::absent, "PEM write req to bio failed.\n");

    if (BIO_ctrl_pending(bio.get()) <= sizeof csr->csr_data) {
        csr->csr_len = BIO_read(bio.get(), csr->csr_data, sizeof csr->csr_data);
        if (csr->csr_len > 0)
            return result::ok;
    }
    return LOG_FAILURE(result::conversion_failed, "PEM read csr from bio failed.\n");
}

}  // namespace

int dev_ca_get_csr_info(uint32_t dev_id, cert_type type, csr_info* csr)
{
    if (!csr || !is_known(type))
        return LOG_FAILURE(result::invalid_param, "Invalid cert type. (type=%u)\n", number(type));
    if (cert_info stored{}; type == cert_type::device && dev_ca_get_cert_info(dev_id, type, &stored) == 0)
        return LOG_FAILURE(result::already_exists, "The device certificate already exists.\n");

    uint8_t key[1024];
    uint32_t key_len = sizeof key;
    if (const int ret = dev_ta_get_pubkey(type, key, &key_len, 1))
        return LOG_FAILURE(ret, "Get cert pub key failed. (type=%u; ret=%d)\n", number(type), ret);

    const error_queue_guard errors;
    const request_ptr req = format_req(dev_id, csr->subject, key, key_len);
    if (!req)
        return LOG_FAILURE(result::unavailable, "Format req failed. (type=%u)\n", number(type));

    int ret = signature_req(type, req.get());
    if (ret == 0)
        ret = format_csr_file(csr, req.get());
    if (ret != 0)
        LOG_ERROR("Signature req failed. (type=%u; ret=%d)\n", number(type), ret);
    return ret;
}

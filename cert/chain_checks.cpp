#include "cert/chain_checks.h"

#include "cert/records.h"
#include "lumo/result.h"
#include "support/log.h"

#include <cstring>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";
constexpr int least_rsa_bits = 4096;

constexpr int weak_sig_nid_list[] = {NID_shaWithRSAEncryption, NID_sha1WithRSAEncryption, NID_rsaEncryption,
                                     NID_md2WithRSAEncryption, NID_md4WithRSAEncryption,  NID_md5WithRSAEncryption};

int tls_check_pub_key(X509* leaf, cert_type type)
{
    // What the SubjectPublicKeyInfo of an RSA-4096 key has in front of its RSAPublicKey.
    constexpr uint32_t wrapping = 24;

    const key_ptr key{X509_get_pubkey(leaf)};
    if (!key)
        return LOG_FAILURE(result::failed, "Can't get pubkey.\n");

    uint8_t trusted[1024];
    uint32_t trusted_len = sizeof trusted;
    if (const int ret = dev_ta_get_pubkey(type, trusted, &trusted_len, 0))
        return LOG_FAILURE(ret, "Get pubkey from ta failed. (ret=%d)\n", ret);

    const int encoded_len = i2d_PUBKEY(key.get(), nullptr);
    if (static_cast<uint32_t>(encoded_len) - wrapping != trusted_len)
        return LOG_FAILURE(result::foreign_certificate, "Pub key size different. (ta_pkey_len=%u; cert_pkey_len=%u)",
                           trusted_len, encoded_len);

    uint8_t encoded[wrapping + sizeof trusted];
    uint8_t* cursor = encoded;
    if (i2d_PUBKEY(key.get(), &cursor) != encoded_len)
        return LOG_FAILURE(result::failed, "Format rsa pubkey failed.\n");
    if (const int order = std::memcmp(trusted, encoded + wrapping, trusted_len))
        return LOG_FAILURE(result::foreign_certificate, "Check pubkey failed. (ret=%d)\n", order);
    return result::ok;
}

int tls_check_cert_ky_len(X509* cert)
{
    const key_ptr key{X509_get_pubkey(cert)};
    if (!key)
        return LOG_FAILURE(result::invalid_input, "Can not get cert pky.\n");
    if (const int type = EVP_PKEY_get_id(key.get()); type != EVP_PKEY_RSA)
        return LOG_FAILURE(result::invalid_input, "Err pky type %d", type);
    if (const int bits = EVP_PKEY_get_bits(key.get()); bits < least_rsa_bits)
        return LOG_FAILURE(result::invalid_input, "Err rsa bits. (bits=%d)\n", bits);
    return result::ok;
}

int tls_check_ca_cert(X509* cert, int clevel)
{
    int critical = 0;
    const constraints_ptr constraints{
        static_cast<BASIC_CONSTRAINTS*>(X509_get_ext_d2i(cert, NID_basic_constraints, &critical, nullptr))};
    if (!constraints)
        return LOG_FAILURE(result::invalid_input, "Get basic constraints failed. (clevel=%d)\n", clevel);
    if (!constraints->ca)
        return LOG_FAILURE(result::invalid_input, "Cert wrong basic constraints subject type. (clevel=%d; stype=%d)\n",
                           clevel, constraints->ca);

    // Without the extension every usage is allowed.
    if (const uint32_t usage = X509_get_key_usage(cert); (usage & KU_KEY_CERT_SIGN) == 0)
        return LOG_FAILURE(result::invalid_input,
                           "Cert external usage contains no cert signature. (clevel=%d; usage=%u)\n", clevel, usage);
    return result::ok;
}

int tls_check_all_certs(X509* cert, int clevel)
{
    const auto version = static_cast<int>(X509_get_version(cert));
    if (version < X509_VERSION_3)
        return LOG_FAILURE(result::invalid_input, "Cert version invalid. (version=%d)\n", version);
    LOG_INFO("Get cert version success. (version=%d)\n", version);

    const X509_ALGOR* algorithm = nullptr;
    X509_get0_signature(nullptr, &algorithm, cert);
    if (!algorithm)
        return LOG_FAILURE(result::invalid_input, "Sig alg is NULL. (clevel=%d)\n", clevel);
    if (tls_nid_check(clevel, OBJ_obj2nid(algorithm->algorithm)) != 0)
        return result::invalid_input;

    if (const int ret = tls_check_cert_ky_len(cert))
        return LOG_FAILURE(ret, "Check cert ky_len failed. (ret=%d; clevel=%d)\n", ret, clevel);
    if (const int ret = clevel > 0 ? tls_check_ca_cert(cert, clevel) : result::ok)
        return LOG_FAILURE(ret, "Check ca cert failed. (ret=%d; clevel=%d)\n", ret, clevel);
    return result::ok;
}

int tls_check_certs_in_chain(X509_STORE_CTX* context)
{
    const STACK_OF(X509)* verified = X509_STORE_CTX_get0_chain(context);
    if (!verified)
        return LOG_FAILURE(result::invalid_input, "X509 chain is NULL.\n");

    for (int clevel = 0; clevel < sk_X509_num(verified); ++clevel) {
        X509* cert = sk_X509_value(verified, clevel);
        if (!cert)
            return LOG_FAILURE(result::invalid_input, "Sk X509 value failed. (clevel=%d)\n", clevel);
        if (const int ret = tls_check_all_certs(cert, clevel))
            return LOG_FAILURE(ret, "Tls check all certs failed. (ret=%d; clevel=%d)\n", ret, clevel);
    }
    return result::ok;
}

int tls_verify_cert(X509_STORE_CTX* context)
{
    if (const int ret = X509_verify_cert(context); ret != 1) {
        const int reason = X509_STORE_CTX_get_error(context);  // never 0 after a failure
        return LOG_FAILURE(reason, "X509 verify cert failed. (ret=%d; reason=%d; err=\"%s\")\n", ret, reason,
                           X509_verify_cert_error_string(reason));
    }
    if (const int ret = tls_check_certs_in_chain(context))
        return LOG_FAILURE(result::failed, "Check cert in chain failed. (ret=%d)", ret);
    return result::ok;
}

// The CAs end at the first empty slot.
int tls_load_certs_for_check_chain(const certs_chain* chain, X509_STORE* store)
{
    for (uint32_t slot = 1; !slot_text(chain, slot).empty(); ++slot) {
        const x509_ptr ca = tls_load_cert(slot_text(chain, slot));
        if (!ca)
            return LOG_FAILURE(result::failed, "Load ca cert failed. (idx=%u; data_len=%u)\n", slot,
                               chain->data_len[slot]);
        if (const int ret = X509_STORE_add_cert(store, ca.get()); ret != 1)
            return LOG_FAILURE(result::failed, "X509 STORE add cert failed. (ret=%d; idx=%u)\n", ret, slot);
    }
    return result::ok;
}

int tls_init_ctx_cert_chain(const certs_chain* chain, X509_STORE* store, X509_STORE_CTX* context, X509* leaf)
{
    if (const int ret = tls_load_certs_for_check_chain(chain, store))
        return LOG_FAILURE(ret, "Tls load certs for check chain fail. (ret=%d)\n", ret);
    if (X509_STORE_CTX_init(context, store, leaf, nullptr) != 1)
        return LOG_FAILURE(result::failed, "X509 STORE CTX init failed.\n");
    return result::ok;
}

}  // namespace

int tls_nid_check(int clevel, int nid)
{
    for (const int weak : weak_sig_nid_list)
        if (nid == weak)
            return LOG_FAILURE(result::invalid_input, "Cert signature algo is not safe. (clevel=%d; nid=%d)\n", clevel,
                               nid);
    return result::ok;
}

int tls_check_cert_valid(uint32_t dev_id, cert_type type, const certs_chain* chain)
{
    const x509_ptr leaf = tls_load_cert(slot_text(chain, 0));
    if (!leaf)
        return LOG_FAILURE(result::invalid_input, "Tls load cert failed.\n");

    die_text die{};
    if (const int ret = format_soc_die_id(dev_id, die))
        return LOG_FAILURE(ret, "Device die id format failed. (ret=%d)\n", ret);
    cert_info names{};
    if (const int ret = format_cert_info_name(leaf.get(), &names))
        return LOG_FAILURE(ret, "Cert name info format failed. (ret=%d)\n", ret);
    if (const int order = std::strncmp(names.common_name, die, sizeof die))
        return LOG_FAILURE(result::foreign_certificate,
                           "Cert common name invalid. (ret=%d; name=\"%s\"; dev_name=\"%s\")\n", order,
                           names.common_name, die);

    if (const int ret = tls_check_pub_key(leaf.get(), type))
        return LOG_FAILURE(ret, "Cert pubkey check failed. (ret=%d)\n", ret);
    return result::ok;
}

int tls_check_cert_chain(const certs_chain* chain)
{
    const store_ptr store{X509_STORE_new()};
    if (!store)
        return LOG_FAILURE(result::no_memory, "Store ptr is NULL.\n");
    const store_context_ptr context{X509_STORE_CTX_new()};
    if (!context)
        return LOG_FAILURE(result::no_memory, "X509 STORE CTX new fail.\n");
    const x509_ptr leaf = tls_load_cert(slot_text(chain, 0));
    if (!leaf)
        return LOG_FAILURE(result::invalid_input, "Tls load cert for leaf cert failed. (cert_idx=%u)\n", 0U);

    if (const int ret = tls_init_ctx_cert_chain(chain, store.get(), context.get(), leaf.get()))
        return LOG_FAILURE(ret, "Init ctx cert chain failed. (ret=%d)\n", ret);
    if (const int ret = tls_verify_cert(context.get()))
        return LOG_FAILURE(ret, "Tls verify cert failed. (ret=%d)\n", ret);
    return result::ok;
}

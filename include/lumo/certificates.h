// The card's certificates. The records lie in requesters' buffers, at any alignment, and so are packed.
#pragma once

#include "platform/service.h"
#include "platform/tee_client.h"

// Selects a key pair and a chain in the trusted application.
enum class cert_type : uint32_t {
    tls = 0,     // may be replaced
    device = 1,  // is stored once
};

constexpr uint32_t max_chain_certs = 15;
constexpr uint32_t cert_slot_size = 2048;

// PEM texts: the leaf, then the CAs up to the root. Only the slots in use travel, so a record is mostly shorter.
struct [[gnu::packed]] certs_chain {
    uint32_t count;
    uint32_t data_len[max_chain_certs];
    char slots[max_chain_certs][cert_slot_size];
};
static_assert(sizeof(certs_chain) == 30784 && offsetof(certs_chain, slots) == 64);

struct subject_fields {
    char country[16];
    char province[16];
    char city[16];
    char organization[16];
    char department[16];
};

enum class expiry : uint32_t { valid = 0, soon = 1, expired = 2, unknown = 7 };

// The summary of a leaf. What it has nothing for keeps the caller's bytes.
struct [[gnu::packed]] cert_info {
    expiry expire_status;
    uint8_t reserved0[4];
    char start_time[32];  // as ctime prints it, in UTC
    char end_time[32];
    subject_fields subject;
    uint8_t reserved1[64];
    char common_name[64];
};
static_assert(sizeof(cert_info) == 280 && offsetof(cert_info, subject) == 72 &&
              offsetof(cert_info, common_name) == 216);

struct [[gnu::packed]] csr_info {
    subject_fields subject;  // set by the caller
    uint8_t reserved[68];
    int32_t csr_len;
    char csr_data[2048];  // PEM, not terminated
};
static_assert(sizeof(csr_info) == 2200 && offsetof(csr_info, csr_len) == 148);

struct cert_show_info {
    char issuer[64];
    char subject[64];
    char start_time[26];
    char end_time[26];
};
static_assert(sizeof(cert_show_info) == 180 && offsetof(cert_show_info, end_time) == 154);

extern "C" {

// The device-information items, which serve device 0's TLS certificate.
int dev_mon_get_cert_info(uint32_t dev_id, uint32_t cert_cmd, void* buf, uint32_t* size);
int dev_mon_set_cert_info(uint32_t dev_id, uint32_t cert_cmd, void* buf, uint32_t size);
int dev_mon_format_tls_cert_info(uint32_t dev_id, cert_info* buf);
dev_info_handler dmanage_national_encrypt;
dev_info_handler dmanage_national_decrypt;

// Fill `out` with the cert_show_info of up to four certificates found in a PEM text.
int dev_mon_get_custom_op_secverify_cert_show_info(const char* text, uint32_t text_len, void* out, uint32_t out_size);
int get_custom_op_secverify_cert_show_info(const char* text, uint32_t text_len, void* out, uint32_t out_size);

// Signing requests, checked import and the summary, for either type.
int dev_ca_get_csr_info(uint32_t dev_id, cert_type type, csr_info* csr);
int dev_ca_store_certs_chain(uint32_t dev_id, cert_type type, certs_chain* chain, uint32_t len);
int dev_ca_get_cert_info(uint32_t dev_id, cert_type type, cert_info* info);
int tls_nid_check(int clevel, int nid);

// The trusted application, one session for each call. A length pointer holds the capacity and, on success, the length.
int dev_ta_get_pubkey(cert_type type, uint8_t* out, uint32_t* len, uint8_t init);  // a DER RSAPublicKey
int dev_ta_sign_csr(cert_type type, const uint8_t* tbs, uint32_t tbs_len, uint8_t* sig, uint32_t* sig_len);
int dev_ta_import_cert(cert_type type, const uint8_t* chain, uint32_t len);
int dev_ta_export_cert(cert_type type, uint8_t* chain, uint32_t* len);

extern TEEC_Context g_context;
extern TEEC_Session g_session;
}

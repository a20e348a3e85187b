// Reading a chain record, and filling a summary from a certificate.
#pragma once

#include "cert/openssl.h"
#include "lumo/certificates.h"

#include <string_view>

inline bool is_known(cert_type type)
{
    return type == cert_type::tls || type == cert_type::device;
}

inline unsigned number(cert_type type)
{
    return static_cast<unsigned>(type);
}

constexpr uint32_t chain_head_size = offsetof(certs_chain, slots);

constexpr uint64_t chain_size(uint32_t count)
{
    return chain_head_size + uint64_t{count} * cert_slot_size;
}

// 0 for a record too short to have one.
inline uint32_t declared_count(const certs_chain* chain, uint32_t len)
{
    return len >= sizeof chain->count ? chain->count : 0;
}

int dev_check_certs_chain(const certs_chain* chain, uint32_t len);

// Of a record that has passed that check. A slot that is not in use is empty.
std::string_view slot_text(const certs_chain* chain, uint32_t slot);

// The first PEM certificate in the text, or none. errno is then ENOMEM if memory ran out.
x509_ptr tls_load_cert(std::string_view text);

int format_cert_info(X509* cert, cert_info* info);
int format_cert_info_name(X509* cert, cert_info* info);

using die_text = char[64];

// The card's die identifier, which is the common name of its certificates.
int format_soc_die_id(uint32_t dev_id, die_text& text);

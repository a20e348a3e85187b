// What a chain must prove before it is stored. Both take a record that has passed dev_check_certs_chain.
#pragma once

#include "lumo/certificates.h"

// The leaf is this card's: it names the die and holds the trusted application's key.
int tls_check_cert_valid(uint32_t dev_id, cert_type type, const certs_chain* chain);

// The leaf verifies up to a root that comes with it, and every certificate on the way is strong enough.
// OpenSSL's X509_V_ERR codes are passed on.
int tls_check_cert_chain(const certs_chain* chain);

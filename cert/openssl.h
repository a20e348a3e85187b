// Owners of OpenSSL's objects.
#pragma once

#include "support/owners.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

inline void free_openssl_memory(void* memory)
{
    OPENSSL_free(memory);
}

template <class T>
using openssl_ptr = std::unique_ptr<T, freed_by<free_openssl_memory>>;

struct wiped_and_freed {
    size_t size;

    void operator()(uint8_t* memory) const { OPENSSL_clear_free(memory, size); }
};
using wiped_ptr = std::unique_ptr<uint8_t, wiped_and_freed>;

using algorithm_ptr = std::unique_ptr<X509_ALGOR, freed_by<X509_ALGOR_free>>;
using asn1_string_ptr = std::unique_ptr<ASN1_STRING, freed_by<ASN1_STRING_free>>;
using bio_ptr = std::unique_ptr<BIO, freed_by<BIO_free>>;
using constraints_ptr = std::unique_ptr<BASIC_CONSTRAINTS, freed_by<BASIC_CONSTRAINTS_free>>;
using key_ptr = std::unique_ptr<EVP_PKEY, freed_by<EVP_PKEY_free>>;
using name_ptr = std::unique_ptr<X509_NAME, freed_by<X509_NAME_free>>;
using request_ptr = std::unique_ptr<X509_REQ, freed_by<X509_REQ_free>>;
using store_context_ptr = std::unique_ptr<X509_STORE_CTX, freed_by<X509_STORE_CTX_free>>;
using store_ptr = std::unique_ptr<X509_STORE, freed_by<X509_STORE_free>>;
using x509_ptr = std::unique_ptr<X509, freed_by<X509_free>>;

// The thread is the service's, whose own TLS calls would mistake errors of ours left in its queue for theirs.
class error_queue_guard : scoped {
public:
    error_queue_guard() { ERR_set_mark(); }
    ~error_queue_guard() { ERR_pop_to_mark(); }
};

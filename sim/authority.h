// A throw-away certificate authority, and the keys that the build makes for it and for the trusted application.
#pragma once

#include "sim/bytes.h"

#include <ctime>
#include <openssl/x509.h>

namespace sim {

constexpr time_t day = 86400;

// "tls" and "device" are the card's. "root" and "issuing" are RSA-4096 too, "small" is RSA-2048 and "curve" P-256.
EVP_PKEY* test_key(const std::string& name);
std::string test_key_path(const std::string& name);

using name_entries = std::vector<std::pair<std::string, std::string>>;

struct certificate_form {
    name_entries subject;
    std::string key;
    std::string constraints;  // an extension as OpenSSL's configuration words it, or empty for none
    std::string key_usage;
    time_t not_before = time(nullptr) - day;
    time_t not_after = time(nullptr) + 365 * day;
    const char* not_after_text = nullptr;  // written in its place, unchecked
    const char* digest = "SHA256";
    int version = 3;
};

std::string die_text();
certificate_form root_form();
certificate_form leaf_form(const std::string& key = "tls");

// These return PEM texts.
std::string issue(const certificate_form& form, const certificate_form& issuer);
std::string issue_for_request(const std::string& request, const certificate_form& issuer);  // empty if it is forged

bytes chain_record(const std::vector<std::string>& certificates);

// Each form is issued by the next, and the last by itself.
bytes issue_chain(const std::vector<certificate_form>& forms);

}  // namespace sim

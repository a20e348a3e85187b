/*
 * Makes PEM certificates with OpenSSL and packs them into the fixed-layout chain record. A
 * certificate_form describes one certificate; issue takes the subject and key from the form,
 * issue_for_request takes them from a signing request, and both end in sign. issue_chain pairs
 * each form with its issuer and hands the texts to chain_record. Keys are read from disk once and
 * shared by all callers. Leaf names come from the simulated die id, so that has to be set before
 * leaf_form is called.
 */
#include "sim/authority.h"

#include "sim/calls.h"
#include "sim/hal.h"

#include <map>
#include <memory>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace sim {
namespace {

// Takes ownership of a fresh object and ends the process if it is null, so callers go on without a
// check of their own.
template <class T>
std::unique_ptr<T, void (*)(T*)> owned(T* object, void (*free)(T*))
{
    require(object, "OpenSSL makes what the authority needs");
    return {object, free};
}

auto name_of(const name_entries& entries)
{
    auto name = owned(X509_NAME_new(), X509_NAME_free);
    // Position -1 with set 0 appends each entry as a component of its own, so the name keeps the
    // order of the list. The length is passed because the bytes have no terminator.
    for (const auto& [mark, value] : entries)
        require(X509_NAME_add_entry_by_txt(name.get(), mark.c_str(), MBSTRING_ASC, text(value).data(),
                                           static_cast<int>(value.size()), -1, 0),
                "a name entry is valid");
    return name;
}

std::string sign(const X509_NAME* subject, EVP_PKEY* key, const certificate_form& form, const certificate_form& issuer)
{
    const auto cert = owned(X509_new(), X509_free);
    // X.509 counts versions from zero, so version 3 is stored as 2.
    X509_set_version(cert.get(), form.version - 1);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_set_subject_name(cert.get(), subject);
    // OpenSSL copies the name, so the temporary may die at the end of this statement. The same
    // goes for the extensions below.
    X509_set_issuer_name(cert.get(), name_of(issuer.subject).get());
    ASN1_TIME_set(X509_getm_notBefore(cert.get()), form.not_before);
    ASN1_TIME_set(X509_getm_notAfter(cert.get()), form.not_after);
    // Replaces only the characters. The type stays the one chosen from not_after, which is UTCTime
    // for years up to 2049, so this can sign a date that OpenSSL would refuse to write.
    if (form.not_after_text)
        ASN1_STRING_set(X509_getm_notAfter(cert.get()), form.not_after_text, -1);
    X509_set_pubkey(cert.get(), key);
    for (const auto& [nid, value] :
         {std::pair{NID_basic_constraints, form.constraints}, {NID_key_usage, form.key_usage}})
        if (!value.empty())
            X509_add_ext(cert.get(),
                         owned(X509V3_EXT_conf_nid(nullptr, nullptr, nid, value.c_str()), X509_EXTENSION_free).get(),
                         -1);
    // Signing comes last because the signature covers all the fields set above. The result is the
    // signature's size, and 0 means failure.
    require(X509_sign(cert.get(), test_key(issuer.key), EVP_get_digestbyname(form.digest)) > 0, "the authority signs");

    const auto pem = owned(BIO_new(BIO_s_mem()), BIO_free_all);
    PEM_write_bio_X509(pem.get(), cert.get());
    char* start = nullptr;
    const size_t length = BIO_get_mem_data(pem.get(), &start);
    // The text lies in the BIO's own memory, so it is copied out here before pem is freed.
    return {start, length};
}

}  // namespace

std::string test_key_path(const std::string& name)
{
    return LUMO_KEY_DIRECTORY "/" + name + ".pem";
}

// The map keeps the key, so callers must not free it. A missing file ends the process, while a
// file that does not parse gives null and is tried again at the next call.
EVP_PKEY* test_key(const std::string& name)
{
    const card_lock lock;
    static auto& loaded = *new std::map<std::string, EVP_PKEY*>;  // never freed: OpenSSL may be gone first
    EVP_PKEY*& key = loaded[name];
    if (!key) {
        const auto file = owned(BIO_new_file(test_key_path(name).c_str(), "r"), BIO_free_all);
        key = PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr);
    }
    return key;
}

std::string die_text()
{
    std::string digits;
    // Each four-byte word is written with its last byte first: EF BE AD DE becomes "DEADBEEF". The
    // length of the id must be a multiple of four, as the loop reads up to at + 3.
    for (size_t at = 0; at < hal.die_id.size(); at += 4)
        for (const char digit : hex({hal.die_id[at + 3], hal.die_id[at + 2], hal.die_id[at + 1], hal.die_id[at]}))
            digits += static_cast<char>(std::toupper(digit));
    return digits;
}

certificate_form root_form()
{
    return {.subject = {{"CN", "Test Root"}}, .key = "root", .constraints = "CA:TRUE", .key_usage = "keyCertSign"};
}

certificate_form leaf_form(const std::string& key)
{
    return {.subject = {{"CN", die_text()}}, .key = key};
}

std::string issue(const certificate_form& form, const certificate_form& issuer)
{
    return sign(name_of(form.subject).get(), test_key(form.key), form, issuer);
}

std::string issue_for_request(const std::string& request, const certificate_form& issuer)
{
    const auto pem = owned(BIO_new_mem_buf(request.data(), static_cast<int>(request.size())), BIO_free_all);
    const auto parsed = owned(PEM_read_bio_X509_REQ(pem.get(), nullptr, nullptr, nullptr), X509_REQ_free);
    EVP_PKEY* key = X509_REQ_get0_pubkey(parsed.get());
    // The request must be signed with the very key it carries. Only a bad signature gives an empty
    // text; a request that does not parse ends the process in owned.
    if (X509_REQ_verify(parsed.get(), key) != 1)
        return "";
    return sign(X509_REQ_get_subject_name(parsed.get()), key, {}, issuer);
}

bytes chain_record(const std::vector<std::string>& certificates)
{
    // The head is 64 bytes, the count and then room for fifteen lengths. Two certificates have
    // their lengths at 4 and 8 and their texts at 64 and 2112, in a record of 4160 bytes. A text
    // over 2048 bytes ends the process.
    bytes record = le32(certificates.size()) + zeros(60);
    size_t length_at = 0;
    for (const std::string& pem : certificates)
        record = with(record, length_at += 4, le32(pem.size())) + text(pem, 2048);
    return record;
}

bytes issue_chain(const std::vector<certificate_form>& forms)
{
    std::vector<std::string> certificates;
    // With three forms, 0 is issued by 1, 1 by 2, and 2 by min(3, 2) = 2, itself. With none, the
    // loop does not run and the record is a head that counts zero.
    for (size_t level = 0; level < forms.size(); ++level)
        certificates.push_back(issue(forms[level], forms[std::min(level + 1, forms.size() - 1)]));
    return chain_record(certificates);
}

}  // namespace sim

// The display records of the certificates in a requester's PEM text. They are only read, not judged.
#include "cert/records.h"
#include "lumo/result.h"
#include "support/bytes.h"

#include <algorithm>

namespace {

constexpr char log_unit[] = "cert_ca_ctrl";
constexpr std::string_view block_marker = "-----BEGIN CERTIFICATE-----";
constexpr int most_records = 4;

// The fields come zeroed, and their last byte stays so.
bool print_time(BIO* bio, const ASN1_TIME* time, std::span<char> field)
{
    return ASN1_TIME_print(bio, time) == 1 && BIO_read(bio, field.data(), static_cast<int>(field.size() - 1)) > 0;
}

// Given a buffer, X509_NAME_oneline would drop each component that does not fit whole.
bool print_name(const X509_NAME* name, std::span<char> field)
{
    const openssl_ptr<char> line{X509_NAME_oneline(name, nullptr, 0)};
    if (line)
        std::memcpy(field.data(), line.get(), strnlen(line.get(), field.size() - 1));
    return line != nullptr;
}

int get_custom_op_secverify_cert_time(cert_show_info* record, const X509* cert)
{
    const bio_ptr bio{BIO_new(BIO_s_mem())};
    if (!bio)
        return LOG_FAILURE(result::buffer_failed, "Cannot create struct BIO. \n");

    if (!print_time(bio.get(), X509_get0_notBefore(cert), record->start_time))
        return LOG_FAILURE(result::failed, "Load start time for cert failed.\n");
    BIO_reset(bio.get());
    if (!print_time(bio.get(), X509_get0_notAfter(cert), record->end_time))
        return LOG_FAILURE(result::failed, "Load end time for cert failed.\n");
    return result::ok;
}

}  // namespace

int get_custom_op_secverify_cert_show_info(const char* text, uint32_t text_len, void* out, uint32_t out_size)
{
    const error_queue_guard errors;
    const std::string_view all{text, strnlen(text, text_len)};
    cert_show_info records[most_records] = {};

    size_t start = all.find(block_marker);
    for (int index = 0; index < most_records && start != all.npos; ++index) {
        const size_t next = all.find(block_marker, start + 1);
        const x509_ptr cert = tls_load_cert({text + start, text + std::min(next, all.size())});
        if (!cert)
            return LOG_FAILURE(result::invalid_input, "Load cert failed. (cert_idx=%d)\n", index);

        cert_show_info& record = records[index];
        if (const int ret = get_custom_op_secverify_cert_time(&record, cert.get()))
            return LOG_FAILURE(ret, "get custom_op_secverify_cert time fail! ret:%d", ret);
        if (!print_name(X509_get_issuer_name(cert.get()), record.issuer) ||
            !print_name(X509_get_subject_name(cert.get()), record.subject))
            return LOG_FAILURE(result::buffer_failed, "Print cert name failed. (cert_idx=%d)\n", index);
        start = next;
    }

    if (const int ret = memcpy_s(out, out_size, records, std::min<size_t>(out_size, sizeof records)))
        return LOG_FAILURE(ret, "memcpy_s fail! ret:%d", ret);
    return result::ok;
}

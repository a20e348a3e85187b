#include "bench/floors.h"

#include "cert/openssl.h"
#include "lumo/certificates.h"
#include "platform/bounded_c.h"
#include "platform/hal.h"
#include "platform/log.h"
#include "platform/reliability.h"

#include <benchmark/benchmark.h>
#include <cmath>

using sim::require;

namespace {

void send_and_release(reply_interface* intf, request_message* msg, const void* record, uint32_t size)
{
    const auto reply = allocate<outband_rsp_buf>();
    memset_s(reply.get(), sizeof *reply, 0, sizeof *reply);
    memmove_s(reply->data, sizeof reply->data, record, size);
    reply->head = {.echo = msg->req_msg->echo, .total = size, .length = size};
    rsp_mult_send(intf, msg, reply.get());
    free_msg_buff(&msg);
}

// A dump asks the log library before each of its lines, also when nobody wants them.
void skip_dump(int lines)
{
    while (lines-- > 0)
        CheckLogLevel(10, 0);
}

x509_ptr load(const void* pem, uint32_t size)
{
    const bio_ptr bio{BIO_new_mem_buf(pem, static_cast<int>(size))};
    return x509_ptr{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)};
}

TEEC_Parameter memory(void* buffer, size_t size)
{
    TEEC_Parameter parameter{};
    parameter.tmpref = {buffer, size};
    return parameter;
}

TEEC_Parameter value(uint32_t a)
{
    TEEC_Parameter parameter{};
    parameter.value = {a, 0};
    return parameter;
}

void in_session(std::initializer_list<std::pair<uint32_t, TEEC_Operation>> commands)
{
    constexpr TEEC_UUID uuid{0x527d5562, 0x0031, 0x4353, {0x8a, 0xa7, 0xf5, 0x2e, 0x40, 0x10, 0x6c, 0x91}};
    TEEC_Context context;
    TEEC_Session session;
    TEEC_Operation opening{1, 0x5500};
    uint32_t origin = 0;
    TEEC_InitializeContext(nullptr, &context);
    context.image_path = "/var/527d5562-0031-4353-8aa7-f52e40106c91.sec";
    TEEC_OpenSession(&context, &session, &uuid, 7, nullptr, &opening, &origin);
    for (auto [command, operation] : commands)
        TEEC_InvokeCommand(&session, command, &operation, &origin);
    TEEC_CloseSession(&session);
    TEEC_FinalizeContext(&context);
}

}  // namespace

void thresholds_floor(SYSTEM_CB_T*, reply_interface* intf, request_message* msg)
{
    uint32_t ready = 0;
    xsfp_additional_info source{};
    uint8_t record[80];
    xsfp_get_optical_ready_flag(0, 0, &ready);
    xsfp_get_additional_info(0, 0, &source);
    memset_s(record, sizeof record, 0xFF, sizeof record);
    send_and_release(intf, msg, record, sizeof record);
}

void port_statistics_floor(SYSTEM_CB_T*, reply_interface* intf, request_message* msg)
{
    yelk_cdr_snr_info cdr{};
    serdes_quality_info quality{};
    yelk_extra_stat_info extra;
    uint32_t sizes[] = {sizeof cdr, sizeof quality, sizeof extra};
    yelk_get_cdr_snr_info(0, nullptr, 0, &cdr, &sizes[0]);
    SerdesQualityInfo(0, 0, 0, &quality, &sizes[1]);
    yelk_get_extra_stat_info(0, nullptr, 0, &extra, &sizes[2]);
    for (int i = 0; i < port_lanes; ++i)
        benchmark::DoNotOptimize(std::log10(cdr.retimer.host_snr[i]) + std::log10(cdr.retimer.media_snr[i]));
    send_and_release(intf, msg, &quality, 168);
    skip_dump(21);
}

void interconnect_floor(SYSTEM_CB_T*, reply_interface* intf, request_message* msg)
{
    zeph_statistic_info statistic{};
    zeph_status_info status{};
    zeph_lane_info lanes{};
    serdes_quality_info quality{.macro_id = 1};
    uint32_t sizes[] = {sizeof statistic, sizeof status, sizeof lanes, sizeof quality};
    DmsGetZephInfo(0, 0, zeph_info_type::statistic, &statistic, &sizes[0]);
    DmsGetZephInfo(0, 0, zeph_info_type::status, &status, &sizes[1]);
    DmsGetZephInfo(0, 0, zeph_info_type::lanes, &lanes, &sizes[2]);
    SerdesQualityInfo(0, 0, 0, &quality, &sizes[3]);
    send_and_release(intf, msg, &statistic, 112);
    skip_dump(8);
}

void display_floor(SYSTEM_CB_T*, reply_interface* intf, request_message* msg)
{
    const auto* text = reinterpret_cast<const char*>(msg->req_msg + 1) + 8;
    const x509_ptr cert = load(text, msg->req_msg->length - 8);
    const bio_ptr bio{BIO_new(BIO_s_mem())};
    cert_show_info record{};
    ASN1_TIME_print(bio.get(), X509_get0_notBefore(cert.get()));
    BIO_read(bio.get(), record.start_time, 25);
    ASN1_TIME_print(bio.get(), X509_get0_notAfter(cert.get()));
    BIO_read(bio.get(), record.end_time, 25);
    X509_NAME_oneline(X509_get_issuer_name(cert.get()), record.issuer, 64);
    X509_NAME_oneline(X509_get_subject_name(cert.get()), record.subject, 64);
    send_and_release(intf, msg, &record, sizeof record);
}

// The leaf is loaded twice, as the two checks of an import each do.
int import_floor(uint32_t, uint32_t, uint32_t, void* buf, uint32_t* size)
{
    const auto* chain = static_cast<const certs_chain*>(buf);
    soc_die_id_info die{};
    uint8_t key[1024];
    DmsGetSocDieId(&die);
    in_session({{0x9006, {1, 0x0026, {memory(key, sizeof key)}}}});
    const x509_ptr bound = load(chain->slots[0], chain->data_len[0]);
    uint8_t* cursor = key;
    i2d_PUBKEY(X509_get0_pubkey(bound.get()), nullptr);
    i2d_PUBKEY(X509_get0_pubkey(bound.get()), &cursor);

    const store_ptr store{X509_STORE_new()};
    const store_context_ptr context{X509_STORE_CTX_new()};
    const x509_ptr leaf = load(chain->slots[0], chain->data_len[0]);
    X509_STORE_add_cert(store.get(), load(chain->slots[1], chain->data_len[1]).get());
    X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), nullptr);
    require(X509_verify_cert(context.get()) == 1, "the floor's chain verifies");
    in_session({{0x9007, {1, 0x0005, {memory(buf, *size)}}}});
    return 0;
}

int signing_request_floor(uint32_t, uint32_t, uint32_t, void* buf, uint32_t*)
{
    uint8_t der[9 + 1024] = {0x30, 0x82, 0x02, 0x0A, 0x02, 0x82, 0x02, 0x01, 0x00};
    in_session({{0x9005, {1, 0x0001, {value(128)}}}, {0x9006, {1, 0x0026, {memory(der + 9, 1024)}}}});
    std::memcpy(der + 521, "\x02\x03\x01\x00\x01", 5);
    const uint8_t* cursor = der;
    const key_ptr key{d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, 526)};

    const request_ptr req{X509_REQ_new()};
    soc_die_id_info die{};
    DmsGetSocDieId(&die);
    for (const char* mark : {"C", "O", "ST", "L", "OU", "CN"})
        X509_NAME_add_entry_by_txt(X509_REQ_get_subject_name(req.get()), mark, MBSTRING_ASC,
                                   static_cast<const uint8_t*>(buf), -1, -1, 0);
    require(X509_REQ_set_pubkey(req.get(), key.get()) == 1, "the floor's key decodes");

    const algorithm_ptr algorithm{X509_ALGOR_new()};
    X509_ALGOR_set0(algorithm.get(), OBJ_nid2obj(NID_rsassaPss), V_ASN1_UNDEF, nullptr);
    X509_REQ_set1_signature_algo(req.get(), algorithm.get());
    uint8_t* encoded = nullptr;
    const int tbs_size = i2d_re_X509_REQ_tbs(req.get(), &encoded);
    const openssl_ptr<uint8_t> tbs{encoded};
    uint8_t raw_signature[1024];
    in_session({{0x9008, {1, 0x0165, {memory(tbs.get(), tbs_size), memory(raw_signature, 1024), value(1)}}}});
    ASN1_BIT_STRING* signature = ASN1_BIT_STRING_new();
    ASN1_BIT_STRING_set(signature, raw_signature, 512);
    X509_REQ_set0_signature(req.get(), signature);

    const bio_ptr bio{BIO_new(BIO_s_mem())};
    PEM_write_bio_X509_REQ(bio.get(), req.get());
    return BIO_read(bio.get(), static_cast<csr_info*>(buf)->csr_data, 2048) > 0 ? 0 : 1;
}

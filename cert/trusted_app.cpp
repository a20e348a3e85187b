// The client of the trusted application that keeps the card's key pairs and chains.
#include "cert/trusted_app.h"

#include "lumo/result.h"
#include "support/bytes.h"
#include "support/lock.h"

#include <cerrno>

constinit TEEC_Context g_context{};
constinit TEEC_Session g_session{};

namespace {

constexpr char log_unit[] = "cert_ta_ctrl";

constexpr TEEC_UUID ta_uuid{0x527d5562, 0x0031, 0x4353, {0x8a, 0xa7, 0xf5, 0x2e, 0x40, 0x10, 0x6c, 0x91}};
constexpr char ta_image_path[] = "/var/527d5562-0031-4353-8aa7-f52e40106c91.sec";
constexpr uint32_t login_method = 7;
constexpr auto none_stored = static_cast<int>(TEEC_ERROR_BAD_STATE);  // as the answer to an export

struct ta_command {
    uint32_t for_device;
    uint32_t for_tls;
    uint32_t param_types;
};

constexpr ta_command key_init{0x9000, 0x9005, TEEC_PARAM_TYPES(TEEC_VALUE_INPUT)};
constexpr ta_command get_pub_key{0x9001, 0x9006, TEEC_PARAM_TYPES(TEEC_MEMREF_TEMP_OUTPUT, TEEC_VALUE_OUTPUT)};
constexpr ta_command import_cert{0x9002, 0x9007, TEEC_PARAM_TYPES(TEEC_MEMREF_TEMP_INPUT)};
constexpr ta_command sign_csr{0x9003, 0x9008,
                              TEEC_PARAM_TYPES(TEEC_MEMREF_TEMP_INPUT, TEEC_MEMREF_TEMP_OUTPUT, TEEC_VALUE_INPUT)};
constexpr ta_command export_cert{0x9004, 0x9101 /* not 0x9009 */, TEEC_PARAM_TYPES(TEEC_MEMREF_TEMP_OUTPUT)};

struct pub_key_answer {
    uint8_t board_n[512];  // the RSA modulus, most significant byte first
    uint8_t unread[512];
};

constinit pthread_mutex_t ta_session_mutex = PTHREAD_MUTEX_INITIALIZER;  // guards g_context and g_session

int teec_init()
{
    if (const auto ret = static_cast<int>(TEEC_InitializeContext(nullptr, &g_context)))
        return LOG_FAILURE(ret, "Teec initial context failed. (ret=%d)\n", ret);
    g_context.image_path = ta_image_path;

    TEEC_Operation operation{
        .started = 1,
        .paramTypes = TEEC_PARAM_TYPES(TEEC_NONE, TEEC_NONE, TEEC_MEMREF_TEMP_INPUT, TEEC_MEMREF_TEMP_INPUT)};
    uint32_t origin = 0;
    const auto ret = static_cast<int>(
        TEEC_OpenSession(&g_context, &g_session, &ta_uuid, login_method, nullptr, &operation, &origin));
    if (ret != 0) {
        LOG_ERROR("Open session failed. (result=%d; orgin=%u)\n", ret, origin);
        TEEC_FinalizeContext(&g_context);
    }
    return ret;
}

void teec_uninit()
{
    TEEC_CloseSession(&g_session);
    TEEC_FinalizeContext(&g_context);
}

// The one session that may be open. It holds the lock exactly as long as it is.
class ta_session : scoped {
public:
    explicit ta_session(call_site operation = call_site::here())
    {
        mutex_lock_checked(&ta_session_mutex);
        failure_ = teec_init();
        if (failure_ != 0) {
            mutex_unlock_checked(&ta_session_mutex);
            LOG_ERROR_AT(operation, "Failed to init teec. (ret=%d)\n", failure_);
        }
    }

    ~ta_session()
    {
        if (failure_ == 0) {
            teec_uninit();
            mutex_unlock_checked(&ta_session_mutex);
        }
    }

    int failure() const { return failure_; }

private:
    int failure_;
};

// One command, with its parameters.
struct invocation {
    TEEC_Operation operation{.started = 1};
    uint32_t origin = 0;

    // The interface has one pointer type for input and output.
    void set_memory(int index, const void* buffer, uint32_t size)
    {
        operation.params[index].tmpref = {const_cast<void*>(buffer), size};
    }
    void set_value(int index, uint32_t a) { operation.params[index].value = {a, 0}; }
    uint32_t size_of(int index) const { return static_cast<uint32_t>(operation.params[index].tmpref.size); }
    bool failed_on_the_way() const
    {
        return origin == TEEC_ORIGIN_API || origin == TEEC_ORIGIN_COMMS || origin == TEEC_ORIGIN_TEE;
    }

    int run(const ta_command& command, cert_type type)
    {
        operation.paramTypes = command.param_types;
        const uint32_t id = type == cert_type::device ? command.for_device : command.for_tls;
        return static_cast<int>(TEEC_InvokeCommand(&g_session, id, &operation, &origin));
    }
};

// Fails when the key pair exists already, which is fine.
void teec_key_init(cert_type type)
{
    invocation call;
    call.set_value(0, 128);
    if (const int ret = call.run(key_init, type))
        LOG_WARNING("Init pub key failed, maybe inited. (result=0x%x; origin=0x%x)", ret, call.origin);
}

int teec_get_pub_key(cert_type type, pub_key_answer* answer, uint32_t* len)
{
    invocation call;
    call.set_memory(0, answer, *len);
    if (const int ret = call.run(get_pub_key, type))
        return LOG_FAILURE(ret, "Invoke get pub key failed. (codes=0x%x; origin=0x%x)\n", ret, call.origin);
    *len = call.size_of(0);
    return result::ok;
}

int teec_sign_csr(cert_type type, const uint8_t* tbs, uint32_t tbs_len, uint8_t* sig, uint32_t* sig_len)
{
    invocation call;
    call.set_memory(0, tbs, tbs_len);
    call.set_memory(1, sig, *sig_len);
    call.set_value(2, 1);
    if (const int ret = call.run(sign_csr, type))
        return LOG_FAILURE(ret, "Invoke sign csr failed. (codes=0x%x; origin=0x%x)\n", ret, call.origin);
    *sig_len = call.size_of(1);
    return result::ok;
}

int teec_import_cert(cert_type type, const uint8_t* chain, uint32_t len)
{
    invocation call;
    call.set_memory(0, chain, len);
    if (const int ret = call.run(import_cert, type))
        return LOG_FAILURE(ret, "Invoke import certs failed. (codes=0x%x; origin=0x%x)\n", ret, call.origin);
    return result::ok;
}

chain_lookup teec_export_cert(cert_type type, uint8_t* chain, uint32_t* len)
{
    invocation call;
    call.set_memory(0, chain, *len);
    if (const int ret = call.run(export_cert, type)) {
        LOG_ERROR("Invoke export cert failed. (codes=0x%x; origin=0x%x)\n", ret, call.origin);
        return {.ret = ret, .no_usable_chain = ret == none_stored && !call.failed_on_the_way()};
    }
    *len = call.size_of(0);
    return {result::ok};
}

// Wraps the modulus as a DER RSAPublicKey. A capacity too small for all of it gets what a bounded copy would answer.
int format_pub_key(const pub_key_answer& key, uint8_t* out, uint32_t* len)
{
    constexpr uint8_t head[] = {0x30, 0x82, 0x02, 0x0A, 0x02, 0x82, 0x02, 0x01, 0x00};  // SEQUENCE { INTEGER
    constexpr uint8_t exponent[] = {0x02, 0x03, 0x01, 0x00, 0x01};                      // INTEGER 65537 }

    int ret = ERANGE;
    uint32_t written = 0;
    if (*len >= sizeof head + sizeof key.board_n + sizeof exponent) {
        ret = 0;
        for (const byte_view piece : {bytes_of(head), bytes_of(key.board_n), bytes_of(exponent)}) {
            ret |= memcpy_s(out + written, *len - written, piece.data(), piece.size());
            written += static_cast<uint32_t>(piece.size());
        }
    }
    if (ret != 0)
        return LOG_FAILURE(ret, "Format pub key failed. (ret=%d)\n", ret);
    *len = written;
    return result::ok;
}

}  // namespace

int dev_ta_get_pubkey(cert_type type, uint8_t* out, uint32_t* len, uint8_t init)
{
    const ta_session session;
    if (session.failure())
        return session.failure();
    if (init)
        teec_key_init(type);

    pub_key_answer answer{};
    uint32_t answer_len = sizeof answer;
    if (const int ret = teec_get_pub_key(type, &answer, &answer_len))
        return LOG_FAILURE(ret, "Failed to get pub key. (ret=%d)\n", ret);
    if (answer_len != sizeof answer)
        return LOG_FAILURE(result::unavailable, "Pub key length invalid. (len=%u)\n", answer_len);
    return format_pub_key(answer, out, len);
}

int dev_ta_sign_csr(cert_type type, const uint8_t* tbs, uint32_t tbs_len, uint8_t* sig, uint32_t* sig_len)
{
    const ta_session session;
    if (session.failure())
        return session.failure();
    if (const int ret = teec_sign_csr(type, tbs, tbs_len, sig, sig_len))
        return LOG_FAILURE(ret, "Failed to sign csr. (ret=%d)\n", ret);
    return result::ok;
}

int dev_ta_import_cert(cert_type type, const uint8_t* chain, uint32_t len)
{
    const ta_session session;
    if (session.failure())
        return session.failure();
    if (const int ret = teec_import_cert(type, chain, len))
        return LOG_FAILURE(ret, "Failed to import cert. (ret=%d)\n", ret);
    return result::ok;
}

chain_lookup export_chain(cert_type type, uint8_t* chain, uint32_t* len)
{
    constexpr call_site operation = call_site::here("dev_ta_export_cert");

    const ta_session session{operation};
    if (session.failure())
        return {session.failure()};

    chain_lookup read = teec_export_cert(type, chain, len);
    if (read.ret == none_stored) {
        LOG_ERROR_AT(operation, "The cert does not exist.\n");
        read.ret = result::absent;
    } else if (read.ret != 0) {
        LOG_ERROR_AT(operation, "Failed to export cert. (ret=%d)\n", read.ret);
    }
    return read;
}

int dev_ta_export_cert(cert_type type, uint8_t* chain, uint32_t* len)
{
    return export_chain(type, chain, len).ret;
}

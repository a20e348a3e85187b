/*
 * Plays the TEE for its client calls: each call checks its arguments against the one form it
 * accepts, then reads or changes the shared `tee` state. The flags in that state enforce the
 * order: initialise a context, open a session, invoke commands, close the session, finalise the
 * context. The calls that return a result hand their work to `serve`, while the two that return
 * nothing take the card's lock themselves. A command goes to `run_command`, which picks a key slot
 * and reaches the caller's buffers through `operation_view`.
 */
#include "sim/tee.h"

#include "platform/tee_client.h"
#include "sim/authority.h"
#include "sim/calls.h"

#include <openssl/core_names.h>
#include <openssl/rsa.h>
#include <utility>

using namespace sim;

namespace {

// The casts are explicit because these values exceed what an int holds: 0xFFFF0007 becomes -65529.
constexpr int error_bad_state = static_cast<int>(0xFFFF0007);
constexpr int error_busy = static_cast<int>(0xFFFF000D);
constexpr int error_short_buffer = static_cast<int>(0xFFFF0010);

// An operation, by the offsets of the standard's layout.
class operation_view {
public:
    explicit operation_view(void* operation) : start_{static_cast<uint8_t*>(operation)} {}

    void expect_types(uint32_t types) const
    {
        require(bytes_at(start_, 8) == le32(1, types), "an operation is started and has its command's types");
    }
    // Eight bytes of header come first, then 24 for each parameter, so parameter 2 starts at 8 +
    // 48 = 56.
    bytes parameter(size_t index) const { return bytes_at(start_ + 8 + 24 * index, 24); }
    bytes input(size_t index) const { return bytes_at(field<void*>(parameter(index), 0), capacity(index)); }

    // The size field holds the buffer's capacity on the way in and the data's length on the way
    // out, so the capacity must be tested before the field is overwritten. Data that does not fit
    // changes nothing. `reported_size` replaces only the number: the data is still copied in full.
    int output(size_t index, const bytes& data, std::optional<size_t> reported_size = {}) const
    {
        if (data.size() > capacity(index))
            return error_short_buffer;
        give(start_ + 8 + 24 * index + 8, le64(reported_size.value_or(data.size())));
        give(field<void*>(parameter(index), 0), data);
        return 0;
    }

private:
    size_t capacity(size_t index) const { return field<size_t>(parameter(index), 8); }

    uint8_t* start_;
};

bytes modulus_of(EVP_PKEY* key)
{
    // Starts null so that OpenSSL allocates the number, which this function then has to free.
    BIGNUM* modulus = nullptr;
    EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &modulus);
    bytes raw(512);
    // The bytes are big-endian with zeros in front. A modulus longer than 512 bytes makes the call
    // return -1.
    require(BN_bn2binpad(modulus, raw.data(), 512) == 512, "the key has 4096 bits");
    BN_free(modulus);
    return raw;
}

bytes pss_signature(EVP_PKEY* key, const bytes& message)
{
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    // Belongs to the digest context and goes with it, so it is not freed separately. It is filled
    // by the init call, which is why the padding is set between that call and the signing.
    EVP_PKEY_CTX* padding = nullptr;
    bytes signature(512);
    size_t size = signature.size();
    require(EVP_DigestSignInit(digest, &padding, EVP_sha256(), nullptr, key) == 1 &&
                EVP_PKEY_CTX_set_rsa_padding(padding, RSA_PKCS1_PSS_PADDING) == 1 &&
                EVP_PKEY_CTX_set_rsa_pss_saltlen(padding, 32) == 1 &&
                EVP_DigestSign(digest, signature.data(), &size, message.data(), message.size()) == 1,
            "the trusted application signs");
    EVP_MD_CTX_free(digest);
    return signature;
}

int run_command(uint32_t command, operation_view operation)
{
    // Commands up to 0x9004 work on the device slot and the rest on the TLS slot. 0x9101 therefore
    // shares the last branch with 0x9004 but returns the TLS chain.
    key_slot& slot = command <= 0x9004 ? tee.device : tee.tls;
    const char* key_name = &slot == &tee.device ? "device" : "tls";

    switch (command) {
    case 0x9000:
    case 0x9005:
        operation.expect_types(0x0001);
        require(operation.parameter(0) == le32(128) + zeros(20), "a key is made with the value 128");
        // The flag ends up true either way: the first call makes the key, a repeated one is
        // refused and the key stays.
        return std::exchange(slot.has_key, true) ? error_bad_state : 0;
    case 0x9001:
    case 0x9006:
        operation.expect_types(0x0026);
        if (!slot.has_key)
            return error_bad_state;
        // The modulus and the filler make 1024 bytes, so a smaller buffer gets the short-buffer
        // error.
        return operation.output(0, modulus_of(test_key(key_name)) + bytes(512, 0xEE), tee.public_key_size);
    case 0x9002:
    case 0x9007:
        operation.expect_types(0x0005);
        // Replaces an earlier chain, and needs no key in the slot.
        slot.chain = operation.input(0);
        return 0;
    case 0x9003:
    case 0x9008:
        operation.expect_types(0x0165);
        require(operation.parameter(2) == le32(1) + zeros(20), "a signature is asked for with the value 1");
        if (!slot.has_key)
            return error_bad_state;
        return operation.output(1, pss_signature(test_key(key_name), operation.input(0)), tee.signature_size);
    default:
        require(command == 0x9004 || command == 0x9101, "the trusted application knows the command");
        operation.expect_types(0x0006);
        // An empty chain that was stored still counts as one; only a slot that never received a
        // chain is in the bad state.
        return slot.chain ? operation.output(0, *slot.chain) : error_bad_state;
    }
}

}  // namespace

// The fill wipes whatever the context held, even when the call is then refused as busy. The image
// path that `TEEC_OpenSession` reads at offset 8 must therefore be written after this call.
TEEC_Result TEEC_InitializeContext(const char* name, TEEC_Context* context)
{
    require(!name, "the default TEE is asked for");
    return serve({}, [&] {
        std::memset(context, 0xEE, 88);
        return std::exchange(tee.context_live, true) ? error_busy : 0;
    });
}

TEEC_Result TEEC_OpenSession(TEEC_Context* context, TEEC_Session* session, const TEEC_UUID* destination,
                             uint32_t connection_method, const void* connection_data, TEEC_Operation* operation,
                             uint32_t* origin)
{
    // The identifier is compared as it lies in memory, with its first three fields little-endian:
    // 527d5562 in the path is 62557d52 here.
    require(hex(bytes_at(destination, 16)) == "62557d52310053438aa7f52e40106c91" &&
                field<const char*>(bytes_at(context, 88), 8) ==
                    std::string_view{"/var/527d5562-0031-4353-8aa7-f52e40106c91.sec"},
            "a session names the trusted application and its image");
    require(connection_method == 7 && !connection_data && bytes_at(operation, 120) == le32(1, 0x5500) + zeros(112),
            "a session is opened as the platform wants it");
    *origin = tee.origin;
    return serve({}, [&] {
        // Without a live context the exchange is not reached, so the session flag stays as it was.
        require(tee.context_live && !std::exchange(tee.session_open, true), "a session has a context to itself");
        std::memset(session, 0xEE, 48);
    });
}

TEEC_Result TEEC_InvokeCommand(TEEC_Session*, uint32_t command, TEEC_Operation* operation, uint32_t* origin)
{
    *origin = tee.origin;
    return serve({{command}}, [&] {
        require(tee.session_open, "a command has a session");
        return run_command(command, operation_view{operation});
    });
}

void TEEC_CloseSession(TEEC_Session*)
{
    note(__func__);
    const card_lock lock;
    require(std::exchange(tee.session_open, false), "only an open session is closed");
}

void TEEC_FinalizeContext(TEEC_Context*)
{
    note(__func__);
    const card_lock lock;
    // An open session stops the test before the exchange, so the context stays live until
    // `TEEC_CloseSession` has run.
    require(!tee.session_open && std::exchange(tee.context_live, false), "a live context outlasts its session");
}

/*
 * Exercises the layer that talks to the trusted application: reading public keys, and importing
 * and exporting chains as plain bytes. Each call opens its own context and session and closes them
 * again, so the tests compare the recorded calls as well as the results. Keys are checked against
 * the DER that OpenSSL produces for the same test key. Failures are injected at each stage to see
 * what is undone and logged.
 */
#include "tests/cert/fixture.h"

namespace {

using TrustedApp = Started;

// The size of `out` is the capacity offered, and `out` takes on the length that comes back. A
// failed call that changed the length would therefore show up as a buffer of another size.
int get_key(uint32_t type, bytes& out, uint8_t init)
{
    auto length = static_cast<uint32_t>(out.size());
    const int ret = PLUGIN(dev_ta_get_pubkey)(cert_type{type}, out.data(), &length, init);
    out.resize(length);
    return ret;
}

bytes public_key_der(const std::string& name)
{
    // The first call only measures. The second writes and moves the pointer it is given, hence the
    // separate cursor.
    bytes der(i2d_PublicKey(test_key(name), nullptr));
    uint8_t* cursor = der.data();
    i2d_PublicKey(test_key(name), &cursor);
    return der;
}

TEST_F(TrustedApp, MakesAKeyOnlyWhenAskedAndWrapsItAsDer)
{
    // Exactly the DER size of a 4096-bit key with a three-byte exponent: 4 for the sequence, 517
    // for the modulus and 5 for the exponent.
    bytes key(526);
    EXPECT_EQ(get_key(1, key, 0), static_cast<int>(0xFFFF0007));

    start_afresh();
    EXPECT_EQ(get_key(1, key, 1), 0);
    EXPECT_EQ(key, public_key_der("device"));
    EXPECT_EQ(calls(), (call_list{{"TEEC_InitializeContext"},
                                  {"TEEC_OpenSession"},
                                  {"TEEC_InvokeCommand", {0x9000}},
                                  {"TEEC_InvokeCommand", {0x9001}},
                                  {"TEEC_CloseSession"},
                                  {"TEEC_FinalizeContext"}}));

    // With a key already present the init command fails. That is only a warning, and the existing
    // key is read.
    tee.tls.has_key = true;
    key.resize(1024);
    EXPECT_EQ(get_key(2, key, 1), 0);  // any other type is the TLS one
    EXPECT_EQ(key, public_key_der("tls"));
    EXPECT_THAT(
        logged(),
        ElementsAre("warning teec_key_init: Init pub key failed, maybe inited. (result=0xffff0007; origin=0x4)"));
}

TEST_F(TrustedApp, WritesNothingIntoTooSmallABufferOrFromAShortAnswer)
{
    // The key needs 526 bytes, so even 525 must leave the buffer untouched.
    for (const size_t capacity : {0, 8, 9, 520, 525}) {
        bytes key(capacity, 0xAA);
        EXPECT_NE(get_key(0, key, 1), 0);
        EXPECT_EQ(key, bytes(capacity, 0xAA));
        EXPECT_THAT(logged(), Contains(StartsWith("error format_pub_key: Format pub key failed.")));
    }

    // Now the buffer is ample, but the answer is too short to hold a key.
    tee.public_key_size = 512;
    bytes key(1024, 0xAA);
    EXPECT_EQ(get_key(0, key, 0), 4);
    EXPECT_EQ(key, bytes(1024, 0xAA));
}

TEST_F(TrustedApp, KeepsAChainForEachType)
{
    for (const uint32_t type : {0, 1}) {
        bytes out(100);
        uint32_t length = out.size();
        EXPECT_EQ(PLUGIN(dev_ta_export_cert)(cert_type{type}, out.data(), &length), 38);
        EXPECT_EQ(length, 100U);
        // This layer does not look into the chain: 70 arbitrary bytes are stored and come back as
        // they were.
        EXPECT_EQ(PLUGIN(dev_ta_import_cert)(cert_type{type}, distinct(70).data(), 70), 0);
        EXPECT_EQ(PLUGIN(dev_ta_export_cert)(cert_type{type}, out.data(), &length), 0);
        EXPECT_EQ(slice(out, 0, length), distinct(70));
    }
    // Each type has its own commands: 0x9101 and 0x9007 export and import for TLS, 0x9004 and
    // 0x9002 for the device.
    EXPECT_THAT(tee_commands(), ElementsAre(0x9101, 0x9007, 0x9101, 0x9004, 0x9002, 0x9004));
}

TEST_F(TrustedApp, UndoesOnlyWhatItDidOfAFailedSession)
{
    const std::string init_failed = "error dev_ta_import_cert: Failed to init teec. (ret=5)\n";
    // The number of calls shows the undoing: a failed context needs none, a failed session only
    // finalizes the context (3 calls), and a failed command also closes the session (5 calls).
    const std::tuple<const char*, size_t, lines> cases[] = {
        {"TEEC_InitializeContext", 1, {"error teec_init: Teec initial context failed. (ret=5)\n", init_failed}},
        {"TEEC_OpenSession", 3, {"error teec_init: Open session failed. (result=5; orgin=4)\n", init_failed}},
        {"TEEC_InvokeCommand",
         5,
         {"error teec_import_cert: Invoke import certs failed. (codes=0x5; origin=0x4)\n",
          "error dev_ta_import_cert: Failed to import cert. (ret=5)\n"}},
    };
    for (const auto& [function, call_count, log] : cases) {
        start_afresh();
        fail(function, 5);
        EXPECT_EQ(PLUGIN(dev_ta_import_cert)(cert_type::tls, zeros(64).data(), 64), 5);
        EXPECT_THAT(calls(), SizeIs(call_count));
        EXPECT_EQ(logged(), log);
    }
}

}  // namespace

/*
 * Sends PEM text to the request 0x06/0xb6 and compares the reply with fixed-size records of
 * issuer, subject and validity. `certificate` makes the input and `shown` the record expected for
 * it, while `display` carries the text and the wanted reply size through the service. One test
 * calls the plug-in's function directly, to see its output buffer after a failure.
 */
#include "tests/cert/fixture.h"

#include <openssl/ui.h>

namespace {

using Display = Started;

const std::string marker = "-----BEGIN CERTIFICATE-----\n";

std::string certificate(const std::string& name)
{
    // The two times are the UTC seconds of the texts that `shown` expects, so they must change
    // together.
    return issue({.subject = {{"CN", name}}, .key = "curve", .not_before = 1'909'137'600, .not_after = 2'556'143'999},
                 {.subject = {{"C", "US"}, {"O", "Org"}}, .key = "curve"});
}

bytes shown(const std::string& subject)
{
    // One record takes 64 + 64 + 26 + 26 = 180 bytes, the unit behind the reply sizes in these
    // tests.
    return text("/C=US/O=Org", 64) + text(subject, 64) + text("Jul  1 12:00:00 2030 GMT", 26) +
           text("Dec 31 23:59:59 2050 GMT", 26);
}

answer display(uint32_t reply_size, const std::string& pem_text)
{
    return ask(0x06, 0xb6, display_payload(reply_size, pem_text));
}

TEST_F(Display, ShowsTheFirstFourAndAsManyBytesAsAsked)
{
    // The comment and the blank line are skipped. The fifth block is broken, yet does no harm
    // because reading stops after four.
    const std::string five = "# comment\n" + certificate("a") + certificate("b") + "\n" + certificate("c") +
                             certificate("d") + marker + "never read";
    // Four records fill 720 bytes and the zeros bring the reply to 4096. Smaller replies are its
    // first bytes, even if that cuts a record.
    const bytes all = shown("/CN=a") + shown("/CN=b") + shown("/CN=c") + shown("/CN=d") + zeros(3376);
    for (const uint32_t size : {1, 180, 720, 4096})
        EXPECT_EQ(display(size, five), record(slice(all, 0, size)));
    EXPECT_EQ(display(4097, five), failure(7));
    EXPECT_EQ(display(0, five), failure(ERANGE));
}

TEST_F(Display, CutsALongNameAt63Characters)
{
    // The field keeps one byte for the ending zero: "/CN=" and 59 letters make 63 characters.
    EXPECT_EQ(display(180, certificate(std::string(64, 'x'))), record(shown("/CN=" + std::string(59, 'x'))));
}

TEST_F(Display, TheTextEndsAtItsLengthOrItsFirstZero)
{
    const std::string one = certificate("a");
    EXPECT_EQ(display(360, one + '\0' + one), record(shown("/CN=a") + zeros(180)));
    // The zero comes after the opening marker, so a block has begun but its body is cut off. That
    // is an error, unlike text without a block.
    EXPECT_EQ(display(180, marker + '\0' + one.substr(marker.size())), failure(3));
    // Filler, newline and certificate add up to exactly 8192 bytes, the longest text accepted.
    EXPECT_EQ(display(180, std::string(8192 - one.size() - 1, 'x') + "\n" + one), record(shown("/CN=a")));
    // The length field says 0, so the certificate behind it is not read and the reply is all
    // zeros.
    EXPECT_EQ(ask(0x06, 0xb6, le32(180, 0) + text(one)), record(zeros(180)));
}

TEST_F(Display, ADamagedBlockFailsItAll)
{
    // The exclamation marks are not base64, so the second block cannot be decoded. The buffer must
    // stay untouched although the first block was good.
    const std::string pem_text = certificate("a") + certificate("b").replace(marker.size(), 4, "!!!!");
    bytes out = distinct(720);
    EXPECT_EQ(PLUGIN(get_custom_op_secverify_cert_show_info)(pem_text.data(), pem_text.size(), out.data(), 720), 3);
    EXPECT_EQ(out, distinct(720));
    EXPECT_THAT(logged(),
                ElementsAre("error get_custom_op_secverify_cert_show_info: Load cert failed. (cert_idx=1)\n"));
}

// Kept outside the test because the opener is a plain function pointer, and its lambda can capture
// nothing.
bool pass_phrase_asked = false;

TEST_F(Display, AnEncryptedBlockAsksNobodyForAPassPhrase)
{
    UI_METHOD* terminal = UI_create_method("watched");
    UI_method_set_opener(terminal, [](UI*) { return pass_phrase_asked = true, 0; });
    UI_set_default_method(terminal);

    // These headers mark the block as encrypted. By default OpenSSL would ask for the pass phrase
    // on the terminal, which in a service could wait forever.
    const std::string headers = "Proc-Type: 4,ENCRYPTED\nDEK-Info: AES-128-CBC,00112233445566778899AABBCCDDEEFF\n\n";
    EXPECT_EQ(display(180, certificate("a").insert(marker.size(), headers)), failure(3));
    EXPECT_FALSE(pass_phrase_asked);
    UI_destroy_method(terminal);
}

TEST_F(Display, RefusesLengthsThatDoNotAddUp)
{
    // The header takes 8 bytes, so 7 are too few. In the last case 8 + 0xFFFFFFF8 wraps to 0 in 32
    // bits, so a check of the sum alone could let it through.
    const std::pair<bytes, std::string> cases[] = {
        {zeros(3), "Check custom cert show info failed, req_msg error. (req_msg=0)"},
        {le32(8193), "outbuf_len is error. (size=8193)"},
        {le32(8192) + zeros(3), "Req_msg length is error. (length=7)"},
        {le32(180, 5) + zeros(4), "cert chain size is too large. (len=5)"},
        {le32(180, 8193) + zeros(8193), "cert chain size is too large. (len=8193)"},
        {le32(180, 0xFFFFFFF8), "cert chain size is too large. (len=4294967288)"},
    };
    for (const auto& [payload, complaint] : cases) {
        EXPECT_EQ(ask(0x06, 0xb6, payload), failure(8));
        EXPECT_THAT(logged(), ElementsAre("error check_custom_op_secverify_cert_show_info: " + complaint + "\n",
                                          HasSubstr("Check set user config para error.\n")));
    }
    // A failed copy and a failed allocation give the same code, even when the text is empty.
    for (const char* function : {"memmove_s", "calloc"}) {
        heal();
        fail(function, ENOMEM);
        EXPECT_EQ(display(180, ""), failure(58)) << function;
    }
}

}  // namespace

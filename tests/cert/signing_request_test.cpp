/*
 * Makes signing requests through the plugin and has the openssl tool judge them. The caller's
 * 2200-byte record carries five subject fields of 16 bytes each at the front (C, ST, L, O, OU);
 * the plugin adds the PEM length at offset 148 and the PEM text at 152. The tests follow a request
 * from subject to signature to issued certificate and back into the import. They also cover bad
 * subjects, odd signature sizes and the refusal once a device certificate is stored.
 */
#include "tests/cert/fixture.h"

namespace {

using SigningRequest = Started;

int request_tls(bytes& csr)
{
    return call_item(dev_info_op::get, 0x8003, 0, csr);
}

// Runs the tool in a directory of the card, and returns what it printed.
std::string openssl(const std::string& arguments)
{
    // Both output streams go to a file, so that a failing run can show the tool's own message in
    // the test result.
    const std::string command = "cd '" + host_path("/tmp").string() + "' && openssl " + arguments + " >output 2>&1";
    const int status = std::system(command.c_str());
    const bytes output = read_file(host_path("/tmp/output"));
    EXPECT_EQ(status, 0) << text_at(output, 0, output.size());
    return text_at(output, 0, output.size());
}

TEST_F(SigningRequest, IsVerifiedAndSignedByTheOpensslTool)
{
    // Everything behind the 80 subject bytes is a pattern, so the comparison below proves that
    // only the length and the PEM text are written.
    const bytes asked = with(distinct(2200), 0, slice(signing_request_record(), 0, 80));
    bytes csr = asked;
    ASSERT_EQ(request_tls(csr), 0);
    EXPECT_THAT(tee_commands(), ElementsAre(0x9005, 0x9006, 0x9008));
    const bytes pem = slice(csr, 152, field(csr, 148));
    EXPECT_EQ(csr, with(asked, 148, le32(pem.size()) + pem));

    write_file("/tmp/request.pem", pem);
    const std::string shown = openssl("req -in request.pem -verify -noout -text");
    // The salt of 0x20 is 32 bytes, the length of a SHA-256 digest. The line break after the
    // common name makes sure that nothing follows its 40 digits.
    for (const char* line :
         {"verify OK", "Version: 1", "Hash Algorithm: sha256", "mgf1 with sha256", "Salt Length: 0x20",
          "C = US, O = Org1, ST = Prov, L = City, OU = Dept1, CN = "
          "0012ABCD5E7700F1000000429C0FFEE02B6D1A08\n"})
        EXPECT_THAT(shown, HasSubstr(line));

    const std::string root = issue(root_form(), root_form());
    write_file("/tmp/root.pem", text(root));
    write_file("/tmp/extensions", text("basicConstraints=CA:FALSE"));
    openssl("x509 -req -in request.pem -CA root.pem -CAkey '" + test_key_path("root") +
            "' -days 30 -extfile extensions -out leaf.pem");
    const bytes leaf = read_file(host_path("/tmp/leaf.pem"));
    // The import closes the circle: a certificate issued from the request is accepted, leaf first
    // and root after it.
    EXPECT_EQ(import_tls(chain_record({text_at(leaf, 0, leaf.size()), root})), 0);
}

TEST_F(SigningRequest, TheSubjectObeysItsRules)
{
    // Offset, value, complaint. The country takes exactly two capitals; the others take 1 to 15
    // letters and digits. The 16 letters for OU fill the field and leave no room for a terminator.
    const std::tuple<size_t, std::string, std::string> cases[] = {
        {0, "us", "name failed. (mark=\"C\"; ret=8)"},
        {0, "U1", "name failed. (mark=\"C\"; ret=8)"},
        {0, "USA", "len failed. (mark=\"C\"; len=3)"},
        {0, "U", "len failed. (mark=\"C\"; len=1)"},
        {16, "Pr\xF6v", "name failed. (mark=\"ST\"; ret=8)"},
        {32, "New York", "name failed. (mark=\"L\"; ret=8)"},
        {48, "", "len failed. (mark=\"O\"; len=0)"},
        {64, "ABCDEFGHIJKLMNOP", "len failed. (mark=\"OU\"; len=16)"},
    };
    for (const auto& [offset, value, complaint] : cases) {
        const bytes asked = with(signing_request_record(), offset, text(value, 16));
        bytes csr = asked;
        EXPECT_EQ(request_tls(csr), 4) << value;
        EXPECT_EQ(csr, asked);
        EXPECT_THAT(logged(), Contains(HasSubstr(complaint)));
    }
    // A key was made along the way, although each of these requests was refused.
    EXPECT_TRUE(tee.tls.has_key);

    // The longest values allowed, built from the first and last character of each permitted range.
    // 16 + 4 * 16 + 2120 gives the 2200 bytes of a record.
    bytes longest = text("US", 16) + repeated(text("azAZ09azAZ09azA", 16), 4) + zeros(2120);
    EXPECT_EQ(request_tls(longest), 0);
}

TEST_F(SigningRequest, AnEmptyOrOversizedSignatureFailsAndIsNeverCut)
{
    // A signature of 1024 bytes is within the limit, but together with a 526-byte key it makes
    // 2068 base64 characters, more than the 2048 bytes behind offset 152. 1025 and 0 are refused
    // for the size itself.
    for (const auto& [reported, code] : {std::pair{1024, 29}, {1025, 4}, {0, 4}}) {
        tee.signature_size = reported;
        bytes csr = signing_request_record();
        EXPECT_EQ(request_tls(csr), code);
        EXPECT_EQ(csr, signing_request_record());
    }
}

TEST_F(SigningRequest, AnOverstatedSignatureCarriesNoStaleMemory)
{
    tee.signature_size = 600;  // 512 are written
    bytes csr = signing_request_record();
    ASSERT_EQ(request_tls(csr), 0);

    write_file("/tmp/request.pem", slice(csr, 152, field(csr, 148)));
    openssl("req -in request.pem -outform DER -out request.der");
    const bytes der = read_file(host_path("/tmp/request.der"));
    // The signature ends the DER encoding, so the 600 - 512 = 88 bytes that were reported but not
    // written are the last ones, and they must be zero.
    EXPECT_EQ(slice(der, der.size() - 88, 88), zeros(88));
}

TEST_F(SigningRequest, NoneIsMadeForAStoredDeviceCertificate)
{
    bytes csr = signing_request_record();
    const auto request = [&](uint32_t type) { return PLUGIN(dev_ca_get_csr_info)(1, cert_type{type}, as_record{csr}); };
    EXPECT_EQ(request(2), 8);
    ASSERT_EQ(request(1), 0);
    // The device request first exports the stored chain (0x9004) and goes on to the key only
    // because there is none.
    EXPECT_THAT(tee_commands(), ElementsAre(0x9004, 0x9000, 0x9001, 0x9003));
    EXPECT_EQ(calls("DmsGetSocDieId").at(0).record, le32(1) + zeros(48));

    const std::string leaf = issue_for_request(text_at(csr, 152, field(csr, 148)), root_form());
    ASSERT_EQ(import_as(1, chain_record({leaf, issue(root_form(), root_form())})), 0);
    forget_calls();
    // With the issued certificate stored, the same export ends the request before a key is
    // touched.
    EXPECT_EQ(request(1), 66);
    EXPECT_THAT(tee_commands(), ElementsAre(0x9004));
}

}  // namespace

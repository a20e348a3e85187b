/*
 * Imports TLS certificate chains and checks which are stored and which are refused. Most cases
 * start from the good forms in `three_levels`, spoil them, and pass the issued chain to
 * `expect_refused`, which wants a certain code and log text and no trace of the chain afterwards.
 * The later tests put chain records together by hand, or ask the plug-in about signature
 * algorithms directly.
 */
#include "tests/cert/fixture.h"

#include <openssl/err.h>

namespace {

using ChainChecks = WithKeys;

struct three_levels {
    certificate_form leaf = leaf_form();
    certificate_form issuing{.subject = {{"CN", "Issuing"}}, .key = "issuing", .constraints = "CA:TRUE"};
    certificate_form root = root_form();

    // The leaf goes first and the root last, which is the numbering of `clevel` in the log texts:
    // 0 is the leaf, 2 the root.
    bytes issued() const { return issue_chain({leaf, issuing, root}); }
};

void expect_refused(const bytes& chain, int code, const std::string& reason)
{
    SCOPED_TRACE(reason);
    start_afresh();
    EXPECT_EQ(import_tls(chain), code);
    EXPECT_THAT(logged(), Contains(HasSubstr(reason)));
    EXPECT_FALSE(tee.tls.chain);
    EXPECT_THAT(calls("refresh_tls_cert_state"), IsEmpty());
    // OpenSSL keeps its error queue per thread, so an entry left here could be mistaken for the
    // failure of a later, unrelated call.
    EXPECT_EQ(ERR_peek_error(), 0U);
}

TEST_F(ChainChecks, AGoodChainIsStoredWhole)
{
    const bytes chain = three_levels{}.issued();
    EXPECT_EQ(import_tls(chain), 0);
    EXPECT_EQ(tee.tls.chain, chain);
    // The public key is fetched with 0x9006 before 0x9007 stores the chain, so a leaf with the
    // wrong key can be refused while the slot is still untouched.
    EXPECT_THAT(tee_commands(), ElementsAre(0x9006, 0x9007));
    EXPECT_THAT(calls("refresh_tls_cert_state"), SizeIs(1));
}

TEST_F(ChainChecks, EachRuleRefusesItsChain)
{
    using chain = three_levels&;
    const std::tuple<void (*)(chain), int, const char*> cases[] = {
        {[](chain c) {
             // The device's name begins 0012ABCD5E7700F1, so the lower-case letters show that case
             // counts.
             c.leaf.subject = {{"CN", "0012abcd5e7700f1000000429c0ffee02b6d1a08"}};
         },
         86, "common name invalid"},
        {[](chain c) {
             // One character too many: starting with the right name is not enough.
             c.leaf.subject = {{"CN", die_text() + "0"}};
         },
         86, "common name invalid"},
        {[](chain c) {
             // Without a CN the name is read as empty, as the log text shows.
             c.leaf.subject = {{"O", die_text()}};
         },
         86, "name=\"\"; dev_name=\"0012ABCD5E7700F1"},
        {[](chain c) { c.leaf.key = "small"; }, 86, "Pub key size different. (ta_pkey_len=526; cert_pkey_len=294)"},
        {[](chain c) { c.leaf.key = "device"; }, 86, "Check pubkey failed."},
        {[](chain c) { c.leaf.not_after = time(nullptr) - 60; }, 10, "certificate has expired"},
        {[](chain c) { c.root.not_before = time(nullptr) + day; }, 9, "not yet valid"},
        {[](chain c) { c.leaf.version = 1; }, 7, "Cert version invalid. (version=0)"},
        {[](chain c) { c.leaf.version = 2; }, 7, "Cert version invalid. (version=1)"},
        {[](chain c) { c.leaf.digest = "MD5"; }, 7, "not safe. (clevel=0; nid=8)"},
        {[](chain c) { c.root.digest = "SHA1"; }, 7, "not safe. (clevel=2; nid=65)"},
        {[](chain c) { c.issuing.key = "small"; }, 7, "Err rsa bits. (bits=2048)"},
        {[](chain c) { c.root.key = "curve"; }, 7, "Err pky type 408"},
        {[](chain c) { c.root.constraints = ""; }, 7, "Get basic constraints failed. (clevel=2)"},
        {[](chain c) {
             c.root.constraints = "";
             // Levels 1 and 2 now both lack constraints, and the complaint names level 1: the
             // check climbs from the leaf.
             c.issuing = c.root;  // the root issues the leaf
         },
         7, "Get basic constraints failed. (clevel=1)"},
        {[](chain c) { c.root.constraints = "CA:FALSE"; }, 79, "invalid CA"},
        {[](chain c) { c.root.key_usage = "cRLSign"; }, 79, "invalid CA"},
    };
    for (const auto& [spoil, code, reason] : cases) {
        // New forms for each case, so that one case's damage does not carry over into the next.
        three_levels forms;
        spoil(forms);
        expect_refused(forms.issued(), code, reason);
    }
}

TEST_F(ChainChecks, TheChainMustReachItsOwnRoot)
{
    // Has the root's name but another key. The leaf finds it as its issuer by name, and only the
    // signature gives it away.
    certificate_form impostor = root_form();
    impostor.key = "issuing";
    const std::string leaf = issue(leaf_form(), root_form());
    const std::string root = issue(root_form(), root_form());

    expect_refused(chain_record({}), 3, "Tls load cert failed.");
    expect_refused(chain_record({leaf}), 20, "unable to get local issuer");
    // An empty entry hides what follows it: the result is the same as for the leaf alone.
    expect_refused(chain_record({leaf, "", root}), 20, "unable to get local issuer");
    expect_refused(chain_record({leaf, root, "rubbish"}), 7, "Load ca cert failed. (idx=2; data_len=7)");
    expect_refused(chain_record({leaf, issue(impostor, impostor)}), 7, "certificate signature failure");

    // Fifteen entries are accepted, with the root repeated fourteen times and the leaf padded by
    // newlines to 2048 characters.
    std::vector<std::string> fullest(15, root);
    fullest[0] = leaf + std::string(2048 - leaf.size(), '\n');
    EXPECT_EQ(import_tls(chain_record(fullest)), 0);
}

TEST_F(ChainChecks, SixSignatureAlgorithmsAreWeak)
{
    std::vector<int> weak;
    // Goes through the whole range and not just the known six, so an algorithm that is newly
    // refused also fails the test. The 8 and 65 found here are the MD5 and SHA1 cases above.
    for (int nid = 0; nid < 1300; ++nid)
        if (PLUGIN(tls_nid_check)(0, nid) == 3)
            weak.push_back(nid);
    EXPECT_THAT(weak, ElementsAre(6, 7, 8, 42, 65, 396));
}

}  // namespace

/*
 * Sends certificate chain records through import, export and summary, and checks both the result
 * code and how far each call got. Most tests either import a record or place it straight into the
 * simulated `tee`, then look at the recorded calls to see what reached the trusted application.
 * The device chain gets the most attention, because it can be written once only: the tests cover
 * what counts as a stored chain, what a failed look at it means, and what happens when several
 * imports race.
 */
#include "tests/cert/fixture.h"

#include <latch>
#include <thread>

namespace {

using ImportExport = WithKeys;

TEST_F(ImportExport, AMalformedRecordIsRefusedOnBothRoads)
{
    const bytes good = good_chain();
    // A record is a 64-byte head, holding a count and the certificate sizes, followed by 2048
    // bytes per certificate. The last entry claims 0x200000 certificates: times 2048 that is 2^32,
    // which wraps to 0 in 32 bits, so a careless size check would accept the 64 bytes given.
    for (const bytes& malformed :
         {bytes{1}, le32(0), zeros(63), zeros(65), good + zeros(1), with(good, 0, le32(1)), with(good, 4, le32(2049)),
          with(good, 8, le32(2049)), le32(16) + zeros(60), le32(0x200000) + zeros(60)}) {
        SCOPED_TRACE(malformed.size());
        start_afresh();
        EXPECT_EQ(import_tls(malformed), 8);
        EXPECT_EQ(import_as(0, malformed), 8);
        // The refusal has to come before the trusted application is contacted.
        EXPECT_THAT(calls(), IsEmpty());

        // The second road: the same record is already stored, and reading it back for the summary
        // must refuse it too.
        tee.tls.chain = malformed;
        bytes summary = zeros(280);
        EXPECT_EQ(call_item(dev_info_op::get, 0x8003, 2, summary), 8);
    }
    // The size fits the count here, so only the limit of 15 certificates can refuse it.
    EXPECT_EQ(import_as(0, le32(16) + zeros(60 + 16 * 2048)), 8);
}

TEST_F(ImportExport, OnlyTwoTypesAreKnown)
{
    bytes summary = zeros(280);
    EXPECT_EQ(import_as(2, good_chain()), 8);
    EXPECT_EQ(PLUGIN(dev_ca_store_certs_chain)(0, cert_type::tls, nullptr, 64), 8);
    EXPECT_EQ(PLUGIN(dev_ca_get_cert_info)(0, cert_type{2}, as_record{summary}), 8);
    EXPECT_EQ(PLUGIN(dev_ca_get_cert_info)(0, cert_type::tls, nullptr), 8);
}

TEST_F(ImportExport, TheDeviceChainIsStoredOnce)
{
    const bytes chain = good_chain("device");
    certificate_form undated = leaf_form("device");
    undated.not_after_text = "991399999999Z";
    EXPECT_EQ(import_as(1, good_chain("tls")), 86);
    // A stored chain blocks an import only if it can be used. Too short, empty, unparsable or with
    // an end date in month 13, it is replaced.
    for (const bytes& unusable : {zeros(10), chain_record({}), chain_record({"rubbish"}), issue_chain({undated})}) {
        tee.device.chain = unusable;
        EXPECT_EQ(import_as(1, chain), 0);
        EXPECT_EQ(tee.device.chain, chain);
    }

    forget_calls();
    EXPECT_EQ(import_as(1, chain), 66);
    // 0x9004 is the export of the device chain; no import command may follow it.
    EXPECT_THAT(tee_commands(), ElementsAre(0x9004));
}

TEST_F(ImportExport, APassingErrorDoesNotOpenTheDeviceChain)
{
    const bytes stored = chain_record({issue(leaf_form("device"), root_form())});
    const bytes other = good_chain("device");
    const auto expect_kept = [&](const char* step, int error, int result) {
        SCOPED_TRACE(testing::Message() << step << " fails with " << error << " from origin " << tee.origin);
        start_afresh();
        tee.device.chain = stored;
        fail(step, error);
        during_next_call("DmsGetSocDieId", heal);  // the error has passed if the import goes on
        EXPECT_EQ(import_as(1, other), result);
        EXPECT_TRUE(tee.device.chain == stored);
    };

    for (const char* step : {"TEEC_InitializeContext", "TEEC_OpenSession", "TEEC_InvokeCommand"})
        for (const int error : {5, 3, 8, 29, 38})  // all but 5 are also ours for an absent or unusable chain
            expect_kept(step, error, error);

    // The code for "none stored", but not as the trusted application's answer to the export.
    const auto bad_state = static_cast<int>(0xFFFF0007);
    expect_kept("TEEC_OpenSession", bad_state, bad_state);
    // Origin 4 is the trusted application itself. From the others the code says nothing about the
    // stored chain, so it must come back as 38 and not be taken for "none stored".
    for (const uint32_t origin : {1, 2, 3}) {
        tee.origin = origin;
        expect_kept("TEEC_InvokeCommand", bad_state, 38);
    }
}

TEST_F(ImportExport, OneOfManyDeviceImportsAtOnceSucceeds)
{
    // The longest chain takes the longest to check, which leaves the others the most time to slip in.
    std::vector<std::string> certificates(15, issue(root_form(), root_form()));
    certificates[0] = issue(leaf_form("device"), root_form());
    const bytes chain = chain_record(certificates);

    for (int round = 0; round < 10; ++round) {
        tee.device.chain.reset();
        std::vector<int> results(4);
        std::latch ready{4};
        std::vector<std::jthread> importers;
        for (int& result : results)
            importers.emplace_back([&] {
                ready.arrive_and_wait();
                result = import_as(1, chain);
            });
        // Clearing the vector joins the threads, so the results are complete before they are read.
        importers.clear();
        // Looking for a stored chain and writing the new one must be one step; otherwise two
        // importers could both see none and both return 0.
        EXPECT_THAT(results, testing::UnorderedElementsAre(0, 66, 66, 66));
    }
}

}  // namespace

// The first, then the second, then each further outside call of every request fails. Whatever memory is left behind
// shows when the process ends, and a lock left behind stops the request that follows.
#include "tests/cert/fixture.h"

#include <set>

namespace {

constexpr int shards = 8;  // a certificate operation makes thousands of allocations

class FailingPlatform : public WithKeys, public testing::WithParamInterface<int> {
protected:
    std::set<std::string> failed_functions;

    // Every test has a certificate operation, so every shard meets these. Without them it has shown nothing.
    void TearDown() override { EXPECT_THAT(failed_functions, Contains("OPENSSL_malloc")); }

    // `request` returns its result, and `judge` is given that and the name of the call that failed.
    template <class Request, class Judge>
    void sweep(Request request, int healthy_result, Judge judge)
    {
        ASSERT_EQ(request(), healthy_result);  // and whatever is set up on first use now is
        const size_t descriptors = open_descriptors();

        for (int n = 1 + GetParam(); !HasFailure(); n += shards) {
            start_afresh();
            fail_nth_call(n, ENOMEM);
            const int result = request();
            heal();
            const std::string failed = nth_call_failed();
            if (failed.empty())
                return;

            SCOPED_TRACE("call " + std::to_string(n) + ", " + failed + ", failed");
            failed_functions.insert(failed);
            judge(result, failed);
            EXPECT_EQ(open_descriptors(), descriptors);
            EXPECT_FALSE(tee.context_live);
            EXPECT_EQ(request(), healthy_result);
        }
    }
};

TEST_P(FailingPlatform, EveryCommandStillAnswersOnce)
{
    for (const sample_request& sample : sample_requests()) {
        SCOPED_TRACE(sample.code());
        const answer healthy = ask(sample.to.handler, sample.payload);
        answer got;
        sweep([&] { return (got = ask(sample.to.handler, sample.payload)).code; }, 0,
              [&](int code, const std::string& failed) {
                  const std::set<std::string> builder{"malloc", "memset_s", "memmove_s", "rsp_mult_send"};
                  EXPECT_EQ(got == no_answer, sample.code() == "06/a4" && builder.contains(failed));
                  if (code == 0 && got != no_answer && failed.ends_with("alloc")) {
                      EXPECT_EQ(got, healthy);
                  }
              });
    }
}

TEST_P(FailingPlatform, EveryItemStoresAllOrNothing)
{
    const bytes earlier_chain = chain_record({issue(leaf_form(), root_form())});
    for (const sample_item& sample : sample_items()) {
        SCOPED_TRACE(sample.purpose);
        bytes buffer;
        const auto request = [&] {
            tee.tls.chain = earlier_chain;
            return call_item(sample.op, sample.main_cmd, sample.sub_cmd, buffer = sample.buffer);
        };
        sweep(request, sample.result, [&](int result, const std::string&) {
            const bool imported = result == 0 && sample.main_cmd == 0x8003 && sample.op == dev_info_op::set;
            EXPECT_EQ(tee.tls.chain, imported ? sample.buffer : earlier_chain);
            if (result == 0 && sample.code() == "8003/0") {
                EXPECT_NE(issue_for_request(text_at(buffer, 152, field(buffer, 148)), root_form()), "");
            }
        });
    }
}

TEST_P(FailingPlatform, TheDeviceChainIsNeverOverwritten)
{
    const bytes stored = chain_record({issue(leaf_form("device"), root_form())});
    const bytes other = good_chain("device");
    tee.device.chain = stored;
    sweep([&] { return import_as(1, other); }, 66,
          [&](int result, const std::string&) {
              EXPECT_NE(result, 0);
              EXPECT_EQ(tee.device.chain, stored);
          });
}

INSTANTIATE_TEST_SUITE_P(, FailingPlatform, testing::Range(0, shards));

}  // namespace

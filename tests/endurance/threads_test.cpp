#include "sim/samples.h"
#include "tests/fixture.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <thread>

namespace {

using Threads = Started;

TEST_F(Threads, EightSendEverythingWhileTheScansAndTheTimerRun)
{
    const auto requests = sample_requests();
    const auto items = sample_items();
    hal.lanes[0][1][0].snr = 0;  // gives the link scan something to report

    const auto send_everything = [&](unsigned seed) {
        std::mt19937 random{seed};
        std::vector<size_t> order(3 * (requests.size() + items.size()));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);

        for (const size_t turn : order) {
            if (const size_t pick = turn / 3; pick < requests.size()) {
                const sample_request& sample = requests[pick];
                const answer got = ask(sample.to.handler, sample.payload, {.device = static_cast<uint32_t>(turn % 2)});
                EXPECT_TRUE(got != no_answer && got.code == 0) << sample.code();
            } else {
                sample_item item = items[pick - requests.size()];
                EXPECT_EQ(call_item(item.op, item.main_cmd, item.sub_cmd, item.buffer), item.result) << item.purpose;
            }
        }
    };

    std::atomic<int> busy = 8;
    std::vector<std::jthread> senders;
    for (unsigned seed = 0; seed < 8; ++seed)
        senders.emplace_back([&, seed] {
            send_everything(seed);
            --busy;
        });
    for (unsigned seconds = 0; busy > 0 || seconds < 43200; seconds += 60)
        advance(60);
    senders.clear();

    advance(60);
    EXPECT_EQ(plugin_threads(), 2);  // the timer has ended
    EXPECT_THAT(logged(), Contains("run test_time_count: auto close prbs"));
    EXPECT_THAT(ioctls(0x53D2), SizeIs(1));
    EXPECT_THAT(ioctls(0x53CB), Not(IsEmpty()));
}

}  // namespace

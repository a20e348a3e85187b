// The plug-in's threads in a service that handles signals.
#include "tests/fixture.h"

#include <csignal>

namespace {

std::vector<int> blocked_signals()
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    std::vector<int> blocked;
    for (int signal = 1; signal <= SIGRTMAX; ++signal)
        if (sigismember(&mask, signal) == 1)
            blocked.push_back(signal);
    return blocked;
}

struct timed_wait {
    const char* next_call;  // the platform function that follows it
    unsigned seconds;
};

class Signals : public Loaded, public testing::WithParamInterface<timed_wait> {};

TEST_P(Signals, ShortenNoWaitAndReachPlatformCallsAsTheServiceLeftThem)
{
    const auto [next_call, seconds] = GetParam();
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, SIGUSR2);
    pthread_sigmask(SIG_SETMASK, &own, nullptr);

    ASSERT_EQ(simulated.start(), 0);
    ask(0x06, 0xa4, bytes{1, 0} + le32(2) + bytes{0, 0});  // a PRBS test of two seconds
    std::vector<int> blocked_in_call;
    advance(seconds - 1);
    forget_calls();
    during_next_call(next_call, [&] { blocked_in_call = blocked_signals(); });

    for (const int signal : {SIGHUP, SIGUSR1, SIGALRM, SIGCHLD, SIGRTMIN})
        interrupt_sleeps(signal);
    EXPECT_THAT(calls(next_call), IsEmpty());
    advance(1);
    EXPECT_THAT(blocked_in_call, ElementsAre(SIGUSR2));
}

INSTANTIATE_TEST_SUITE_P(, Signals,
                         testing::Values(timed_wait{"xsfp_get_optical_module_op_result", 2},
                                         timed_wait{"SerdesQualityInfo", 5},
                                         timed_wait{"yelk_report_cert_time_out", 43200}));

}  // namespace

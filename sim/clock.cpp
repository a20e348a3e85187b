#include "sim/clock.h"

#include "sim/calls.h"
#include "sim/interpose.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace sim {
namespace {

struct sleeper {
    sigset_t blocked;
    bool interrupted;
};

struct clock_state {
    std::mutex mutex;
    std::condition_variable changed;
    std::multimap<uint64_t, sleeper> alarms;  // one for each sleeping thread
    uint64_t elapsed = 0;
    size_t threads = 0;

    bool wakes(const std::pair<const uint64_t, sleeper>& alarm) const
    {
        return alarm.first <= elapsed || alarm.second.interrupted;
    }
    bool settled() const
    {
        return alarms.size() == threads &&
               std::none_of(alarms.begin(), alarms.end(), [this](const auto& alarm) { return wakes(alarm); });
    }
};

// Never destroyed: a thread may still sleep on it when the process ends.
clock_state& state = *new clock_state;

std::atomic<time_t> calendar = time(nullptr);

void count_thread(bool begins)
{
    const std::lock_guard lock{state.mutex};
    state.threads = begins ? state.threads + 1 : state.threads - 1;
    state.changed.notify_all();
}

void* run_counted(void* body)
{
    reinterpret_cast<void* (*)(void*)>(body)(nullptr);
    count_thread(false);
    return nullptr;
}

}  // namespace

void advance(unsigned seconds)
{
    std::unique_lock lock{state.mutex};
    const uint64_t end = state.elapsed + seconds;
    for (;;) {
        state.changed.wait(lock, [] { return state.settled(); });
        if (state.elapsed == end)
            return;
        const uint64_t next = state.alarms.empty() ? end : std::min(end, state.alarms.begin()->first);
        calendar.fetch_add(static_cast<time_t>(next - state.elapsed), std::memory_order_relaxed);
        state.elapsed = next;
        state.changed.notify_all();
    }
}

void interrupt_sleeps(int signal)
{
    std::unique_lock lock{state.mutex};
    for (auto& [end, thread] : state.alarms)
        thread.interrupted = !sigismember(&thread.blocked, signal);
    state.changed.notify_all();
    state.changed.wait(lock, [] { return state.settled(); });
}

int plugin_threads()
{
    const std::lock_guard lock{state.mutex};
    return static_cast<int>(state.threads);
}

time_t now()
{
    return calendar.load(std::memory_order_relaxed);
}

void set_now(time_t time)
{
    calendar = time;
}

}  // namespace sim

using namespace sim;

unsigned sleep(unsigned seconds)
{
    if (!CALLED_BY_PLUGIN())
        return REAL(sleep)(seconds);

    sleeper thread{};
    pthread_sigmask(SIG_BLOCK, nullptr, &thread.blocked);

    std::unique_lock lock{state.mutex};
    const uint64_t end = state.elapsed + seconds;
    const auto alarm = state.alarms.emplace(end, thread);
    state.changed.notify_all();
    state.changed.wait(lock, [&] { return state.wakes(*alarm); });
    state.alarms.erase(alarm);
    return end > state.elapsed ? end - state.elapsed - 1 : 0;  // the second that has begun does not count
}

time_t time(time_t* out) noexcept
{
    if (!CALLED_BY_PLUGIN())
        return REAL(time)(out);
    return out ? *out = now() : now();
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*body)(void*), void* arg) noexcept
{
    if (!CALLED_BY_PLUGIN())
        return REAL(pthread_create)(thread, attributes, body, arg);

    int detach_state = 0;
    size_t stack_size = 0;
    pthread_attr_getdetachstate(attributes, &detach_state);
    pthread_attr_getstacksize(attributes, &stack_size);
    require(detach_state == PTHREAD_CREATE_DETACHED && stack_size == 131072 && !arg,
            "a thread is detached, with 128 KiB of stack and no argument");
    if (const int error = injected_fault("pthread_create"))
        return error;

    count_thread(true);
    const int error = REAL(pthread_create)(thread, attributes, run_counted, reinterpret_cast<void*>(body));
    require(error == 0, "this machine can start a thread");
    return 0;
}

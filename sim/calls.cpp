/*
 * Keeps a journal of the calls made to the simulated card and makes chosen ones fail. A simulated
 * function asks injected_fault whether to fail, logs itself with note, and hands its result out
 * through give, which can garble it. The journal, faults, actions and noise are shared by all
 * threads under card_lock; the count for fail_nth_call belongs to one thread. Bare mode switches
 * off journal, faults and locking.
 */
#include "sim/calls.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

// TSan's, and absent without it.
extern "C" {
[[gnu::weak]] void AnnotateIgnoreSyncBegin(const char*, int);
[[gnu::weak]] void AnnotateIgnoreSyncEnd(const char*, int);
[[gnu::weak]] void AnnotateIgnoreWritesBegin(const char*, int);
[[gnu::weak]] void AnnotateIgnoreWritesEnd(const char*, int);
}

namespace sim {
namespace {

struct fault {
    int code;
    int successes_left;
};

std::mutex card_mutex;
// Lets a thread that holds the lock take it again: only the outermost card_lock touches the mutex.
// It also marks work done inside the card.
thread_local int lock_depth = 0;

bool bare = false;
std::vector<call> journal;
std::map<std::string, fault, std::less<>> faults;
std::map<std::string, std::function<void()>, std::less<>> actions;
bytes noise;  // next byte last

thread_local fault nth_fault{};
thread_local const char* nth_name = "";

// The action is taken out under the lock but run by the caller after its release. It is cleared
// first, so it runs once even if it calls the same function again.
std::function<void()> take_action(std::string_view name)
{
    const card_lock lock;
    const auto found = actions.find(name);
    return found == actions.end() ? nullptr : std::exchange(found->second, nullptr);
}

}  // namespace

card_lock::card_lock()
{
    if (lock_depth++ > 0 || bare)
        return;
    // The weak functions are null without TSan. They come before the lock because TSan would
    // otherwise see the mutex as ordering the calling threads, and could miss races between them.
    if (AnnotateIgnoreSyncBegin) {
        AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    }
    card_mutex.lock();
}

card_lock::~card_lock()
{
    if (--lock_depth > 0 || bare)
        return;
    card_mutex.unlock();
    if (AnnotateIgnoreSyncEnd) {
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
    }
}

std::vector<call> calls(std::string_view name)
{
    const card_lock lock;
    std::vector<call> found;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                 [&](const call& made) { return name.empty() || made.name == name; });
    return found;
}

void forget_calls()
{
    const card_lock lock;
    journal.clear();
}

void fail(const std::string& name, int code, int after)
{
    const card_lock lock;
    // With after = 2, two calls succeed, and the third and all later ones fail until heal or a new
    // fail for that name.
    faults[name] = {code, after};
}

void fail_nth_call(int n, int code)
{
    nth_fault = {code, n - 1};
    nth_name = "";
}

std::string nth_call_failed()
{
    return nth_name;
}

void garble(bytes new_noise)
{
    const card_lock lock;
    noise = std::move(new_noise);
    std::reverse(noise.begin(), noise.end());
}

void heal()
{
    const card_lock lock;
    faults.clear();
    noise.clear();
    // Resets only the calling thread's count. Actions still waiting and the journal are kept.
    nth_fault = {};
}

void during_next_call(const std::string& name, std::function<void()> action)
{
    const card_lock lock;
    actions[name] = std::move(action);
}

void run_bare()
{
    // Switch this only while no card_lock exists, since the constructor and destructor each read
    // it and must agree.
    bare = true;
}

bool running_bare()
{
    return bare;
}

void note(const char* name, const arguments& args)
{
    if (bare)
        return;
    const card_lock lock;
    journal.push_back({name, args.numbers, bytes_at(args.record, args.record_size)});
}

int counted_fault(const char* name)
{
    // The decrement stands last, so that calls that do not count use up nothing. For n = 3 it
    // starts at 2: two calls pass, the third fails, and the exchange below ends the fault.
    if (nth_fault.code == 0 || lock_depth > 0 || nth_fault.successes_left-- > 0)
        return 0;
    nth_name = name;
    return std::exchange(nth_fault.code, 0);
}

int injected_fault(const char* name)
{
    if (bare || lock_depth > 0)  // the card's own work never fails
        return 0;
    // Runs before the faults are looked up, so an action can set one for this very call.
    if (const auto action = take_action(name))
        action();
    if (const int code = counted_fault(name))
        return code;

    // Locked only now: any earlier, lock_depth would be above 0, and counted_fault and the calls
    // made by the action would skip their faults.
    const card_lock lock;
    const auto found = faults.find(std::string_view{name});
    if (found == faults.end() || found->second.successes_left-- > 0)
        return 0;
    return found->second.code;
}

void give(void* out, const void* record, size_t size)
{
    if (size > 0)
        std::memcpy(out, record, size);
    for (size_t i = 0; i < size && !noise.empty(); ++i) {
        // Noise is XORed in, so a zero byte changes nothing: noise 00 FF turns 01 02 into 01 FD.
        // Bytes left over go to the next record.
        static_cast<uint8_t*>(out)[i] ^= noise.back();
        noise.pop_back();
    }
}

void give(void* out, const bytes& record)
{
    give(out, record.data(), record.size());
}

}  // namespace sim

// What all stand-ins share: the record of the plug-in's calls, and the faults injected into them.
#pragma once

#include "sim/bytes.h"

#include <functional>
#include <type_traits>

namespace sim {

struct call {
    std::string name;
    std::vector<int64_t> args;  // its numbers, in order
    bytes record;               // the record that went in, if any

    bool operator==(const call&) const = default;
};

// The calls since forget_calls: of one function, or all. Copies, allocations and replies are left out.
std::vector<call> calls(std::string_view name = {});
void forget_calls();

// Makes a function fail with `code` (errno, for the C library) once it has succeeded `after` more times.
void fail(const std::string& name, int code, int after = 0);

// Makes the nth call from now that this thread makes of any function fail, counted from 1.
void fail_nth_call(int n, int code);
std::string nth_call_failed();  // its name, or empty while it has not come

// XORs the noise into whatever the platform hands out next.
void garble(bytes noise);

// Ends the three kinds of fault above.
void heal();

// Runs `action` inside the next call of a function that can be made to fail, on the caller's thread.
void during_next_call(const std::string& name, std::function<void()> action);

// For measuring, with one requester: the card keeps no records, injects no faults and takes no lock.
void run_bare();
bool running_bare();

// The rest is for the stand-ins.

// Guards the card's state. TSan sees neither it nor what is done under it, so it orders none of the plug-in's threads.
class card_lock {
public:
    card_lock();
    ~card_lock();
    card_lock(const card_lock&) = delete;
};

struct arguments {
    std::initializer_list<int64_t> numbers;
    const void* record = nullptr;
    size_t record_size = 0;
};

void note(const char* name, const arguments& args = {});
int injected_fault(const char* name);
int counted_fault(const char* name);  // only fail_nth_call's, and so without the lock

// Hands a record to the plug-in.
void give(void* out, const bytes& record);
void give(void* out, const void* record, size_t size);

template <class Value>
void give(Value* out, std::type_identity_t<Value> value) requires std::is_arithmetic_v<Value>
{
    give(out, &value, sizeof value);
}

// One call of a platform function: noted, then failed or done. `work` may return a result of its own.
template <class Work>
int serve(const arguments& args, Work work, const char* name = __builtin_FUNCTION())
{
    note(name, args);
    if (const int code = injected_fault(name))
        return code;

    const card_lock lock;
    if constexpr (std::is_void_v<decltype(work())>)
        return work(), 0;
    else
        return work();
}

}  // namespace sim

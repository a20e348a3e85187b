// What every test stands on: the real library on a simulated card, and the words to speak of answers and the log.
#pragma once

#include "sim/card.h"

#include <gmock/gmock.h>

using namespace sim;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

namespace sim {

void PrintTo(const answer& got, std::ostream* out);
void PrintTo(const call& made, std::ostream* out);

}  // namespace sim

// The plug-in is loaded but not started.
class Loaded : public testing::Test {
protected:
    card simulated;
};

// The plug-in is started, and what the start called and logged is forgotten.
class Started : public Loaded {
protected:
    void SetUp() override;
};

inline const answer no_answer{};
answer failure(int code);
answer acknowledged();
answer record(const bytes& data);
answer record(const bytes& data, uint32_t total);
answer sent_by(std::string_view service_function, const bytes& data = {});

// The records since the last look, each as "error function: text".
using lines = std::vector<std::string>;
lines logged();

using call_list = std::vector<call>;

std::string handler_name(uint32_t main_cmd, uint32_t sub_cmd);

// Heals the card, and forgets its calls and its log.
void start_afresh();

// No two stretches of four bytes are alike, so a wrong offset cannot pass.
bytes distinct(size_t count);

// The head of a versioned record, by the two bytes of its mask that are ever set.
bytes versioned(uint8_t version, uint8_t mask_byte_6, uint8_t mask_byte_7);

// The text of each debug record that an answered request writes.
lines dump_of(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload = {});

bytes fault_event(uint8_t device, uint32_t state, std::string_view description);

// Bytes in the place of whatever record a function takes.
struct as_record {
    bytes& raw;

    template <class Record>
    operator Record*() const
    {
        return reinterpret_cast<Record*>(raw.data());
    }
};

// A call that is made to fail with 5, and what the requester and the log then show.
struct fault_case {
    const char* function;
    int after;  // this many good calls of it
    int code;
    lines errors;  // each as "function: text", without the line end
};

void expect_faults(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload, const std::vector<fault_case>& cases,
                   const envelope& from = {});

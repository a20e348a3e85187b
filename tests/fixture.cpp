#include "tests/fixture.h"

void sim::PrintTo(const answer& got, std::ostream* out)
{
    *out << (got.via.empty() ? "no answer" : got.via) << ", code " << got.code << ", total " << got.total << ", data "
         << hex(got.data);
}

void sim::PrintTo(const call& made, std::ostream* out)
{
    *out << made.name << testing::PrintToString(made.args) << hex(made.record);
}

void Started::SetUp()
{
    ASSERT_EQ(simulated.start(), 0);
    start_afresh();
}

answer failure(int code)
{
    return {.via = "wemb_send_failed_response", .code = code};
}

answer acknowledged()
{
    return failure(0);
}

answer record(const bytes& data)
{
    return record(data, data.size());
}

answer record(const bytes& data, uint32_t total)
{
    return {.via = "rsp_mult_send", .total = total, .data = data};
}

answer sent_by(std::string_view service_function, const bytes& data)
{
    return {.via = service_function, .data = data};
}

lines logged()
{
    lines all;
    for (const log_record& entry : take_log())
        all.push_back(entry.kind + " " + entry.function + ": " + entry.text);
    return all;
}

std::string handler_name(uint32_t main_cmd, uint32_t sub_cmd)
{
    return symbol_name(reinterpret_cast<void*>(find_command(main_cmd, sub_cmd)));
}

void start_afresh()
{
    heal();
    forget_calls();
    take_log();
}

bytes distinct(size_t count)
{
    bytes record(count);
    for (size_t i = 0; i < count; ++i)
        record[i] = static_cast<uint8_t>(1 + i % 251 * (1 + i / 251) % 251);
    return record;
}

bytes versioned(uint8_t version, uint8_t mask_byte_6, uint8_t mask_byte_7)
{
    return {version, 0, 0, 0, 0, 0, mask_byte_6, mask_byte_7};
}

lines dump_of(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload)
{
    lowest_log_level = debug;
    ask(main_cmd, sub_cmd, payload);
    lowest_log_level = info;

    lines dump;
    for (const log_record& entry : take_log())
        if (entry.kind == "debug")
            dump.push_back(entry.text);
    return dump;
}

bytes fault_event(uint8_t device, uint32_t state, std::string_view description)
{
    return bytes{device} + zeros(7) + le32(state, 0, 0) + text(description, 32);
}

void expect_faults(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload, const std::vector<fault_case>& cases,
                   const envelope& from)
{
    for (const auto& [function, after, code, errors] : cases) {
        SCOPED_TRACE(std::string{function} + " fails after " + std::to_string(after));
        start_afresh();
        fail(function, 5, after);
        EXPECT_EQ(ask(main_cmd, sub_cmd, payload, from), failure(code));
        lines written;
        for (const log_record& entry : take_log())
            if (entry.kind == "error")
                written.push_back(entry.function + ": " + entry.text);
        lines expected;
        for (const std::string& line : errors)
            expected.push_back(line + "\n");
        EXPECT_EQ(written, expected);
    }
    start_afresh();
}

/*
 * Sends the plug-in its sample commands and items, then takes a TLS certificate from signing
 * request to approaching expiry, printing a line for each step. The work goes through ask and
 * call_item, and report turns each result into a printed verdict and a bool. Those bools are
 * combined into the one that walk_everything returns. The certificate's life comes last because it
 * drops the TLS state and moves the clock, both of which the earlier parts would notice.
 */
#include "sim/runner/walk.h"

#include "sim/authority.h"
#include "sim/card.h"

#include <cstdio>

using namespace sim;
using enum dev_info_op;

namespace {

constexpr size_t bytes_on_a_line = 12;

// Two digits show a byte, so with the default limit 20 bytes appear as "20 B", 24 digits and an
// ellipsis.
std::string shown(const bytes& data, size_t most_bytes = bytes_on_a_line)
{
    if (data.empty())
        return "";
    return std::to_string(data.size()) + " B  " + hex(data).substr(0, 2 * most_bytes) +
           (data.size() > most_bytes ? "..." : "");
}

// Returns whether the result is the expected one, which need not be zero: an item that should be
// unsupported passes with 0xFFFE.
bool report(const std::string& code, const std::string& name, int result, const std::string& detail = "",
            int expected = 0)
{
    const std::string verdict = result == 0                              ? "ok"
                                : result == 0xFFFE && result == expected ? "not supported, as intended"
                                                                         : "failed with " + std::to_string(result);
    std::printf("%-6s  %-50s  %s%s%s\n", code.c_str(), name.c_str(), verdict.c_str(), detail.empty() ? "" : "  ",
                detail.c_str());
    return result == expected;
}

// A handler that sent nothing leaves via empty. Its code says nothing then, so -1 keeps silence
// from passing as success.
int result_of(const answer& got)
{
    return got.via.empty() ? -1 : got.code;
}

bool walk_commands()
{
    bool ok = true;
    // The &= does not short-circuit, so one failure does not keep the remaining requests from
    // being sent.
    for (const sample_request& request : sample_requests())
        ok &= send_and_print(request, {}, bytes_on_a_line);
    return ok;
}

bool walk_items()
{
    bool ok = true;
    // A copy, because call_item replaces and may shorten the buffer.
    for (sample_item item : sample_items()) {
        const int ret = call_item(item.op, item.main_cmd, item.sub_cmd, item.buffer);
        ok &= report(item.code(), item.purpose, ret, item.op == get && ret == 0 ? shown(item.buffer) : "", item.result);
    }
    return ok;
}

// Succeeds only if the call does and the state, the first word of the record, is the expected one.
// report stands first in the condition so that the line is printed even for a wrong state.
bool read_summary(uint32_t expected_state)
{
    bytes summary = zeros(280);
    const int ret = call_item(get, 0x8003, 2, summary);
    const uint32_t state = field(summary, 0);
    const std::string meaning = state == 0 ? "valid" : state == 1 ? "expires soon" : "state " + std::to_string(state);
    const std::string surprise = state == expected_state ? "" : "  (UNEXPECTED)";
    return report("8003/2", "read the summary", ret, meaning + ", ends " + text_at(summary, 40, 24) + surprise) &&
           surprise.empty();
}

bool display(const std::string& pem_text)
{
    const answer got = ask(0x06, 0xb6, display_payload(360, pem_text));
    const bool ok = report("06/b6", "display the chain", result_of(got));
    // A record takes 180 bytes: the issuer at 0, the subject at 64 and the end date in the last
    // 26, from 154. The 360 asked for above leave room for the two certificates of the chain.
    for (size_t at = 0; at < got.data.size(); at += 180)
        std::printf("          %s, issued by %s, ends %s\n", text_at(got.data, at + 64, 64).c_str(),
                    text_at(got.data, at, 64).c_str(), text_at(got.data, at + 154, 26).c_str());
    return ok;
}

// Each step needs what the one before it left behind, so the first failure ends the walk.
bool walk_certificate_life()
{
    // Forgets the key and chain that sample_items gave the card, so that the request below is for
    // a new key.
    tee.tls = {};
    bytes request = signing_request_record();
    const int ret = call_item(get, 0x8003, 0, request);
    if (!report("8003/0", "get a signing request for a new key", ret,
                std::to_string(field(request, 148)) + " B of PEM"))
        return false;

    const std::string root = issue(root_form(), root_form());
    // The record now holds the length of the PEM text at 148 and the text itself from 152. An
    // empty leaf means that the request was not accepted.
    const std::string leaf = issue_for_request(text_at(request, 152, field(request, 148)), root_form());
    if (!report("", "a throw-away CA verifies it and signs for a year", leaf.empty() ? 1 : 0))
        return false;

    bytes chain = chain_record({leaf, root});
    if (!report("8003/2", "import the chain", call_item(set, 0x8003, 2, chain)) || !read_summary(0))
        return false;

    // A leaf of one year has about 165 days left after this. That is still valid under the
    // threshold in force, and becomes "expires soon" once the threshold is raised to 180.
    set_now(now() + 200 * day);
    std::puts("        200 days pass");
    return read_summary(0) &&
           report("06/93", "warn 180 days before the end", result_of(ask(0x06, 0x93, set_threshold_payload(180)))) &&
           read_summary(1) && display(leaf + root);
}

}  // namespace

// Labels the line with the name of the handler's symbol, so a command needs no separate
// description.
bool send_and_print(const sample_request& request, const envelope& from, size_t most_bytes)
{
    const answer got = ask(request.to.handler, request.payload, from);
    const std::string name = symbol_name(reinterpret_cast<void*>(request.to.handler));
    return report(request.code(), name, result_of(got), got.via.empty() ? "no answer" : shown(got.data, most_bytes));
}

bool walk_everything()
{
    std::puts("Out-of-band commands");
    bool ok = walk_commands();
    std::puts("\nDevice-information items");
    ok &= walk_items();
    std::puts("\nThe life of a certificate");
    ok &= walk_certificate_life();
    return ok;
}

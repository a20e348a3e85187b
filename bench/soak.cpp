// Watches the heap and the descriptors over a million requests.
#include "sim/card.h"
#include "sim/samples.h"

#include <cstdio>
#include <malloc.h>

using namespace sim;

namespace {

// Block sizes vary a little with where a block is found. The rarest request would leak 14 KiB at the very least.
constexpr long heap_tolerance = 4096;

// The requests that start a shell, read files or do RSA come once in 50 rounds, or this would take many minutes.
bool is_due(const std::string& code, int round)
{
    const bool slow = code == "00/89" || code == "06/96" || code == "06/b6" || code.starts_with("8003");
    return !slow || round % 50 == 0;
}

int send_mixed(const std::vector<sample_request>& requests, const std::vector<sample_item>& items, int at_least)
{
    int sent = 0;
    for (int round = 0; sent < at_least; ++round) {
        for (const sample_request& request : requests) {
            if (!is_due(request.code(), round))
                continue;
            require(ask(request.to.handler, request.payload).code == 0, "a command succeeds");
            ++sent;
        }
        for (sample_item item : items) {
            if (!is_due(item.code(), round))
                continue;
            require(call_item(item.op, item.main_cmd, item.sub_cmd, item.buffer) == item.result, "an item answers");
            ++sent;
        }
        advance(round % 50 == 0 ? 61 : 0);  // the scans run, and the PRBS timer ends and is begun anew
    }
    advance(61);
    return sent;
}

}  // namespace

int main()
{
    card simulated;
    require(simulated.start() == 0, "the plug-in starts");
    const auto requests = sample_requests();
    const auto items = sample_items();
    run_bare();

    send_mixed(requests, items, 100'000);  // fills OpenSSL's caches
    const size_t heap = mallinfo2().uordblks;
    const size_t descriptors = open_descriptors();
    const int sent = send_mixed(requests, items, 1'000'000);
    const auto heap_growth = static_cast<long>(mallinfo2().uordblks - heap);
    const auto descriptor_growth = static_cast<long>(open_descriptors() - descriptors);

    std::printf("%d mixed requests: heap %+ld bytes, descriptors %+ld\n", sent, heap_growth, descriptor_growth);
    return heap_growth < heap_tolerance && descriptor_growth == 0 ? 0 : 1;
}

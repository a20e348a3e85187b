#include "tests/fuzz/input.h"

#include <fstream>

using namespace sim;

namespace {

constexpr size_t head_size = 6;

// The upper half of the byte's values stands for identifiers around the powers of two, where narrowing goes wrong.
uint32_t device_of(uint8_t byte)
{
    return byte < 128 ? byte : (uint32_t{1} << (byte & 31)) + (byte >> 5 & 3) - 2;
}

}  // namespace

// The first argument is the corpus, into which the seeds go.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static card simulated;
    require(simulated.start() == 0, "the plug-in starts");
    lowest_log_level = debug;

    for (const fuzz_input& seed : prepare_seeds()) {
        if (*argc < 2 || !std::filesystem::is_directory((*argv)[1]))
            break;
        const bytes input = with(zeros(head_size), 0, {seed.choice}) + seed.body;
        std::ofstream{std::string{(*argv)[1]} + "/seed-" + std::to_string(seed.choice)}
            << std::string{input.begin(), input.end()};
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < head_size)
        return 0;
    const bytes all = bytes_at(data, size);
    const size_t noise_size = std::min<size_t>(field<uint16_t>(all, 4), size - head_size);
    const size_t body_at = head_size + noise_size;

    garble(slice(all, head_size, noise_size));
    if (all[3] != 0)
        fail_nth_call(all[3], EIO);
    run_one({.choice = all[0],
             .device = device_of(all[1]),
             .flags = all[2],
             .platform_is_honest = all[3] == 0 && noise_size == 0,
             .body = slice(all, body_at, size - body_at)});
    heal();

    require(!tee.context_live, "no session outlives a request");
    advance(0);  // a new PRBS timer goes to sleep
    forget_calls();
    take_log();
    return 0;
}

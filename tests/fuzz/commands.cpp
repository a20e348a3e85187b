// Any out-of-band request.
#include "lumo/commands.h"
#include "tests/fuzz/input.h"

using namespace sim;

namespace {

std::vector<sample_request> requests;

}  // namespace

std::vector<fuzz_input> prepare_seeds()
{
    requests = sample_requests();
    requests.push_back({{.handler = &PLUGIN(dev_mon_api_get_tavo2mcu_status)}});
    requests.push_back({{.handler = &PLUGIN(dev_mon_api_outband_get_mem_info)}});

    std::vector<fuzz_input> seeds;
    for (const sample_request& request : requests)
        seeds.push_back({.choice = static_cast<uint8_t>(seeds.size()), .body = request.payload});
    return seeds;
}

void run_one(const fuzz_input& input)
{
    const envelope from{.device = input.device,
                        .vfid = input.flags >> 4 & 3U,
                        .session_prop = static_cast<uint8_t>(input.flags >> 6 & 1),
                        .host_root = static_cast<uint32_t>(input.flags >> 7),
                        .missing = static_cast<uint8_t>(input.flags & 15)};
    const auto stored = manager.user_config;
    const answer got = ask(requests[input.choice % requests.size()].to.handler, input.body, from);

    require(!got.via.empty() || from.missing != 0 || !input.platform_is_honest, "a whole request is answered");
    require(got.code == 0 || manager.user_config == stored, "a refused request changes nothing stored");
}

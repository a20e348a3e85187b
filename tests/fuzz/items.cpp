// Any device-information call.
#include "tests/fuzz/input.h"

using namespace sim;

namespace {

std::vector<sample_item> items;
bytes good_chain;

}  // namespace

std::vector<fuzz_input> prepare_seeds()
{
    items = sample_items();
    good_chain = tee.tls.chain.value();

    std::vector<fuzz_input> seeds;
    for (const sample_item& item : items)
        seeds.push_back({.choice = static_cast<uint8_t>(seeds.size()), .body = item.buffer});
    return seeds;
}

void run_one(const fuzz_input& input)
{
    const sample_item& item = items[input.choice % items.size()];
    tee.tls.chain = good_chain;
    const auto driver_items = manager.items;
    bytes buffer = input.body;
    const int result = call_item(item.op, item.main_cmd, item.sub_cmd, buffer, input.device);

    const bool imported = result == 0 && item.main_cmd == 0x8003 && item.op == dev_info_op::set;
    require(tee.tls.chain == (imported ? input.body : good_chain), "only an accepted import changes the stored chain");
    require(!tee.device.chain, "no item reaches the device chain");
    require(result == 0 || manager.items == driver_items, "a refused call changes no item of the driver");
}

#include "sim/samples.h"

namespace sim {
namespace {

std::vector<bytes> payloads_of(const command&)
{
    return {{}};
}

}  // namespace

std::string sample_request::code() const
{
    return hex({static_cast<uint8_t>(to.main_cmd)}) + "/" + hex({static_cast<uint8_t>(to.sub_cmd)});
}

std::vector<sample_request> sample_requests()
{
    std::vector<sample_request> all;
    for (const command& registered : service.commands)
        for (const bytes& payload : payloads_of(registered))
            all.push_back({registered, payload});
    return all;
}

}  // namespace sim

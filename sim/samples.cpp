#include "sim/samples.h"

namespace sim {
namespace {

std::vector<bytes> payloads_of(const command& registered)
{
    switch (registered.main_cmd << 8 | registered.sub_cmd) {
    case 0x060B:
        return {bytes{0x02, 0x80, 0} + le16(0x000F) + le32(0, 2)};
    case 0x0692:
        return {f32(280.5) + text("PRW5HZOM01", 15)};
    case 0x06A2:
        return {{0}, {1}};
    case 0x06A4:  // start for a minute, state, result, clear, close
        return {bytes{1, 0} + le32(60) + bytes{0, 1, 0}, {0, 1, 0}, {3, 1, 0}, {2, 1, 0}, {4, 1, 0}};
    case 0x06B0:
        return {le32(0)};
    case 0x06B1:
        return {le32(0, 0, 320) + zeros(320)};
    case 0x06B2:
        return {le32(0, 1, 320) + zeros(320)};
    case 0x06B5:
        return {{1}};
    default:
        return {{}};
    }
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

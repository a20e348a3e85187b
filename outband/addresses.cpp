// 00/86 to 00/88: the device's MAC, gateway and IP addresses.
#include "outband/exchange.h"

#include <array>

namespace {

using mac_address = std::array<uint8_t, 6>;

struct outband_ip_info {
    uint32_t address;
    uint8_t reserved0[12];
    uint32_t mask;
    uint8_t reserved1[12];
};
static_assert(sizeof(outband_ip_info) == 32 && offsetof(outband_ip_info, mask) == 16);

constexpr ip_addr_query_arg address_query{.word = 0, .first_byte = 1, .second_byte = 0};
constexpr int unlogged_result = 1;

bool address_step(const exchange& ex, int ret, const failure_record& on_failure)
{
    if (ret != unlogged_result)
        return ex.step(ret, on_failure);
    ex.fail(ret);
    return false;
}

int wemb_out_band_get_mac_info(requester to, const mac_address& mac)
{
    return send_record(to, mac);
}

}  // namespace

void dev_mon_api_out_band_get_mac_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks))
        return;
    if (ex.dev_id() > UINT8_MAX)  // the queries take eight bits: a wider identifier would reach another device
        return ex.fail(result::invalid_param);

    const auto dev_id = static_cast<uint8_t>(ex.dev_id());
    uint8_t count = 0;
    mac_address mac{};
    if (ex.step(dm_get_mac_count(dev_id, -1, 0, &count), ON_FAILURE("Get mac count failed. (ret=%d)\n")) &&
        ex.step(dm_get_mac_addr(dev_id, 0, 0, mac.data(), sizeof mac),
                ON_FAILURE("Get mac address failed. (ret=%d)\n")))
        ex.conclude(wemb_out_band_get_mac_info(ex.sender(), mac));
}

void dev_mon_api_out_band_get_gateway_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks))
        return;

    gateway_address_info gateway{};
    if (address_step(ex, dmanage_get_gateway_address(ex.dev_id(), address_query, &gateway),
                     ON_FAILURE("Get gateway addr failed. (ret=%d)\n")))
        ex.conclude(wemb_get_gateway_info(intf, msg, gateway.address, sizeof gateway.address));
}

void dev_mon_api_out_band_get_ip_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks))
        return;

    ip_address_info ip{};
    if (!address_step(ex, dmanage_get_ip_address(ex.dev_id(), address_query, &ip),
                      ON_FAILURE("Get ip addr failed. (ret=%d)\n")))
        return;
    const outband_ip_info record{.address = ip.address, .mask = ip.mask};
    ex.conclude(wemb_get_ip_info(intf, msg, &record, sizeof record));
}

// 06/92: the management controller tells the driver the board's computing power.
#include "lumo/manager.h"
#include "outband/exchange.h"

#include <cmath>

namespace {

struct [[gnu::packed]] computing_power_request {
    float compute_power;
    char bom_name[15];
};
static_assert(sizeof(computing_power_request) == 19);

struct computing_power_bom {
    const char* bom_name;
    uint8_t bom_id;
    uint32_t type;
};

constexpr uint32_t range_checked = 0;
constexpr float highest_compute_power = 65535;

constexpr computing_power_bom computing_power_bom_table[] = {
    {"PRW5HZOM01", 1, range_checked},
    {"PRW5HZOM02", 2, range_checked},
};

int device_computing_power_store(uint32_t dev_id, const computing_power_bom& bom, float compute_power)
{
    if (bom.type == range_checked) {
        if (std::isnan(compute_power))
            return LOG_FAILURE(result::invalid_param, "Device computing data is invalid.\n");
        if (compute_power < 0 || compute_power > highest_compute_power)
            return LOG_FAILURE(result::out_of_range, "Device computing data check failed. (compute_power=%f)\n",
                               compute_power);
    }

    computing_power_arg arg{.dev_id = dev_id, .type = bom.type, .compute_power = compute_power, .bom_id = bom.bom_id};
    if (const int ret = nimbra_manager_ioctl(manager_request::computing_power, &arg))
        return LOG_FAILURE(ret, "Set device computing power failed. (ret=%d)\n", ret);
    return result::ok;
}

int device_computing_power_init(uint32_t dev_id, byte_reader payload, uint32_t length)
{
    computing_power_request request;
    if (length != sizeof request || !payload.read_into(request))
        return LOG_FAILURE(result::invalid_param, "Device computing data length invalid. (len=%d)\n", length);
    if (strnlen(request.bom_name, sizeof request.bom_name) == sizeof request.bom_name)
        return LOG_FAILURE(result::invalid_param, "Device computing bom name format error.\n");

    for (const computing_power_bom& bom : computing_power_bom_table) {
        if (std::strcmp(bom.bom_name, request.bom_name) != 0)
            continue;
        if (const int ret = device_computing_power_store(dev_id, bom, request.compute_power))
            return LOG_FAILURE(ret, "Device computing power store failed. (ret=%d)\n", ret);
        return result::ok;
    }
    return LOG_FAILURE(result::unknown_bom, "Check device computing bom type failed. (bom_name=\"%s\")\n",
                       request.bom_name);
}

}  // namespace

void dev_mon_api_set_device_computing_power(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (ex.present(bare_checks.with_request()) &&
        ex.step(device_computing_power_init(ex.dev_id(), ex.payload(), ex.payload_length()),
                ON_FAILURE("Device computing power init failed. (ret=%d)\n")))
        ex.step(wemb_send_no_data_response(intf, msg, result::ok), ON_FAILURE("Wemb send response failed. (ret=%d)\n"));
}

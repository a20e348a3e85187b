// 00/80 and 06/30: the voltage regulator's temperature and the retimer's record.
#include "lumo/temperature.h"

#include "outband/exchange.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int16_t cdr_hot_above = 90;

constinit std::atomic<int16_t> last_cdr_temperature[4] = {};

// A device that stays at one temperature is noted once. Devices without an entry are noted every time.
bool temperature_changed(uint32_t dev_id, int16_t temperature)
{
    return dev_id >= std::size(last_cdr_temperature) ||
           last_cdr_temperature[dev_id].exchange(temperature, std::memory_order_relaxed) != temperature;
}

int wemb_get_device_vrd_temp(requester to, uint32_t temperature)
{
    return send_record(to, temperature);
}

int wemb_get_cdr_info(requester to, const cdr_info& info)
{
    return send_record(to, info);
}

}  // namespace

void dev_mon_get_vrd_temperature(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks))
        return;

    uint32_t temperature = 0;
    if (const int ret = drv_get_vrd_temperature(ex.dev_id(), &temperature)) {
        LOG_ERROR("Get device temperature failed. (ret=%d)\n", ret);
        return ex.fail(result::access_failed);
    }
    ex.conclude(wemb_get_device_vrd_temp(ex.sender(), temperature));
}

void dev_mon_get_cdr_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(short_checks.with_request()))
        return;

    // Saturated, so that an identifier too wide for the record is refused and not taken for another device's.
    cdr_info info{.dev_id = static_cast<int16_t>(std::min<uint32_t>(ex.dev_id(), INT16_MAX))};
    if (const int ret = drv_get_cdr_info(&info)) {
        LOG_ERROR("Get cdr info failed. (ret=%d)\n", ret);
        return ex.fail(result::failed);
    }

    if (temperature_changed(ex.dev_id(), info.temperature) && info.temperature > cdr_hot_above)
        LOG_RUN("Get cdr temp will over temp. (temp=%d; dev_id=%u)\n", info.temperature, ex.dev_id());
    ex.conclude(wemb_get_cdr_info(ex.sender(), info));
}

#include "lumo/manager.h"
#include "lumo/result.h"
#include "lumo/temperature.h"
#include "support/log.h"

constexpr char log_unit[] = "vrd_info";

int drv_get_vrd_temperature(uint32_t dev_id, uint32_t* temp)
{
    if (!temp)
        return LOG_FAILURE(result::invalid_param, "The input parameter of temperature is NULL. (device_id=%u)\n",
                           dev_id);
    *temp = 0;

    vrd_temp_arg arg{.dev_id = dev_id};
    if (const int ret = nimbra_manager_ioctl(manager_request::vrd_temperature, &arg))
        return LOG_FAILURE(ret, "Getting vrd temperature for nimbra manager ioctl failed. (ret=%d)\n", ret);

    *temp = arg.temperature;
    return result::ok;
}

#include "lumo/manager.h"
#include "lumo/result.h"
#include "lumo/temperature.h"
#include "support/log.h"
#include "support/owners.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>

namespace {

constexpr char log_unit[] = "cdr_info";
constexpr char retimer_node[] = "/dev/retimer_control";

struct cdr_version_info {
    uint32_t dev_id;
    uint8_t unread0[8];
    uint8_t model;  // a digit character
    uint8_t unread1[7];
};
static_assert(sizeof(cdr_version_info) == 20 && offsetof(cdr_version_info, model) == 12);

constexpr unsigned long USER_RETIMER_CMD = _IOR('R', 0, cdr_info);
constexpr unsigned long YELK_CDEV_IOC_GET_CDR_VERSION_INFO = _IOR('R', 1, cdr_version_info);
static_assert(USER_RETIMER_CMD == 0x800C5200 && YELK_CDEV_IOC_GET_CDR_VERSION_INFO == 0x80145201);

}  // namespace

int drv_get_cdr_info(cdr_info* info)
{
    if (!info)
        return LOG_FAILURE(result::invalid_input, "Invalid input, cdr_info is NULL.\n");
    const int dev_id = info->dev_id;
    if (dev_id < 0 || dev_id > int{max_dev_id})
        return LOG_FAILURE(result::invalid_input, "Invalid device id. (device_id=%d)\n", dev_id);

    const descriptor node{open(retimer_node, O_RDONLY)};
    if (!node) {
        const int ret = -errno;
        return LOG_FAILURE(ret, "Open vkt_i2c_dev device failed. (device_id=%d; errno=%d)", dev_id, ret);
    }

    if (const int ret = ioctl(node.get(), USER_RETIMER_CMD, info); ret < 0) {
        const int error = errno;
        return LOG_FAILURE(ret, "Ioctl USER_RETIMER_CMD failed. (ret=%d; errno=%d)\n", ret, error);
    }

    cdr_version_info version{.dev_id = static_cast<uint32_t>(dev_id)};
    if (const int ret = ioctl(node.get(), YELK_CDEV_IOC_GET_CDR_VERSION_INFO, &version); ret < 0) {
        const int error = errno;
        return LOG_FAILURE(ret, "Ioctl YELK_CDEV_IOC_GET_CDR_VERSION_INFO failed. (ret=%d; errno=%d)\n", ret, error);
    }

    const int model = version.model - '0';
    const bool known = model == 1 || model == 2;
    if (!known)
        LOG_INFO("Unknown cdr model. (device_id=%d; cdr_model=%d)\n", dev_id, model);
    info->cdr_model = known ? static_cast<uint8_t>(model) : 0;
    return result::ok;
}

#include "lumo/manager.h"
#include "lumo/result.h"
#include "platform/hal.h"
#include "support/lock.h"
#include "support/log.h"
#include "support/path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>

namespace {

constexpr char log_unit[] = "dev_nimbra_manager_api";
constexpr char manager_node[] = "/dev/nimbra_manager";

constinit pthread_mutex_t channel_mutex = PTHREAD_MUTEX_INITIALIZER;
constinit int cached_fd = -1;
constinit pid_t owner_process = -1;

// The descriptor stays open for the life of the process. The child of a fork gets one of its own.
int nimbra_manager_open()
{
    const locked lock{channel_mutex};
    if (cached_fd >= 0) {
        if (owner_process == getpid())
            return cached_fd;
        close(cached_fd);
        cached_fd = -1;
    }

    const int fd = open_by_realpath(manager_node, O_RDWR, S_IRUSR);
    if (fd < 0) {
        const int error = errno;
        return LOG_FAILURE(-1, "Open device manager failed. (file_name=%s; err_code=%d)\n", manager_node, error);
    }
    cached_fd = fd;
    owner_process = getpid();
    return fd;
}

}  // namespace

int nimbra_manager_ioctl(int cmd, void* arg)
{
    const int fd = nimbra_manager_open();
    if (fd < 0)
        return LOG_FAILURE(result::unavailable, "Open device manager failed. (fd=%d)\n", fd);

    const int ret = ioctl(fd, static_cast<unsigned>(cmd), arg);
    return errno_to_user_errno(ret == -1 ? -errno : ret);
}

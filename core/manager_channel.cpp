#include "lumo/manager.h"
#include "lumo/result.h"
#include "platform/hal.h"
#include "support/lock.h"
#include "support/log.h"
#include "support/path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <utility>

namespace {

constexpr char log_unit[] = "dev_nimbra_manager_api";
constexpr char manager_node[] = "/dev/nimbra_manager";

constinit pthread_mutex_t channel_mutex = PTHREAD_MUTEX_INITIALIZER;
constinit int cached_fd = -1;
constinit pid_t owner_process = -1;

// A thread that holds the mutex at a fork does not exist in the child, which therefore starts with a fresh one. The
// parent takes no part, so its fork never waits. Arranged at load, since the channel works before dmp_product_init.
[[gnu::constructor]] void renew_mutex_in_children()
{
    pthread_atfork(nullptr, nullptr, [] { pthread_mutex_init(&channel_mutex, nullptr); });
}

// The descriptor stays open for the life of the process. The child of a fork gets one of its own.
int nimbra_manager_open()
{
    const locked lock{channel_mutex};
    if (cached_fd >= 0) {
        if (owner_process == getpid())
            return cached_fd;
        close(std::exchange(cached_fd, -1));  // forgotten first, or a fork in between would close it again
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

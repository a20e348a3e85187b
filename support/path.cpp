/*
 * Checks its arguments, resolves the path to its canonical form and opens the result. The file
 * must already exist, even with O_CREAT, because resolving a missing one fails.
 */
#include "support/path.h"

#include "platform/bounded_c.h"
#include "support/owners.h"

#include <cstring>
#include <fcntl.h>

int open_by_realpath(const char* path, int oflag, uint32_t mode)
{
    constexpr int refused = -2;
    constexpr int writing = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;

    if (!path || oflag < 0 || strnlen(path, PATH_MAX + 1) > PATH_MAX)
        return refused;
    // O_RDONLY is zero and has no bit to test, hence the separate comparison. The mode needs an
    // owner bit even for reading.
    if ((oflag != O_RDONLY && (oflag & writing) == 0) || (mode & (S_IRUSR | S_IWUSR)) == 0)
        return refused;

    const auto resolved = allocate<path_buffer>();
    if (!resolved || memset_s(resolved->data(), resolved->size(), 0, resolved->size()) != 0)
        return -1;
    if (!realpath(path, resolved->data()))
        return -1;
    return open(resolved->data(), oflag, mode);
}

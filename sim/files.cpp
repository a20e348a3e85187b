#include "sim/files.h"

#include "sim/calls.h"
#include "sim/interpose.h"

#include <climits>
#include <cstdarg>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sim {
namespace {

std::string root;

// The path that a call works on.
class located {
public:
    located(bool by_plugin, const char* path) : path_{by_plugin ? host_path(path).string() : path} {}
    operator const char*() const { return path_.c_str(); }

private:
    std::string path_;
};

int open_file(bool by_plugin, const char* path, int flags, mode_t mode)
{
    if (by_plugin)
        note("open", {{flags}, path, std::strlen(path)});
    return by_plugin && fails_with_errno("open") ? -1 : REAL(open)(located{by_plugin, path}, flags, mode);
}

char* resolve(bool by_plugin, const char* path, char* resolved)
{
    if (!by_plugin)
        return REAL(realpath)(path, resolved);

    char on_host[PATH_MAX];
    if (fails_with_errno("realpath") || !REAL(realpath)(located{true, path}, on_host))
        return nullptr;
    const std::string_view found = on_host;
    require(found.starts_with(root), "a path stays on the card");
    resolved[found.copy(resolved, PATH_MAX - 1, root.size())] = '\0';
    return resolved;
}

}  // namespace

void create_file_system()
{
    root = fs::canonical(fs::temp_directory_path()) / "lumo-card-XXXXXX";
    require(mkdtemp(root.data()), "a temporary directory can be made");
    fs::create_directories(host_path("/home/JxDmUser"));
}

void remove_file_system()
{
    fs::remove_all(root);
}

fs::path host_path(const std::string& card_path)
{
    return root + "/" + card_path;
}

void write_file(const std::string& card_path, const bytes& content)
{
    const fs::path path = host_path(card_path);
    fs::create_directories(path.parent_path());
    std::ofstream{path} << std::string{content.begin(), content.end()};
}

bytes read_file(const fs::path& path)
{
    std::ifstream file{path};
    return {std::istreambuf_iterator<char>{file}, {}};
}

size_t open_descriptors()
{
    return std::distance(fs::directory_iterator{"/proc/self/fd"}, {});
}

}  // namespace sim

using namespace sim;

int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return open_file(CALLED_BY_PLUGIN(), path, flags, mode);
}

char* realpath(const char* path, char* resolved) noexcept
{
    return resolve(CALLED_BY_PLUGIN(), path, resolved);
}

// What a fortified build calls in their place.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" int __open_2(const char* path, int flags)
{
    return open_file(CALLED_BY_PLUGIN(), path, flags, 0);
}

extern "C" char* __realpath_chk(const char* path, char* resolved, size_t size) noexcept
{
    require(size >= PATH_MAX, "realpath gets PATH_MAX bytes");
    return resolve(CALLED_BY_PLUGIN(), path, resolved);
}
// NOLINTEND(bugprone-reserved-identifier)

FILE* fopen(const char* path, const char* mode)
{
    const bool by_plugin = CALLED_BY_PLUGIN();
    return by_plugin && fails_with_errno("fopen") ? nullptr : REAL(fopen)(located{by_plugin, path}, mode);
}

int access(const char* path, int mode) noexcept
{
    const bool by_plugin = CALLED_BY_PLUGIN();
    return by_plugin && fails_with_errno("access") ? -1 : REAL(access)(located{by_plugin, path}, mode);
}

int rename(const char* from, const char* to) noexcept
{
    const bool by_plugin = CALLED_BY_PLUGIN();
    return by_plugin && fails_with_errno("rename") ? -1
                                                   : REAL(rename)(located{by_plugin, from}, located{by_plugin, to});
}

int unlink(const char* path) noexcept
{
    return REAL(unlink)(located{CALLED_BY_PLUGIN(), path});
}

ssize_t read(int fd, void* buffer, size_t count)
{
    return CALLED_BY_PLUGIN() && fails_with_errno("read") ? -1 : REAL(read)(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    if (!CALLED_BY_PLUGIN())
        return REAL(write)(fd, buffer, count);
    return fails_with_errno("write") ? -1 : REAL(write)(fd, buffer, std::min(count, room_on_disk));
}

int fchmod(int fd, mode_t mode) noexcept
{
    return CALLED_BY_PLUGIN() && fails_with_errno("fchmod") ? -1 : REAL(fchmod)(fd, mode);
}

int fsync(int fd)
{
    return CALLED_BY_PLUGIN() && fails_with_errno("fsync") ? -1 : REAL(fsync)(fd);
}

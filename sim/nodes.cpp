#include "sim/nodes.h"

#include "sim/calls.h"
#include "sim/files.h"
#include "sim/interpose.h"

#include <algorithm>
#include <cstdarg>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace sim {
namespace {

void get_item(uint8_t* arg)
{
    const bytes record = bytes_at(arg, 32);
    auto* size = field<uint32_t*>(record, 24);
    bytes value = manager.items.try_emplace(field(record, 4), le32(1)).first->second;
    value.resize(std::min<size_t>(value.size(), *size));
    give(field<void*>(record, 16), value);
    *size = value.size();
}

void set_item(uint8_t* arg)
{
    const bytes record = bytes_at(arg, 32);
    manager.items[field(record, 4)] = bytes_at(field<void*>(record, 16), *field<uint32_t*>(record, 24));
}

void user_config(uint8_t* arg)
{
    enum { get, set, clear };
    const bytes record = bytes_at(arg, 24);
    const uint32_t length = field(record, 12);
    auto* buffer = field<void*>(record, 16);

    if (field(record, 4) == get) {
        bytes value = manager.user_config.value_or(bytes{90});
        value.resize(std::min<size_t>(value.size(), length));
        give(buffer, value);
        give(arg + 12, le32(manager.user_config_length.value_or(value.size())));
    } else if (field(record, 4) == set) {
        manager.user_config = bytes_at(buffer, length);
    } else {
        manager.user_config.reset();
    }
}

// The driver may leave anything in this word of a fault event.
void use_event(uint8_t* arg)
{
    std::memset(arg + 16, 0xEE, 4);
}

void serdes_transfer(uint8_t* arg)
{
    const bytes record = bytes_at(arg, 64);
    serdes.last_request = bytes_at(field<void*>(record, 48), field(record, 0));
    give(field<void*>(record, 56), with(bytes(field(record, 4), 0xEE), 16, serdes.answer));
}

struct ioctl_request {
    unsigned long number;
    const char* node;
    size_t record_size;
    void (*work)(uint8_t* arg);
};

constexpr auto take_note = [](uint8_t*) {};

constexpr ioctl_request requests[] = {
    {0x5301, manager_node, 8, [](uint8_t* arg) { give(arg + 4, le32(manager.vrd_temperature)); }},
    {0x53BF, manager_node, 16, take_note},
    {0x53C8, manager_node, 32, get_item},
    {0x53C9, manager_node, 32, set_item},
    {0x53CA, manager_node, 24, user_config},
    {0x53CB, manager_node, 52, use_event},
    {0x53D1, manager_node, 12, [](uint8_t* arg) { give(arg + 8, le32(manager.rootkey_status)); }},
    {0x53D2, manager_node, 52, use_event},
    {0x800C5200, retimer_node, 12, [](uint8_t* arg) { give(arg + 2, le16(retimer.temperature) + retimer.state); }},
    {0x80145201, retimer_node, 20, [](uint8_t* arg) { give(arg + 4, with(bytes(16, '9'), 8, {retimer.model})); }},
    {1, serdes_node, 64, serdes_transfer},
};

bool is_open_on(int fd, const char* node)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(host_path(node).c_str(), &named) == 0 && opened.st_ino == named.st_ino;
}

int drive(int fd, unsigned long number, uint8_t* arg)
{
    const auto* request = std::find_if(std::begin(requests), std::end(requests),
                                       [&](const ioctl_request& known) { return known.number == number; });
    require(request != std::end(requests) && is_open_on(fd, request->node), "an ioctl suits its node");
    note("ioctl", {{static_cast<int64_t>(number)}, arg, request->record_size});
    if (fails_with_errno("ioctl"))
        return -1;

    const card_lock lock;
    request->work(arg);
    return request->node == manager_node ? manager.ioctl_result : 0;
}

}  // namespace

void create_nodes()
{
    for (const char* node : {manager_node, retimer_node, serdes_node})
        write_file(node, {});
}

std::vector<bytes> ioctls(int64_t request)
{
    std::vector<bytes> records;
    for (const call& made : calls("ioctl"))
        if (made.args[0] == request)
            records.push_back(made.record);
    return records;
}

}  // namespace sim

int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list rest;
    va_start(rest, request);
    auto* arg = va_arg(rest, uint8_t*);
    va_end(rest);
    return CALLED_BY_PLUGIN() ? sim::drive(fd, request, arg) : REAL(ioctl)(fd, request, arg);
}

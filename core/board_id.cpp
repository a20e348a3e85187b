#include "lumo/mcu.h"
#include "lumo/result.h"
#include "platform/service.h"
#include "support/bytes.h"
#include "support/owners.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

constinit uint32_t g_mcu_board_id = 0;
constinit uint8_t g_is_mcu_board_id_got = 0;

#define LOG_FILE_ERROR(what)                                                                                           \
    do {                                                                                                               \
        const int error = errno;                                                                                       \
        LOG_ERROR_AT(loader, what ", errno:%d, reason:%s.\n", error, std::strerror(error));                            \
    } while (false)

namespace {

constexpr char log_unit[] = "dev_mon_board";
constexpr char mcu_board_id_file[] = "/home/JxDmUser/mcu_board_id.txt";
constexpr mode_t cache_mode = 0644;

struct board_id_request {
    uint8_t first_byte = 0x80;
    uint8_t reserved = 0;
    uint16_t opcode = 0x000F;
    uint32_t first_word = 0;
    uint32_t second_word = 2;
};
static_assert(sizeof(board_id_request) == 12);

struct board_id_answer {
    uint8_t unread[12];
    uint16_t board_id;
};
static_assert(offsetof(board_id_answer, board_id) == 12 && sizeof(board_id_answer) <= sizeof(mcu_passthru_rsp::data));

void publish(uint32_t board_id)
{
    std::atomic_ref{g_mcu_board_id}.store(board_id, std::memory_order_relaxed);
    std::atomic_ref{g_is_mcu_board_id_got}.store(1, std::memory_order_release);
}

// Takes the result of a read or a write. A short one sets no errno of its own.
bool moved_whole_id(ssize_t count)
{
    if (count == sizeof g_mcu_board_id)
        return true;
    if (count >= 0)
        errno = EIO;
    return false;
}

int read_cache(call_site loader = call_site::here())
{
    const descriptor file{open(mcu_board_id_file, O_RDONLY)};
    if (!file) {
        LOG_FILE_ERROR("Open mcu board id file failed");
        return result::file_unreadable;
    }

    uint32_t board_id = 0;
    if (!moved_whole_id(read(file.get(), &board_id, sizeof board_id))) {
        LOG_FILE_ERROR("Read mcu board id file failed");
        return result::file_unreadable;
    }
    publish(board_id);
    return result::ok;
}

// Every later start trusts the file, so it takes its name only once it is whole and on the disk.
void write_cache(uint32_t board_id, call_site loader = call_site::here())
{
    char draft[64];  // named for this thread: two loads may run at once
    const bool named = snprintf_s(draft, sizeof draft, sizeof draft - 1, "%s.%d", mcu_board_id_file, gettid()) > 0;
    const descriptor file{named ? open(draft, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, cache_mode) : -1};
    if (!file) {
        LOG_FILE_ERROR("Create mcu board id file failed");
        return;
    }

    if (fchmod(file.get(), cache_mode) != 0) {
        LOG_FILE_ERROR("Change mcu board id file permission failed");
        unlink(draft);
    } else if (!moved_whole_id(write(file.get(), &board_id, sizeof board_id)) || fsync(file.get()) != 0 ||
               rename(draft, mcu_board_id_file) != 0) {
        LOG_FILE_ERROR("Write mcu board id to file failed");
        unlink(draft);
    }
}

}  // namespace

int dev_get_mcu_board_id()
{
    if (access(mcu_board_id_file, F_OK) == 0)
        return read_cache();

    const board_id_request message;
    const mcu_passthru_req request{.length = sizeof message, .data = bytes_of(message).data()};
    mcu_passthru_rsp reply{};
    if (const int ret = dev_sendmsg_to_mcu(0, &request, &reply))
        return LOG_FAILURE(ret, "Get mcu board id failed. (ret=%d)\n", ret);

    const uint32_t board_id = byte_reader{reply.data}.read<board_id_answer>()->board_id;
    publish(board_id);
    write_cache(board_id);
    return result::ok;
}

uint32_t get_g_mcu_board_id()
{
    return std::atomic_ref{g_mcu_board_id}.load(std::memory_order_relaxed);
}

uint8_t get_g_is_mcu_board_id_got()
{
    return std::atomic_ref{g_is_mcu_board_id_got}.load(std::memory_order_acquire);
}

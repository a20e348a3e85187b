// 06/0b, 06/b3 and the heartbeat: the card's MCU.
#include "lumo/mcu.h"

#include "outband/exchange.h"
#include "platform/hal.h"

#include <algorithm>

namespace {

struct mcu_opcode_permission {
    uint32_t opcode;
    uint32_t permission;
};

constexpr uint32_t anyone = 255;
constexpr uint32_t root = 1;

constexpr mcu_opcode_permission mcu_opcode_permission_table[] = {
    {0x0001, anyone}, {0x0002, anyone}, {0x0003, anyone}, {0x0004, anyone}, {0x0005, anyone}, {0x0006, anyone},
    {0x0007, anyone}, {0x0008, anyone}, {0x0009, anyone}, {0x000A, anyone}, {0x000B, anyone}, {0x000C, root},
    {0x000F, anyone}, {0x0010, anyone}, {0x0011, anyone}, {0x0015, anyone}, {0x0016, root},   {0x0017, root},
    {0x0018, root},   {0x0019, root},   {0x001A, root},   {0x001C, anyone}, {0x001D, anyone}, {0x001F, anyone},
    {0x0020, anyone}, {0x0021, root},   {0x0026, root},   {0x0027, root},   {0x0028, anyone}, {0x008C, anyone},
    {0x0090, anyone}, {0x0601, root},   {0x0602, anyone}, {0x0605, anyone}, {0x0607, anyone}, {0x060D, anyone},
    {0x0614, anyone}, {0x0616, root},   {0x0617, anyone}, {0x0618, root},   {0x0619, root},   {0x068A, anyone},
    {0x069C, anyone},
};
static_assert(std::size(mcu_opcode_permission_table) == 43);

struct passthru_flags {
    uint8_t bits;

    bool supported() const { return (bits & 0x0F) == 2; }
    bool no_reply() const { return (bits & 0x80) != 0; }
};

struct mcu_message_head {
    uint8_t unread[2];
    uint16_t opcode;
};
static_assert(sizeof(mcu_message_head) == 4);

constexpr uint32_t no_heartbeat = 0xFFFF;
constexpr uint32_t highest_healthy_heartbeat = 4;

void dev_mon_passthru_mcu_rsp(const exchange& ex, const mcu_passthru_req& request, passthru_flags flags)
{
    if (!flags.supported())
        return ex.fail(result::not_supported);

    mcu_passthru_rsp reply{};
    if (const int ret = wemb_sendmsg_to_mcu(flags.no_reply(), &request, &reply)) {
        LOG_ERROR("Send msg to mcu failed. (ret=%d)\n", ret);
        return ex.fail(result::mcu_failed);
    }
    if (flags.no_reply())
        return ex.acknowledge();

    const auto [intf, msg] = ex.sender();
    ex.conclude(wemb_passthru_rsp(intf, msg, reply.data, std::min<uint32_t>(reply.length, sizeof reply.data)));
}

int wemb_get_mcu_board_id(requester to, uint32_t board_id)
{
    return send_record(to, board_id);
}

}  // namespace

int mcu_opcode_check_permission(uint8_t session_prop, uint32_t host_root, uint16_t opcode)
{
    for (const mcu_opcode_permission& row : mcu_opcode_permission_table) {
        if (row.opcode != opcode)
            continue;
        if (row.permission != root || (session_prop == 1 && host_root == 1))
            return result::ok;
        return LOG_FAILURE(result::not_permitted,
                           "Check mcu opcode permission failed. (session_prop=%u; host_root=%d; opcode=0x%x)\n",
                           session_prop, host_root, opcode);
    }
    return LOG_FAILURE(result::not_supported, "The operation is not supported. (opcode=0x%x)\n", opcode);
}

void dev_mon_board_passthru_mcu(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks.with_request()))
        return;

    byte_reader payload = ex.payload();
    const auto flags = payload.read<passthru_flags>();
    const byte_view message = payload.rest();
    const auto head = payload.read<mcu_message_head>();
    if (!flags || !head || message.size() > UINT16_MAX)
        return ex.fail(result::invalid_param);

    if (mcu_opcode_check_permission(msg->session_prop, msg->host_root, head->opcode) != 0)
        return ex.fail(result::not_permitted);
    dev_mon_passthru_mcu_rsp(ex, {.length = static_cast<uint16_t>(message.size()), .data = message.data()}, *flags);
}

void dev_mon_api_get_tavo2mcu_status(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(short_checks))
        return;
    if (drv_get_dev_phy_mach_flag(ex.dev_id()) != 0)
        return ex.fail(result::not_supported);

    const uint32_t count = cb->tavo2mcu_heartbeat_count;
    if (count == no_heartbeat) {
        LOG_ERROR("Device not support heartbeat.\n");
        return ex.fail(result::not_supported);
    }
    ex.conclude(wemb_get_heartbeat_status(intf, msg, count <= highest_healthy_heartbeat, count),
                ON_FAILURE("Get heartbeat status failed. (ret=%d)\n"));
}

void dev_mon_api_get_mcu_board_id(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks) || !ex.device_in_range())
        return;

    if (get_g_is_mcu_board_id_got() != 1) {
        if (const int ret = dev_get_mcu_board_id()) {
            LOG_ERROR("Get mcu board id failed. (dev_id=%d)\n", ex.dev_id());
            return ex.fail(ret);
        }
    }
    ex.conclude(wemb_get_mcu_board_id(ex.sender(), get_g_mcu_board_id()));
}

#include "lumo/serdes.h"

#include "lumo/result.h"
#include "platform/bounded_c.h"
#include "support/mainboard.h"
#include "support/owners.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>

namespace {

constexpr char log_unit[] = "serdes_info";
constexpr char serdes_node[] = "/dev/serdes_dfx_dev";
constexpr uint32_t serdes_io_type = 1;  // doubles as the ioctl request

struct serdes_ioctl_arg {
    uint32_t in_size;
    uint32_t out_size;
    uint8_t reserved0[4];
    char tool_name[32];
    uint8_t reserved1[4];
    serdes_info_req* request;
    serdes_info_rsp* reply;
};
static_assert(sizeof(serdes_ioctl_arg) == 64 && offsetof(serdes_ioctl_arg, tool_name) == 12 &&
              offsetof(serdes_ioctl_arg, request) == 48);

bool is_read(uint32_t sub_cmd)
{
    return sub_cmd == 1 || sub_cmd == 2;
}

bool is_write(uint32_t sub_cmd)
{
    return sub_cmd == 0;
}

// The macro rule and the packing, alike in both directions.
int pack_request(uint32_t dev_id, uint32_t sub_cmd, const mainboard& board, const void* payload, serdes_info_req* req,
                 call_site caller = call_site::here())
{
    serdes_query query;
    std::memcpy(&query, payload, sizeof query);

    // The request holds 16 bits of the identifier: a wider one would reach another device.
    const uint32_t last_macro = board.frees_macro_one() ? 1 : 0;
    if (query.macro_id > last_macro || dev_id > UINT16_MAX) {
        LOG_ERROR_AT(caller, "Invaild parameter. (dev_id=%u; sub_cmd=%u; macro_id=%u)\n", dev_id, sub_cmd,
                     query.macro_id);
        return result::invalid_param;
    }

    req->dev_id = static_cast<uint16_t>(dev_id);
    req->macro_id = static_cast<uint16_t>(query.macro_id);
    req->word1 = static_cast<uint16_t>(query.word1);
    req->word2 = static_cast<uint16_t>(query.word2);
    req->sub_cmd = static_cast<uint8_t>(sub_cmd);
    req->query = query;
    return result::ok;
}

int _serdes_ioctl(uint32_t request, serdes_ioctl_arg* arg)
{
    const descriptor node{open(serdes_node, O_RDWR)};
    if (!node)
        return LOG_FAILURE(result::access_failed, "Open serdes_dfx_dev failed. (fd=%d)\n", node.get());

    strncpy_s(arg->tool_name, sizeof arg->tool_name, "serdestool", sizeof arg->tool_name - 1);
    if (const int ret = ioctl(node.get(), request, arg)) {
        const int error = errno;
        return LOG_FAILURE(result::access_failed, "Serdes ioctl failed. (ret=%d; errno=%d)\n", ret, error);
    }
    return result::ok;
}

int serdes_ioctl(uint32_t io_type, serdes_info_req* req, serdes_info_rsp* rsp)
{
    req->io_type = static_cast<uint8_t>(io_type);

    serdes_ioctl_arg arg;
    if (const int ret = memset_s(&arg, sizeof arg, 0, sizeof arg))
        return LOG_FAILURE(ret, "Failed to invoke the memset_s. (ret=%d).\n", ret);
    arg.in_size = sizeof *req;
    arg.out_size = sizeof *rsp;
    arg.request = req;
    arg.reply = rsp;

    if (const int ret = _serdes_ioctl(io_type, &arg))
        return LOG_FAILURE(ret, "Serdes ioctl failed. (io_type=%u; ret=%d)\n", req->io_type, ret);
    return result::ok;
}

}  // namespace

int get_serdes_info_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t*)
{
    mainboard board;
    if (const int ret = board.query(log_unit))
        return ret;
    LOG_INFO("in get_serdes_info_init mainboard id:0x%x", board.id);
    return pack_request(dev_id, sub_cmd, board, buf, req);
}

int get_serdes_info_cmd_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t* size)
{
    if (!buf || !size)
        return LOG_FAILURE(result::invalid_param,
                           "get_serdes_info_cmd_init Invaild parameter. (dev_id=%u; sub_cmd=%u)\n", dev_id, sub_cmd);
    return is_read(sub_cmd) ? get_serdes_info_init(dev_id, sub_cmd, req, buf, size) : result::not_supported;
}

int set_serdes_info_cmd_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t* size)
{
    if (!buf || !size)
        return LOG_FAILURE(result::invalid_param,
                           "set_serdes_info_cmd_init Invaild parameter. (dev_id=%u; sub_cmd=%u)\n", dev_id, sub_cmd);
    if (!is_write(sub_cmd))
        return result::not_supported;

    mainboard board;
    if (const int ret = board.query(log_unit))
        return ret;
    LOG_INFO("in set_serdes_info_cmd_init mainboard id:0x%x", board.id);
    return pack_request(dev_id, sub_cmd, board, buf, req);
}

int serdes_info_parse_data(serdes_info_req*, serdes_info_rsp* rsp, void* buf, uint32_t sub_cmd, uint32_t* size)
{
    if (!is_read(sub_cmd))
        return result::invalid_param;
    memset_s(buf, *size, 0, *size);
    memcpy_s(buf, serdes_payload_size, rsp->answer, sizeof rsp->answer);
    return result::ok;
}

int get_serdes_info_ioctl(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    if (!buf || !size)
        return LOG_FAILURE(result::invalid_param, "get_serdes_info_ioctl Invaild parameter. (dev_id=%u; sub_cmd=%u)\n",
                           dev_id, sub_cmd);
    if (*size != serdes_payload_size)
        return LOG_FAILURE(result::invalid_param,
                           "get_serdes_info_ioctl size Invaild. (current_size=%u; target_size=%u)\n", *size,
                           serdes_payload_size);
    if (!is_read(sub_cmd))
        return LOG_FAILURE(result::not_supported, "get_serdes_info_ioctl Invaild sub_cmd. (dev_id=%u; sub_cmd=%u)\n",
                           dev_id, sub_cmd);

    serdes_info_req request{};
    serdes_info_rsp reply{};
    if (const int ret = get_serdes_info_cmd_init(dev_id, sub_cmd, &request, buf, size))
        return LOG_FAILURE(ret, "get_serdes_info_cmd_init failed. (dev_id=%u; sub_cmd=%u; ret=%d)\n", dev_id, sub_cmd,
                           ret);
    if (const int ret = serdes_ioctl(serdes_io_type, &request, &reply))
        return LOG_FAILURE(ret, "Get serdes info failed. (dev_id=%u; sub_cmd=%u; ret=%d)\n", dev_id, sub_cmd, ret);
    if (const int ret = serdes_info_parse_data(&request, &reply, buf, sub_cmd, size))
        return LOG_FAILURE(ret, "Parse serdes data failed. (dev_id=%u; sub_cmd=%u; ret=%u)\n", dev_id, sub_cmd, ret);

    *size = serdes_payload_size;
    return result::ok;
}

int set_serdes_info_ioctl(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    if (!buf || !size)
        return LOG_FAILURE(result::invalid_param, "set_serdes_info_ioctl Invaild parameter. (dev_id=%u; sub_cmd=%u)\n",
                           dev_id, sub_cmd);
    if (*size != serdes_payload_size)
        return LOG_FAILURE(result::invalid_param,
                           "set_serdes_info_ioctl size Invaild. (current_size=%u; target_size=%u)\n", *size,
                           serdes_payload_size);
    if (!is_write(sub_cmd))
        return LOG_FAILURE(result::not_supported, "set_serdes_info_ioctl Invaild sub_cmd. (dev_id=%u; sub_cmd=%u)\n",
                           dev_id, sub_cmd);

    serdes_info_req request{};
    serdes_info_rsp reply{};
    if (const int ret = set_serdes_info_cmd_init(dev_id, sub_cmd, &request, buf, size))
        return LOG_FAILURE(ret, "set_serdes_info_cmd_init failed. (dev_id=%u; sub_cmd=%u; ret=%d)\n", dev_id, sub_cmd,
                           ret);
    if (const int ret = serdes_ioctl(serdes_io_type, &request, &reply))
        return LOG_FAILURE(ret, "Set serdes info failed. (dev_id=%u; sub_cmd=%u; ret=%d)\n", dev_id, sub_cmd, ret);
    return result::ok;
}

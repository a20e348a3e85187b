// 06/93, 06/94 and 06/95: setting, reading and clearing a user-configuration item by its name.
#include "lumo/user_config.h"

#include "lumo/manager.h"
#include "lumo/plugin.h"
#include "outband/exchange.h"

#include <algorithm>
#include <array>
#include <cerrno>

// An item's position here is the index passed to the driver, so reordering the entries changes the
// index a name is sent under.
constinit const user_config_info g_user_config_info_product[] = {
    {.name = cert_expired_threshold, .attributes = {0, 0, 1, 0, 0x03DC0000, 0, 0, 1, 7, 1, 0, 0}, .value_text = "0x5A"},
};

namespace {

constexpr uint32_t max_name_len = 32;
// Limits the value of a set and is also the size of the buffer that a get reads into, so raising
// it enlarges both.
constexpr uint32_t max_value_size = 1024;

// Shared by the three commands: a clear fills only the name, a get adds buf_size, and a set fills
// all the fields. The handlers zero it first, and the name's terminator depends on that.
struct user_config_request {
    char name[max_name_len + 1];  // terminated even at full length
    uint32_t buf_size;
    uint8_t* value;  // of a set: inside the request buffer
};

// Compares at most 32 characters, the longest name a request can carry. The index doubles as the
// loop counter, so after a failed search it holds the table size and must not be used.
int devdrv_get_cfg_index_by_name(const char* name, uint32_t* index)
{
    for (*index = 0; *index < std::size(g_user_config_info_product); ++*index)
        if (std::strncmp(g_user_config_info_product[*index].name, name, max_name_len) == 0)
            return result::ok;
    return LOG_FAILURE(-EINVAL, "Find config name failed. (name=\"%s\"\n)", name);
}

int ask_driver(const char* name, user_config_ioctl_arg& arg, call_site item = call_site::here())
{
    // A name that is not in the table ends here, without a call to the driver.
    if (const int ret = devdrv_get_cfg_index_by_name(name, &arg.index))
        return ret;

    // The driver gets arg by pointer and may change it, so the log takes the operation and the
    // device from this copy.
    const user_config_ioctl_arg asked = arg;
    const int ret = nimbra_manager_ioctl(manager_request::user_config, &arg);
    if (ret != 0 && asked.op == user_config_op::set)
        LOG_ERROR_AT(item, "Nimbra manager ioctl failed. (device_id=%u; ret=%d\n)", asked.dev_id, ret);
    else if (ret != 0)
        LOG_ERROR_AT(item, "Nimbra manager ioctl failed. (device_id=%u; ret=%d)\n", asked.dev_id, ret);
    return ret;
}

int devdrv_set_user_config_product(uint32_t dev_id, const char* name, uint8_t* value, uint32_t len)
{
    user_config_ioctl_arg arg{.dev_id = dev_id, .op = user_config_op::set, .length = len, .buffer = value};
    if (const int ret = ask_driver(name, arg))
        return ret;
    // Reached only when the driver has accepted the value, so a failed set does not trigger a
    // refresh.
    if (std::strcmp(name, cert_expired_threshold) == 0)
        refresh_tls_cert_state();
    return result::ok;
}

int devdrv_clear_user_config_product(uint32_t dev_id, const char* name)
{
    user_config_ioctl_arg arg{.dev_id = dev_id, .op = user_config_op::clear};
    return ask_driver(name, arg);
}

int refuse_name(const exchange& ex, uint8_t name_len, call_site check = call_site::here())
{
    LOG_ERROR_AT(check, "Config name len is too large. (device_id=%u; len=%u)\n", ex.dev_id(), name_len);
    // Callers take zero as a passed check, so the result of refuse() has to be nonzero to stop
    // them.
    return ex.refuse();
}

enum class item_access { read, write };

// How all three checks begin. A request that passes has at least one byte of payload.
int check_requester(const exchange& ex, item_access access, call_site check = call_site::here())
{
    if (!ex.complete()) {
        LOG_ERROR_AT(check, "Check para failed. (cb=%d; intf=%d; msg=%d)\n", ex.lacks_cb(), ex.lacks_intf(),
                     ex.lacks_msg());
        return -EINVAL;
    }
    // Reads and writes face different device tests: a read is checked together with its vfid, a
    // write by the device alone.
    if (const int ret = access == item_access::read ? drv_check_is_vdev(ex.dev_id(), ex.vfid())
                                                    : drv_get_dev_phy_mach_flag(ex.dev_id())) {
        LOG_ERROR_AT(check, "Check para failed, device_id error. (ret=%d; dev_id=%u)\n", ret, ex.dev_id());
        return ex.refuse();
    }
    if (ex.payload_length() == 0) {
        LOG_ERROR_AT(check, "Check para failed, req_msg error. (req_msg=%d)\n", !ex.has_request());
        return ex.refuse();
    }
    return result::ok;
}

// False when the name is too long, or the payload too short for it.
bool read_name(byte_reader& payload, uint8_t name_len, user_config_request& request)
{
    const auto name = payload.take(name_len);
    if (!name || name_len > max_name_len)
        return false;
    // The length test has to come before this copy. At most 32 bytes land in name[0] to name[31],
    // and name[32] keeps the zero from the handler's request{}.
    std::copy(name->begin(), name->end(), request.name);
    return true;
}

// The payload: u8 name_len, u32 buf_size, the name, the value.
int check_para_set_user_config_product(const exchange& ex, user_config_request& request)
{
    if (const int ret = check_requester(ex, item_access::write))
        return ret;

    byte_reader payload = ex.payload();
    // Dereferenced without a test because check_requester has already refused an empty payload.
    const uint8_t name_len = *payload.read<uint8_t>();
    if (name_len > max_name_len || !payload.read_into(request.buf_size))
        return refuse_name(ex, name_len);
    if (request.buf_size > max_value_size)
        return LOG_FAILURE(ex.refuse(), "Memcpy or buf_size is error. (ret=%d; size=%u)\n", 0, request.buf_size);
    // Bytes after the value are tolerated, missing ones are not: with name_len 4 and buf_size 2
    // the payload needs at least 1 + 4 + 4 + 2 = 11 bytes.
    if (!read_name(payload, name_len, request) || payload.rest().size() < request.buf_size)
        return LOG_FAILURE(ex.refuse(), "req_msg->length is error. (len=%u)\n", ex.payload_length());
    // The value is not copied. The driver is later given this pointer, so the set must finish
    // while the message is still held.
    request.value = payload.rest().data();
    return result::ok;
}

// The payload: u32 buf_size, u8 name_len, the name.
int check_para_get_user_config_product(const exchange& ex, user_config_request& request)
{
    if (const int ret = check_requester(ex, item_access::read))
        return ret;

    byte_reader payload = ex.payload();
    uint8_t name_len = 0;
    // The size comes before the name length here, the reverse of a set. A payload under five bytes
    // fails at one of these two reads.
    if (!payload.read_into(request.buf_size) || !payload.read_into(name_len))
        return LOG_FAILURE(ex.refuse(), "Req_msg length is error. (length=%u)\n", ex.payload_length());
    if (request.buf_size > max_value_size)
        return LOG_FAILURE(ex.refuse(), "Buf_size is error. (size=%u)\n", request.buf_size);
    return read_name(payload, name_len, request) ? result::ok : refuse_name(ex, name_len);
}

// The payload: u8 name_len, the name.
int check_para_clear_user_config_product(const exchange& ex, user_config_request& request)
{
    if (const int ret = check_requester(ex, item_access::write))
        return ret;

    byte_reader payload = ex.payload();
    const uint8_t name_len = *payload.read<uint8_t>();
    return read_name(payload, name_len, request) ? result::ok : refuse_name(ex, name_len);
}

}  // namespace

int devdrv_get_user_config_product(uint32_t dev_id, const char* name, uint8_t* buf, uint32_t* len)
{
    // The caller's length goes in as the room in buf, and on success the smaller of it and the
    // driver's length comes back: with room for 64, a reported 20 gives 20 and a reported 200
    // gives 64.
    user_config_ioctl_arg arg{.dev_id = dev_id, .op = user_config_op::get, .length = *len, .buffer = buf};
    if (const int ret = ask_driver(name, arg))
        return ret;
    *len = std::min(*len, arg.length);
    return result::ok;
}

void dev_mon_api_set_user_config_product(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    user_config_request request{};
    if (check_para_set_user_config_product(ex, request) != 0)
        return LOG_ERROR("Check set user config para error.\n");

    if (const int ret = devdrv_set_user_config_product(ex.dev_id(), request.name, request.value, request.buf_size)) {
        LOG_ERROR("Devdrv set user config product failed. (ret=%d; device_id=%u)\n", ret, ex.dev_id());
        return ex.fail(ret);
    }
    ex.acknowledge();
}

void dev_mon_api_get_user_config_product(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    user_config_request request{};
    if (check_para_get_user_config_product(ex, request) != 0)
        return LOG_ERROR("Check set user config para error.\n");

    // Allocated at full size whatever the request asks for, and zeroed so that bytes the driver
    // leaves unwritten go out as zeros.
    const auto value = allocate<std::array<uint8_t, max_value_size>>();
    if (!value || memset_s(value->data(), value->size(), 0, value->size()) != 0) {
        LOG_ERROR("Malloc data for config_buf failed.\n");
        return ex.fail(result::buffer_failed);
    }

    const failure_record get_failed = ON_FAILURE("Devdrv get user config product fail. (ret=%d)\n");
    // Starts as the requested size, which the check has held to 1024, and becomes the number of
    // bytes to send.
    uint32_t length = request.buf_size;
    if (ex.step(devdrv_get_user_config_product(ex.dev_id(), request.name, value->data(), &length), get_failed))
        ex.conclude(wemb_get_user_config(intf, msg, length, value->data()), get_failed);
}

void dev_mon_api_clear_user_config_product(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    user_config_request request{};
    if (const int ret = check_para_clear_user_config_product(ex, request))
        return LOG_ERROR("Check clear user config para error. (ret=%d)\n", ret);

    // A failed step ends the handler, so success is logged and acknowledged only after the driver
    // has cleared the item.
    if (!ex.step(devdrv_clear_user_config_product(ex.dev_id(), request.name),
                 ON_FAILURE("Devdrv clear user config product failed. (ret=%d)\n")))
        return;
    LOG_RUN("Dmp clear user config success. (device_id=%u)\n", ex.dev_id());
    ex.acknowledge();
}

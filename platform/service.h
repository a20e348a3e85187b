// The device-management service that loads the plug-in. Of its own records only the leading fields that the plug-in
// uses are declared, so they are handled by pointer and never copied.
#pragma once

#include "platform/types.h"

struct SYSTEM_CB_T {
    void* cmd_hash;
    uint8_t opaque[32];
    uint32_t tavo2mcu_heartbeat_count;
};
static_assert(offsetof(SYSTEM_CB_T, tavo2mcu_heartbeat_count) == 40);

struct reply_interface {
    uint8_t opaque[368];
    uint32_t status_word;
};
static_assert(offsetof(reply_interface, status_word) == 368);

// Begins a request buffer and a reply buffer alike; `length` bytes follow it.
struct message_head {
    uint16_t reserved;
    uint16_t echo;  // a reply repeats its request's
    uint32_t total;
    uint32_t length;
};
static_assert(sizeof(message_head) == 12 && offsetof(message_head, echo) == 2 && offsetof(message_head, length) == 8);

struct request_message {
    uint32_t opaque0;
    uint32_t dev_id;
    uint32_t vfid;  // 0 is the whole device
    uint8_t session_prop;
    uint8_t opaque1[3];
    uint32_t host_root;
    uint8_t opaque2[36];
    message_head* req_msg;
};
static_assert(offsetof(request_message, dev_id) == 4 && offsetof(request_message, session_prop) == 12 &&
              offsetof(request_message, host_root) == 16 && offsetof(request_message, req_msg) == 56);

struct outband_rsp_buf {
    message_head head;
    uint8_t data[4096];
};
static_assert(sizeof(outband_rsp_buf) == 4108);

struct mcu_passthru_req {
    uint16_t length;
    uint8_t reserved[6];
    const uint8_t* data;
};
static_assert(sizeof(mcu_passthru_req) == 16 && offsetof(mcu_passthru_req, data) == 8);

struct mcu_passthru_rsp {
    uint8_t head[8];
    uint32_t length;
    uint8_t data[36];
};
static_assert(sizeof(mcu_passthru_rsp) == 48 && offsetof(mcu_passthru_rsp, data) == 12);

// A handler owns `msg` and answers through the service.
using outband_handler = void(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg);

using dev_info_handler = int(uint32_t dev_id, uint32_t main_cmd, uint32_t sub_cmd, void* buf, uint32_t* size);

enum class dev_info_op : uint32_t { get = 1, set = 2 };

struct dev_info_cmd_entry {
    uint16_t main_cmd;
    uint16_t sub_cmd;
    uint32_t attr_a;
    uint32_t attr_b;
    dev_info_op op;
    uint8_t reserved[16];
    dev_info_handler* handler;
};
static_assert(sizeof(dev_info_cmd_entry) == 40 && offsetof(dev_info_cmd_entry, op) == 12 &&
              offsetof(dev_info_cmd_entry, handler) == 32);

extern "C" {

SYSTEM_CB_T* get_sys_ctl_cb();
int get_sys_running_flag();

int cmd_hash_insert(void* hash, uint32_t main_cmd, uint32_t sub_cmd, uint32_t attr_a, uint32_t attr_b,
                    uint32_t reserved, outband_handler* handler);
int dev_mon_register_device_info(const dev_info_cmd_entry* entry);  // copies the entry

// Each of these sends one answer; 0 means sent. The buffers stay the caller's.
int rsp_mult_send(reply_interface* intf, request_message* msg, outband_rsp_buf* reply);
int wemb_send_failed_response(reply_interface* intf, request_message* msg, int code);
int wemb_send_no_data_response(reply_interface* intf, request_message* msg, int code);
int wemb_passthru_rsp(reply_interface* intf, request_message* msg, const void* data, uint32_t length);
int wemb_get_heartbeat_status(reply_interface* intf, request_message* msg, uint8_t healthy, uint32_t count);
int wemb_get_corvale_information(reply_interface* intf, request_message* msg, uint32_t value);
int wemb_get_gateway_info(reply_interface* intf, request_message* msg, const void* address, uint32_t length);
int wemb_get_ip_info(reply_interface* intf, request_message* msg, const void* record, uint32_t length);
int wemb_get_user_config(reply_interface* intf, request_message* msg, uint32_t length, const void* value);

void free_msg_buff(request_message** msg);

int wemb_sendmsg_to_mcu(uint8_t no_reply, const mcu_passthru_req* request, mcu_passthru_rsp* reply);
int dev_sendmsg_to_mcu(uint8_t dev_id, const mcu_passthru_req* request, mcu_passthru_rsp* reply);

int dev_mon_get_freq(uint32_t dev_id, int info_type, uint32_t* freq);
}

// Reading and writing serdes parameters through the diagnostic driver.
#pragma once

#include "platform/service.h"

constexpr uint32_t serdes_payload_size = 320;

// The start of a payload, and all of it that reaches the driver.
struct serdes_query {
    uint32_t macro_id;
    uint32_t word1;
    uint32_t word2;
    uint32_t word3;
    uint32_t word4;
};

struct serdes_info_req {
    uint16_t dev_id;
    uint16_t macro_id;
    uint16_t word1;
    uint16_t word2;
    uint8_t reserved0[4];
    uint8_t io_type;
    uint8_t sub_cmd;
    uint8_t reserved1[2];
    serdes_query query;
    uint8_t reserved2[44];
};
static_assert(sizeof(serdes_info_req) == 80 && offsetof(serdes_info_req, io_type) == 12 &&
              offsetof(serdes_info_req, query) == 16);

struct serdes_info_rsp {
    uint8_t unread0[16];
    uint8_t answer[serdes_payload_size];
    uint8_t unread1[704];
};
static_assert(sizeof(serdes_info_rsp) == 1040 && offsetof(serdes_info_rsp, answer) == 16);

extern "C" {

// `buf` is a payload, of any alignment. A read (sub command 1 or 2) replaces it; a write is sub command 0.
int get_serdes_info_ioctl(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size);
int set_serdes_info_ioctl(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size);

// Their steps.
int get_serdes_info_cmd_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t* size);
int get_serdes_info_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t* size);
int set_serdes_info_cmd_init(uint32_t dev_id, uint32_t sub_cmd, serdes_info_req* req, void* buf, uint32_t* size);
int serdes_info_parse_data(serdes_info_req* req, serdes_info_rsp* rsp, void* buf, uint32_t sub_cmd, uint32_t* size);

// The reply builder of 06/b2.
int wemb_get_serdes_info(reply_interface* intf, request_message* msg, const void* data, uint32_t size);
}

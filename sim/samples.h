// A sensible request for everything that the plug-in has registered, for whoever wants to walk all of it.
#pragma once

#include "sim/service.h"

namespace sim {

struct sample_request {
    command to;
    bytes payload;

    std::string code() const;  // as "06/30"
};

struct sample_item {
    dev_info_op op;
    uint16_t main_cmd;
    uint16_t sub_cmd;
    const char* purpose;
    bytes buffer;
    int result;  // on a healthy card

    std::string code() const;  // as "8003/2"
};

// In the order of registration. A command with several operations has a request for each.
std::vector<sample_request> sample_requests();

// Also gives the card the TLS key and certificate without which two of them cannot succeed.
std::vector<sample_item> sample_items();

// Payloads and records that the samples are made of.
bytes set_threshold_payload(uint8_t days);
bytes display_payload(uint32_t reply_size, const std::string& pem_text);
bytes signing_request_record();

}  // namespace sim

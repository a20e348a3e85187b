// The device-management service: it keeps what the plug-in registers and delivers requests to it.
#pragma once

#include "platform/service.h"
#include "sim/bytes.h"

#include <atomic>

namespace sim {

struct command {
    uint32_t main_cmd;
    uint32_t sub_cmd;
    uint32_t attr_a;
    uint32_t attr_b;
    outband_handler* handler;
};

struct service_state {
    bool has_control_block = true;
    bool has_command_hash = true;
    uint32_t heartbeat_count = 0;
    uint32_t ddr_frequency = 2666;
    std::vector<command> commands;
    std::vector<bytes> items;  // the entries as they were registered
};

inline service_state service;
inline std::atomic<bool> service_running = true;

// Null when nothing is registered there.
outband_handler* find_command(uint32_t main_cmd, uint32_t sub_cmd);

enum missing_argument : uint8_t { no_cb = 1, no_intf = 2, no_msg = 4, no_req_msg = 8 };

// Everything of a request but its payload.
struct envelope {
    uint32_t device = 0;
    uint32_t vfid = 0;
    uint8_t session_prop = 0;
    uint32_t host_root = 0;
    uint8_t missing = 0;
};

struct answer {
    std::string_view via;  // the service's function that sent it; empty when none came
    int code = 0;
    uint32_t total = 0;
    bytes data;

    bool operator==(const answer&) const = default;
};

// One request on its way through a handler. It requires what holds for every request: at most one answer, a
// well-formed reply buffer, one release, and nothing touched after it.
class delivery {
public:
    delivery(const bytes& payload, const envelope& from);
    ~delivery();

    const answer& to(outband_handler* handler);

    uint32_t status_word() const;
    uint32_t status_word_when_sent() const { return status_when_sent_; }

    // For the service's functions, which work on the delivery of their thread.
    void accept(std::string_view via, const void* intf, const void* msg, int code, uint32_t total, const void* data,
                size_t size);
    void check_reply_buffer(const uint8_t* buffer) const;
    void release(const void* msg);

private:
    void set_released(bool released);

    uint8_t missing_;
    bytes control_block_;
    bytes interface_;
    bytes request_;
    bytes message_;
    answer answer_;
    uint32_t status_when_sent_ = 0;
    bool released_ = false;
};

answer ask(outband_handler* handler, const bytes& payload = {}, const envelope& from = {});
answer ask(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload = {}, const envelope& from = {});

// A device-information call. The buffer is cut to the size that the handler leaves.
int call_item(dev_info_op op, uint32_t main_cmd, uint32_t sub_cmd, bytes& buffer, uint32_t device = 0);
dev_info_handler* find_item(dev_info_op op, uint32_t main_cmd, uint32_t sub_cmd);

}  // namespace sim

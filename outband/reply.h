// The one reply builder. Each command has a named builder over it, since a failure is logged under that name.
#pragma once

#include "lumo/link_records.h"
#include "platform/service.h"
#include "support/bytes.h"

#include <atomic>
#include <initializer_list>

constexpr char log_unit[] = "dev_mon_cmd_manager";  // of every file in this folder

// Where an answer goes.
struct requester {
    reply_interface* intf;
    request_message* msg;
};

// The service wants to see these around the sending of an optical, port, interconnect or FMEA record.
enum class reply_status : uint32_t { sending = 220, sent = 32 };

inline void set_status_word(requester to, reply_status status)
{
    // Handlers on several threads may have been given the same interface.
    std::atomic_ref{to.intf->status_word}.store(static_cast<uint32_t>(status), std::memory_order_relaxed);
}

void set_cmd_version_and_valid_mask(versioned_head& head, uint64_t mask, uint8_t version);

// Sends the pieces, one behind the other, as one reply. Returns the service's result, -ENOMEM or -EINVAL.
int send_reply(requester to, uint32_t total, std::initializer_list<byte_view> pieces,
               call_site builder = call_site::here());

template <class Record>
int send_record(requester to, const Record& record, call_site builder = call_site::here())
{
    return send_reply(to, sizeof record, {bytes_of(record)}, builder);
}

// The handler follows it with exchange::conclude_announced.
template <class Record>
int send_announced(requester to, const Record& record, uint32_t total = sizeof(Record),
                   call_site builder = call_site::here())
{
    set_status_word(to, reply_status::sending);
    return send_reply(to, total, {bytes_of(record)}, builder);
}

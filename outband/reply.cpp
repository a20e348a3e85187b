/*
 * Packs byte pieces into one zeroed heap buffer and hands it to the service, and stamps the
 * version and mask into a record's head.
 */
#include "outband/reply.h"

#include "support/owners.h"

#include <cerrno>

void set_cmd_version_and_valid_mask(versioned_head& head, uint64_t mask, uint8_t version)
{
    head.cmd_version = version;
    std::memcpy(head.valid_mask, &mask, sizeof head.valid_mask);
}

int send_reply(requester to, uint32_t total, std::initializer_list<byte_view> pieces, call_site builder)
{
    const auto reply = allocate<outband_rsp_buf>();
    if (!reply) {
        LOG_ERROR_AT(builder, "ob malloc failed.");
        return -ENOMEM;
    }
    if (memset_s(reply.get(), sizeof *reply, 0, sizeof *reply) != 0) {
        LOG_ERROR_AT(builder, "ob memset_s failed.");
        return -EINVAL;
    }

    uint32_t length = 0;
    for (const byte_view piece : pieces) {
        const size_t room = sizeof reply->data - length;
        // The room shrinks with each piece, so the pieces must fit data together, not just singly.
        // One that doesn't fit ends the call before anything is sent.
        if (piece.size() > room || memmove_s(reply->data + length, room, piece.data(), piece.size()) != 0)
            return -EINVAL;
        length += static_cast<uint32_t>(piece.size());
    }

    const message_head* request = to.msg->req_msg;
    // A message without a request is still answered, with echo 0. The total is the caller's
    // figure, while length counts the bytes packed here.
    reply->head = {.echo = request ? request->echo : uint16_t{0}, .total = total, .length = length};
    return rsp_mult_send(to.intf, to.msg, reply.get());
}

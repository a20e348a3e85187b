/*
 * Plays the service that hosts the plug-in: it records the commands and items registered with it,
 * calls their handlers and captures what they answer. ask wraps a payload in a delivery, which
 * lays out the request as raw memory and makes itself current while the handler runs. The reply
 * functions find it through current and hand it the answer, and free_msg_buff tells it of the
 * release. current belongs to a thread, so a handler must answer and release on the thread that
 * called it. Rules about answers, releases and untouched memory are checked along the way with
 * require.
 */
#include "sim/service.h"

#include "sim/calls.h"

#include <algorithm>

// ASan's, and absent without it.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
[[gnu::weak]] void __asan_poison_memory_region(const volatile void*, size_t);
[[gnu::weak]] void __asan_unpoison_memory_region(const volatile void*, size_t);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace sim {
namespace {

constexpr uint8_t filler = 0xEE;  // in every byte that the plug-in has no business with
// Placed at bytes 2 and 3 of a request and expected at the same place in a reply. They differ from
// the filler and from zero, so a reply that copies the wrong bytes or none is noticed.
constexpr uint8_t echoed[] = {0x5A, 0xC3};
constexpr size_t status_word_at = 368;
// Two zeros, the two echoed bytes, the total and the length of the data: 2 + 2 + 4 + 4. The data
// follows, up to 4096 bytes in a buffer of 4108.
constexpr size_t head_size = 12;
constexpr size_t reply_size = 4108;

// Set only while delivery::to runs a handler. The reply functions dereference it unchecked, so
// they must not be called at other times.
thread_local delivery* current = nullptr;

bytes address_of(const void* object)
{
    return le64(reinterpret_cast<uintptr_t>(object));
}

// Lays out the address of the command list at 0 and the heartbeat count at 40, with filler between
// them. It is a snapshot: later changes to service do not reach a block already built.
bytes control_block()
{
    const bytes block = with(bytes(44, filler), 0, address_of(service.has_command_hash ? &service.commands : nullptr));
    return with(block, 40, le32(service.heartbeat_count));
}

// The copy has no spare capacity, so that a read beyond it shows.
bytes exact(const bytes& record)
{
    return record;
}

// The default for via is evaluated at the call, so it names the reply function that called send.
// Faults are injected and answers recorded under that name. After a fault nothing has been
// accepted, so the handler may still answer in another way.
int send(const void* intf, const void* msg, int code, const void* data = nullptr, size_t size = 0, uint32_t total = 0,
         const char* via = __builtin_FUNCTION())
{
    if (const int fault = injected_fault(via))
        return fault;
    current->accept(via, intf, msg, code, total, data, size);
    return 0;
}

}  // namespace

// Returns the earliest registration if a code was registered twice, and null if it was not
// registered.
outband_handler* find_command(uint32_t main_cmd, uint32_t sub_cmd)
{
    for (const command& entry : service.commands)
        if (entry.main_cmd == main_cmd && entry.sub_cmd == sub_cmd)
            return entry.handler;
    return nullptr;
}

dev_info_handler* find_item(dev_info_op op, uint32_t main_cmd, uint32_t sub_cmd)
{
    // The codes are compared as the four bytes at the start of the entry. The operation lies at 12
    // and the handler's address at 32.
    for (const bytes& entry : service.items)
        if (slice(entry, 0, 4) == le16(main_cmd, sub_cmd) && field<dev_info_op>(entry, 12) == op)
            return field<dev_info_handler*>(entry, 32);
    return nullptr;
}

// Builds the memory that the handler sees, with filler in the fields that it should not use. The
// request has the echoed bytes at 2, the payload's length at 8 and the payload from 12. The
// message has the device at 4, the vfid at 8, the session property at 12, the host flag at 16 and
// the request's address at 56. It points into request_, which must therefore be built first and
// not be resized afterwards.
delivery::delivery(const bytes& payload, const envelope& from)
    : missing_{from.missing}, control_block_{control_block()}, interface_{with(bytes(status_word_at + 8, filler),
                                                                               status_word_at, le32(0))},
      request_{exact(bytes{filler, filler, echoed[0], echoed[1]} + bytes(4, filler) + le32(payload.size()) + payload)},
      message_{bytes(4, filler) + le32(from.device, from.vfid) + bytes{from.session_prop, filler, filler, filler} +
               le32(from.host_root) + bytes(36, filler) + address_of(missing_ & no_req_msg ? nullptr : request_.data())}
{
}

// Lifts the ASan mark before the buffers are given back. The status word is then masked with
// filler, so that a changed byte anywhere else in the interface stands out.
delivery::~delivery()
{
    set_released(false);
    require(with(interface_, status_word_at, bytes(4, filler)) == bytes(interface_.size(), filler),
            "only the status word of the reply interface is written");
}

// Can be called repeatedly on one delivery. Clearing via is enough to mark the answer as missing;
// the other fields keep their old values until the next one is accepted. The release is required
// whether or not the handler answered, even if it was given a null message. The returned reference
// lasts as long as the delivery.
const answer& delivery::to(outband_handler* handler)
{
    set_released(false);
    answer_.via = {};
    current = this;
    handler(missing_ & no_cb ? nullptr : reinterpret_cast<SYSTEM_CB_T*>(control_block_.data()),
            missing_ & no_intf ? nullptr : reinterpret_cast<reply_interface*>(interface_.data()),
            missing_ & no_msg ? nullptr : reinterpret_cast<request_message*>(message_.data()));
    current = nullptr;
    require(released_, "the message is released");
    return answer_;
}

uint32_t delivery::status_word() const
{
    uint32_t word;
    // Copied because the word lies in a buffer of bytes.
    std::memcpy(&word, &interface_[status_word_at], sizeof word);
    return word;
}

// The pointers must be the very ones handed to the handler, so one that was given a null interface
// or message cannot answer. The data is copied, which lets the callers pass local variables.
void delivery::accept(std::string_view via, const void* intf, const void* msg, int code, uint32_t total,
                      const void* data, size_t size)
{
    require(intf == interface_.data() && msg == message_.data() && !released_, "an answer is for a live request");
    require(answer_.via.empty(), "a request gets one answer");
    const auto* first = static_cast<const uint8_t*>(data);
    answer_.via = via;
    answer_.code = code;
    answer_.total = total;
    answer_.data.assign(first, first + size);
    // Kept apart because the handler can still change the word after sending.
    status_when_sent_ = status_word();
}

// Reads the full 4108 bytes, not just the used part. With a length of 5 the data ends at 17, and
// bytes 17 to 4107 must be zero. Testing the end first keeps the remaining size from wrapping
// around. Without a request there is nothing to echo, so zeros are expected there.
void delivery::check_reply_buffer(const uint8_t* buffer) const
{
    const bytes reply = bytes_at(buffer, reply_size);
    const bytes echo = missing_ & no_req_msg ? zeros(2) : bytes_at(echoed, 2);
    require(slice(reply, 0, 4) == zeros(2) + echo, "a reply begins with two zeros and the echoed bytes");
    const size_t end = head_size + field(reply, 8);
    require(end <= reply_size && slice(reply, end, reply_size - end) == zeros(reply_size - end),
            "zeros follow a reply's data");
}

// Null is accepted only if the handler was given a null message.
void delivery::release(const void* msg)
{
    require(!released_ && msg == (missing_ & no_msg ? nullptr : message_.data()), "the message is released once");
    set_released(true);
}

// Under ASan a released message and its request become unreadable, so a later access by the
// handler is reported at once. Without ASan the weak functions are null and only the flag changes.
void delivery::set_released(bool released)
{
    released_ = released;
    if (const auto mark = released ? __asan_poison_memory_region : __asan_unpoison_memory_region) {
        mark(message_.data(), message_.size());
        mark(request_.data(), request_.size());
    }
}

answer ask(outband_handler* handler, const bytes& payload, const envelope& from)
{
    require(handler, "the command is registered");
    // The answer is copied out before the temporary delivery is destroyed, and the destructor then
    // checks the interface.
    return delivery{payload, from}.to(handler);
}

answer ask(uint32_t main_cmd, uint32_t sub_cmd, const bytes& payload, const envelope& from)
{
    return ask(find_command(main_cmd, sub_cmd), payload, from);
}

// The size goes in as the buffer's and comes back as the handler's. The buffer is cut to it but
// never grown: of 280 bytes 64 remain if 64 are reported, and 280 if 300 are. This happens on
// failure too.
int call_item(dev_info_op op, uint32_t main_cmd, uint32_t sub_cmd, bytes& buffer, uint32_t device)
{
    dev_info_handler* handler = find_item(op, main_cmd, sub_cmd);
    require(handler, "the item is registered");
    buffer = exact(buffer);
    auto size = static_cast<uint32_t>(buffer.size());
    const int ret = handler(device, main_cmd, sub_cmd, buffer.data(), &size);
    buffer.resize(std::min<size_t>(size, buffer.size()));
    return ret;
}

}  // namespace sim

using namespace sim;

// The block is static because its address is returned. It is rebuilt on each call to show the
// current state of service, so a pointer holds only until the next call.
SYSTEM_CB_T* get_sys_ctl_cb()
{
    static bytes block;
    block = control_block();
    return service.has_control_block ? reinterpret_cast<SYSTEM_CB_T*>(block.data()) : nullptr;
}

int get_sys_running_flag()
{
    // Relaxed order suffices for the flag's own value, but a reader may not conclude anything
    // about other memory from it.
    return service_running.load(std::memory_order_relaxed);
}

// The hash must be the address that the control block carries in its first eight bytes.
int cmd_hash_insert(void* hash, uint32_t main_cmd, uint32_t sub_cmd, uint32_t attr_a, uint32_t attr_b,
                    uint32_t reserved, outband_handler* handler)
{
    require(hash == &service.commands && reserved == 0, "a command goes into the service's hash");
    return serve({}, [&] { service.commands.push_back({main_cmd, sub_cmd, attr_a, attr_b, handler}); });
}

// Copies 40 bytes of the entry, so it need not outlive the call. find_item reads the copy by
// offset.
int dev_mon_register_device_info(const dev_info_cmd_entry* entry)
{
    return serve({}, [&] { service.items.push_back(bytes_at(entry, 40)); });
}

int dev_mon_get_freq(uint32_t dev_id, int info_type, uint32_t* freq)
{
    return serve({{dev_id, info_type}}, [&] { give(freq, service.ddr_frequency); });
}

int rsp_mult_send(reply_interface* intf, request_message* msg, outband_rsp_buf* reply)
{
    const auto* buffer = reinterpret_cast<const uint8_t*>(reply);
    // The layout is checked before a fault can be injected, so a malformed reply is noticed even
    // when sending it fails.
    if (!running_bare())
        current->check_reply_buffer(buffer);
    // The total comes first, at 4, and the length of this part's data at 8, while send takes them
    // the other way round.
    uint32_t total_and_length[2];
    std::memcpy(total_and_length, buffer + 4, sizeof total_and_length);
    return send(intf, msg, 0, buffer + head_size, total_and_length[1], total_and_length[0]);
}

// Cannot be made to fail: it is the last resort, and nobody reads its result.
int wemb_send_failed_response(reply_interface* intf, request_message* msg, int code)
{
    current->accept(__func__, intf, msg, code, 0, nullptr, 0);
    return 0;
}

// Passes a code without data, and unlike the failed response it can be made to fail.
int wemb_send_no_data_response(reply_interface* intf, request_message* msg, int code)
{
    return send(intf, msg, code);
}

int wemb_passthru_rsp(reply_interface* intf, request_message* msg, const void* data, uint32_t length)
{
    return send(intf, msg, 0, data, length);
}

int wemb_get_heartbeat_status(reply_interface* intf, request_message* msg, uint8_t healthy, uint32_t count)
{
    // Five bytes without padding: the health flag, then the count in little-endian order.
    const bytes data = bytes{healthy} + le32(count);
    return send(intf, msg, 0, data.data(), data.size());
}

int wemb_get_corvale_information(reply_interface* intf, request_message* msg, uint32_t value)
{
    return send(intf, msg, 0, &value, sizeof value);
}

int wemb_get_gateway_info(reply_interface* intf, request_message* msg, const void* address, uint32_t length)
{
    return send(intf, msg, 0, address, length);
}

int wemb_get_ip_info(reply_interface* intf, request_message* msg, const void* record, uint32_t length)
{
    return send(intf, msg, 0, record, length);
}

int wemb_get_user_config(reply_interface* intf, request_message* msg, uint32_t length, const void* value)
{
    // The length comes before the value in this signature, so the two change places here.
    return send(intf, msg, 0, value, length);
}

// The caller's pointer is cleared after the release, which still needs its value for the check.
void free_msg_buff(request_message** msg)
{
    current->release(*msg);
    *msg = nullptr;
}

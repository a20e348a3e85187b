// 00/89: the packet counters of the device's ethernet interface, as ethtool lists them.
#include "outband/exchange.h"

#include <algorithm>
#include <cerrno>

namespace {

// The counters' low 32 bits.
struct outband_package_info {
    // The order of the fields is the order in the reply, which differs from the order in which the
    // handler reads the counters.
    uint32_t tx_total_pkt;
    uint32_t rx_total_pkt;
    // Bad packets of both directions added together.
    uint32_t bad_pkt;
};
static_assert(sizeof(outband_package_info) == 12);

// The status is echoed because pclose cannot tell it in a process that reaps its own children.
constexpr char statistics_command[] =
    "ethtool -S eth%u | grep -E 'mac_tx_total_pkt_num|mac_tx_bad_pkt_num|mac_rx_bad_pkt_num|mac_rx_total_pkt_num';"
    "echo __returned_value_$?";
// Must stay identical to the text echoed at the end of the command; if they differ, no status is
// recognised and the marker line would be collected as if it were a counter.
constexpr char status_marker[] = "__returned_value_";

constexpr uint32_t listing_size = 296;

// Maps the local device id to the number that completes the interface name, so 2 gives eth2. The
// driver's code is logged and replaced by -EINVAL.
int out_band_get_eth_id(uint32_t dev_id, uint32_t* eth_id)
{
    if (!eth_id)
        return LOG_FAILURE(-EINVAL, "Ethernet id is null.\n");
    if (const int ret = drvGetDevIDByLocalDevID(dev_id, eth_id))
        return LOG_FAILURE(-EINVAL, "Get device id failed. (ret=%d; local_device_id=%d)\n", ret, dev_id);
    LOG_INFO("Get ethernet id success. (ethernet_id=%u)\n", *eth_id);
    return result::ok;
}

// Moves the kept characters forward and ends the text after them: "a?b?" becomes "ab". The text
// must be terminated, since its length is measured first.
void out_band_remove_char(char* text, char unwanted)
{
    *std::remove(text, text + std::strlen(text), unwanted) = '\0';
}

// Collects lines into the zeroed `out` for as long as they leave room for a terminator.
int out_band_get_fstream_info(FILE* stream, char* out, uint32_t size)
{
    bool status_seen = false;
    uint32_t collected = 0;
    char line[256];
    // fgets returns at most 255 characters, so a longer line would arrive in pieces, each handled
    // as a line of its own.
    while (std::fgets(line, sizeof line, stream)) {
        if (const char* marker = std::strstr(line, status_marker)) {
            // After a pipeline $? is the status of its last command, here grep. When no counter
            // line matches, grep gives 1 and the call fails.
            if (const auto status = static_cast<int>(std::strtol(marker + std::strlen(status_marker), nullptr, 10)))
                return LOG_FAILURE(-EINVAL, "Execute cmd failed. (ret=%d)\n", status);
            status_seen = true;
            continue;
        }

        // Has to happen before the length is taken, as it can shorten the line.
        out_band_remove_char(line, '?');
        const auto length = static_cast<uint32_t>(std::strlen(line));
        // A line is kept whole or not at all. With 290 characters collected and a size of 296,
        // five more still fit and leave one zero at the end; six end the listing, and what was
        // collected counts as success.
        if (collected + length >= size)
            return result::ok;
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the zeros behind it end the text
        if (const int ret = memcpy_s(out + collected, size - collected, line, length))
            return LOG_FAILURE(-EINVAL, "Memcpy failed. (ret=%d; offset=%u; size_out=%u)\n", ret, collected, size);
        collected += length;
    }
    // Output that ends without a status line means the shell did not get as far as the echo, so it
    // is not taken for an empty listing.
    return status_seen ? result::ok : LOG_FAILURE(-EINVAL, "Execute cmd failed, its output has no status.\n");
}

int get_mac_buf(uint32_t dev_id, char* out, uint32_t size)
{
    uint32_t eth_id = 0;
    if (const int ret = out_band_get_eth_id(dev_id, &eth_id))
        return LOG_FAILURE(ret, "Get ethernet id failed. (ret=%d; dev_id=%u)\n", ret, dev_id);

    char command[256];
    // The limit leaves one byte for the terminator. A result of 0 or less means there is no usable
    // command, so nothing is started.
    if (const int ret = snprintf_s(command, sizeof command, sizeof command - 1, statistics_command, eth_id); ret <= 0)
        return LOG_FAILURE(result::access_failed, "Snprintf mac stat error, expect bigger than 0. (ret=%d)\n", ret);

    // The pointer owns the pipe, so the returns below need no close of their own.
    const pipe_ptr stream{popen(command, "r")};
    if (!stream)
        return LOG_FAILURE(result::exec_failed, "Ethtool exec cmd failed. (cmd=\"%s\")\n", command);
    if (const int ret = out_band_get_fstream_info(stream.get(), out, size))
        return LOG_FAILURE(ret, "Get fstream info failed. (cmd=\"%s\"; ret=%d)\n", command, ret);
    return result::ok;
}

// A counter that cannot be read counts 0.
u64 out_band_get_stat_item(const char* text, const char* name)
{
    const char* found = std::strstr(text, name);
    if (!found)
        return LOG_FAILURE(0, "Get stat from index failed. (index=\"%s\")\n", name);

    char label[64];
    u64 value = 0;
    // From "mac_tx_total_pkt_num: 1234" the %s takes the name with its colon, 21 characters, and
    // %llu takes 1234. The size after label belongs to %s, as sscanf_s requires.
    if (const int fields = sscanf_s(found, "%s%llu", label, sizeof label, &value); fields != 2)
        return LOG_FAILURE(0, "Sscanf substr to pkt num failed. (ret=%d)\n", fields);
    return value;
}

int wemb_out_band_get_package_info(requester to, const outband_package_info& record)
{
    return send_record(to, record);
}

}  // namespace

void dev_mon_api_out_band_get_package_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (!ex.present(enclosed_checks) || !ex.device_in_range())
        return;

    // Zeroed because the collector writes no terminator and relies on the zeros behind the text.
    char listing[listing_size + 1] = {};
    if (!ex.step(get_mac_buf(ex.dev_id(), listing, listing_size), ON_FAILURE("Get mac buf failed. (ret=%d)\n")))
        return;

    // The cast keeps the low 32 bits, so a count of 4294967297 is reported as 1. A counter missing
    // from the listing gives 0 and does not stop the reply.
    const auto counter = [&](const char* name) { return static_cast<uint32_t>(out_band_get_stat_item(listing, name)); };
    outband_package_info record{};
    record.tx_total_pkt = counter("mac_tx_total_pkt_num");
    record.bad_pkt = counter("mac_tx_bad_pkt_num");
    // Added in 32 bits, so the sum wraps as the single counters do.
    record.bad_pkt += counter("mac_rx_bad_pkt_num");
    record.rx_total_pkt = counter("mac_rx_total_pkt_num");
    ex.conclude(wemb_out_band_get_package_info(ex.sender(), record));
}

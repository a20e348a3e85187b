/*
 * Pairs what the plug-in has registered with requests that a healthy card should answer.
 * sample_requests and sample_items go through the service's lists and choose a payload or buffer
 * by command code, so they give nothing before registration. Preparing the items also changes the
 * card's TLS state. The payload builders at the end serve callers that need other values.
 */
#include "sim/samples.h"

#include "sim/authority.h"
#include "sim/tee.h"

namespace sim {
namespace {

// Its 22 characters must match the length byte written before it in the payloads below.
const bytes threshold_name = text("cert_expired_threshold");

// The case labels join the two codes, so 06/93 is 0x0693. An entry in the returned list is one
// request, and the requests are sent in that order.
std::vector<bytes> payloads_of(const command& registered)
{
    switch (registered.main_cmd << 8 | registered.sub_cmd) {
    case 0x060B:
        return {bytes{0x02, 0x80, 0} + le16(0x000F) + le32(0, 2)};
    case 0x0692:
        return {f32(280.5) + text("PRW5HZOM01", 15)};
    case 0x0693:
        return {set_threshold_payload(30)};
    case 0x0694:
        return {le32(1) + bytes{22} + threshold_name};
    case 0x0695:
        return {bytes{22} + threshold_name};
    case 0x06A2:
        return {{0}, {1}};
    case 0x06A4:  // start for a minute, state, result, clear, close
        return {bytes{1, 0} + le32(60) + bytes{0, 1, 0}, {0, 1, 0}, {3, 1, 0}, {2, 1, 0}, {4, 1, 0}};
    case 0x06B0:
        return {le32(0)};
    case 0x06B1:
        // The third word is the length of the data behind it, so 320 must change together with the
        // zeros.
        return {le32(0, 0, 320) + zeros(320)};
    case 0x06B2:
        return {le32(0, 1, 320) + zeros(320)};
    case 0x06B5:
        return {{1}};
    case 0x06B6:
        // Room for one record of 180 bytes, as the PEM text holds a single self-signed
        // certificate.
        return {display_payload(180, issue(root_form(), root_form()))};
    default:
        // One empty payload, not an empty list, which would leave the command out of the walk.
        return {{}};
    }
}

// Operation and main command pick the sample; the subcommand matters only for reading 8003. The
// expected result is 0 unless given.
sample_item sample_of(dev_info_op op, uint16_t main_cmd, uint16_t sub_cmd)
{
    const bool gets = op == dev_info_op::get;
    const auto sample = [&](const char* purpose, const bytes& buffer, int result = 0) {
        return sample_item{op, main_cmd, sub_cmd, purpose, buffer, result};
    };

    switch (main_cmd) {
    case 0x8003:
        // Requires a chain in the card's TLS state, which sample_items puts there before it calls
        // this.
        if (!gets)
            return sample("import a TLS chain", *tee.tls.chain);
        return sub_cmd == 0 ? sample("get a signing request", signing_request_record())
                            : sample("get the TLS certificate's summary", zeros(280));
    case 0x8005:
        // Expected to be refused: 0xFFFE is the right result here.
        return sample("use a national cipher", zeros(16), 0xFFFE);
    case 0x8006:
        return sample("get the PCIe bandwidth", zeros(64));
    case 0x8007:
        return sample("get the interconnect's bandwidth", zeros(64));
    default:
        return gets ? sample("get an item of the driver", zeros(64)) : sample("set an item of the driver", le32(1));
    }
}

}  // namespace

std::string sample_request::code() const
{
    return hex({static_cast<uint8_t>(to.main_cmd)}) + "/" + hex({static_cast<uint8_t>(to.sub_cmd)});
}

std::vector<sample_request> sample_requests()
{
    std::vector<sample_request> all;
    for (const command& registered : service.commands)
        for (const bytes& payload : payloads_of(registered))
            all.push_back({registered, payload});
    return all;
}

// The main command is shown as four hexadecimal digits, high byte first, and the subcommand in
// decimal.
std::string sample_item::code() const
{
    return hex({static_cast<uint8_t>(main_cmd >> 8), static_cast<uint8_t>(main_cmd)}) + "/" + std::to_string(sub_cmd);
}

std::vector<sample_item> sample_items()
{
    // Must precede the loop, because the sample for importing a chain copies this one.
    tee.tls = {.has_key = true, .chain = issue_chain({leaf_form(), root_form()})};
    std::vector<sample_item> all;
    all.reserve(service.items.size());
    // A registered entry is kept as raw bytes, with the main command at 0, the subcommand at 2 and
    // the operation at 12.
    for (const bytes& entry : service.items)
        all.push_back(sample_of(field<dev_info_op>(entry, 12), field<uint16_t>(entry, 0), field<uint16_t>(entry, 2)));
    return all;
}

// 28 bytes: the length of the name, a word, the 22 characters of the name, and the days in a
// single byte.
bytes set_threshold_payload(uint8_t days)
{
    return bytes{22} + le32(1) + threshold_name + bytes{days};
}

// The reply size decides how many records fit, at 180 bytes for a certificate: 360 for a leaf and
// its root.
bytes display_payload(uint32_t reply_size, const std::string& pem_text)
{
    return le32(reply_size, pem_text.size()) + text(pem_text);
}

// Five name fields of 16 bytes and 2120 zeros, 2200 bytes in all. The same record brings back the
// request, whose length and text lie at 148 and 152, within the zeros.
bytes signing_request_record()
{
    return text("US", 16) + text("Prov", 16) + text("City", 16) + text("Org1", 16) + text("Dept1", 16) + zeros(2120);
}

}  // namespace sim

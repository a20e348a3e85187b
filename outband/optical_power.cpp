// 06/8e, 06/a7 and 06/a2: the optical module's power, its SNR, and its runtime and alarm records.
#include "outband/record_command.h"

#include <cerrno>

namespace {

// Seventeen 32-bit words: the lead word, then four groups of four. tx_bias therefore starts at 4 +
// 16 + 16 = 36.
struct outband_xsfp_power_info {
    uint32_t lead_word;
    uint32_t tx_power[4];
    uint32_t rx_power[4];
    uint32_t tx_bias[4];
    uint32_t tail_words[4];
};
static_assert(sizeof(outband_xsfp_power_info) == 68 && offsetof(outband_xsfp_power_info, tx_bias) == 36);

// Packed because the 16-bit fields 2 to 4 end at byte 22, where field5 has to start; natural
// alignment would move it to 24. The version head takes the first 8 bytes.
struct [[gnu::packed]] outband_extend_power_runtime_info {
    versioned_head version;
    uint32_t field0;  // seconds
    uint32_t field1;  // seconds
    uint16_t field2;
    uint16_t field3;
    uint16_t field4;
    uint32_t field5;
    uint32_t field6;  // seconds
    uint16_t field7;
    uint16_t field8;
};
static_assert(sizeof(outband_extend_power_runtime_info) == 34 &&
              offsetof(outband_extend_power_runtime_info, field5) == 22);

// The 8-byte head and 13 bytes of alarms make 21. The odd size leaves no room for padding, so
// optical_alarms must itself be free of alignment needs.
struct outband_extend_power_alarm_info {
    versioned_head version;
    optical_alarms alarms;
};
static_assert(sizeof(outband_extend_power_alarm_info) == 21);

// In these masks field n is bit 55 - n. The 3 at the top sets bits 53 and 52, so the two arrays
// are fields 2 and 3.
constexpr uint64_t power_extra_mask = 0x30000000000000;  // the two SNR arrays
// 0xA9 is 1010 1001 in binary, read from field 0 on the left. The converter fills the remaining
// fields too, but their bits stay clear.
constexpr uint64_t runtime_mask = 0xA9000000000000;      // fields 0, 2, 4 and 7
constexpr uint64_t alarm_mask = 0xF8000000000000;        // all five fields

// Selects the runtime record in the 06/a2 request; every other value of that byte selects the
// alarm record.
constexpr uint8_t runtime_selector = 0;

// Lead and tail words are copied directly, the three lane arrays through the checked helpers. The
// chain stops at the first failure with -EINVAL, by which time dst may be partly written, so the
// caller must not send it.
int copy_power_info_from_xsfp_additional_info(const xsfp_additional_info& src, outband_xsfp_power_info& dst)
{
    dst.lead_word = src.lead_word;
    // The length is the destination's, so the source array must hold at least these 16 bytes.
    std::memcpy(dst.tail_words, src.tail_words, sizeof dst.tail_words);
    const bool copied =
        fill_checked(dst.rx_power, 0xFF, ON_FAILURE("Rx power info init memset failed. (ret=%d)\n")) &&
        copy_checked(dst.rx_power, src.rx_power, ON_FAILURE("Rx power info memcpy failed. (ret=%d)\n")) &&
        fill_checked(dst.tx_power, 0xFF, ON_FAILURE("Tx power info init memset failed. (ret=%d)\n")) &&
        copy_checked(dst.tx_power, src.tx_power, ON_FAILURE("Tx power info memcpy failed. (ret=%d)\n")) &&
        fill_checked(dst.tx_bias, 0xFF, ON_FAILURE("Tx bais info init memset failed. (ret=%d)\n")) &&
        copy_checked(dst.tx_bias, src.tx_bias, ON_FAILURE("Tx bias info memcpy failed. (ret=%d)\n"));
    return copied ? result::ok : -EINVAL;
}

// Copies the two SNR arrays and nothing else; the caller sets the version head afterwards.
int copy_extend_info_from_xsfp_additional_info_extra(const xsfp_additional_info& src,
                                                     outband_xsfp_power_info_extra& dst)
{
    const bool copied =
        copy_checked(dst.host_snr, src.host_snr, ON_FAILURE("Host snr info memcpy failed. (ret=%d)\n")) &&
        copy_checked(dst.media_snr, src.media_snr, ON_FAILURE("Media snr info memcpy failed. (ret=%d)\n"));
    return copied ? result::ok : -EINVAL;
}

// optical_identity.cpp has a helper of the same name with another log text. The anonymous
// namespaces keep the two apart when the program is linked.
int read_additional(uint32_t dev_id, xsfp_additional_info& additional, call_site caller = call_site::here())
{
    const int ret = xsfp_get_additional_info(dev_id, 0, &additional);
    if (ret != 0)
        LOG_ERROR_AT(caller, "Get xsfp additional info failed. (ret=%d; dev_id=%u)\n", ret, dev_id);
    return ret;
}

// The library fills a local record first, so a failed read leaves *out as it was.
int get_xsfp_power_info(uint32_t dev_id, outband_xsfp_power_info* out)
{
    xsfp_additional_info additional{};
    if (const int ret = read_additional(dev_id, additional))
        return ret;
    if (const int ret = copy_power_info_from_xsfp_additional_info(additional, *out))
        return LOG_FAILURE(ret, "Copy xsfp additional info to outband xspf power info faild. (ret=%d)\n", ret);
    return result::ok;
}

int get_xsfp_power_info_extra(uint32_t dev_id, outband_xsfp_power_info_extra* out)
{
    xsfp_additional_info additional{};
    if (const int ret = read_additional(dev_id, additional))
        return ret;
    if (const int ret = copy_extend_info_from_xsfp_additional_info_extra(additional, *out))
        return LOG_FAILURE(ret, "Copy extend info from xsfp additional info failed. (ret=%d)\n", ret);
    // The head is written last, after both arrays are in place. The mask declares exactly those
    // two arrays valid.
    set_cmd_version_and_valid_mask(out->version, power_extra_mask, 0);
    return result::ok;
}

// Fetches the library's record for both optical views and passes its failure code on unchanged.
int get_additional_optical_info(uint32_t dev_id, additional_optical_info* out)
{
    if (!output_present(out))
        return result::failed;
    if (const int ret = extend_get_additional_optical_info(dev_id, 0, out))
        return LOG_FAILURE(ret, "Extend get additional optical info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
    return result::ok;
}

// The runtime and the alarm record are two views of one library record.
template <class Record>
int get_optical_view(uint32_t dev_id, Record* out, void (*convert)(const additional_optical_info&, Record&),
                     call_site getter = call_site::here())
{
    // getter defaults to the place of the call, which lies in get_additional_runtime_info or
    // get_additional_alarm_info. The log thus tells which view was asked for, though both run
    // through this code.
    if (!output_present(out, getter))
        return result::failed;

    additional_optical_info source{};
    if (const int ret = get_additional_optical_info(dev_id, &source)) {
        LOG_ERROR_AT(getter, "Get additional optical info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
        return ret;
    }
    // Reached only with a successfully read source. The converter returns nothing, so the view
    // cannot fail from here on.
    convert(source, *out);
    return result::ok;
}

// Entries 0, 1 and 6 of the library's array are day counts and leave as seconds; the other six are
// copied as they are.
void copy_runtime_info_from_additional_optical_info(const additional_optical_info& src,
                                                    outband_extend_power_runtime_info& dst)
{
    constexpr uint32_t seconds_per_day = 86400;  // the product wraps after 136 years

    set_cmd_version_and_valid_mask(dst.version, runtime_mask, 0);
    // 49710 days make 4294944000 seconds, which still fits 32 bits; one day more wraps to 63104.
    dst.field0 = src.runtime[0] * seconds_per_day;
    dst.field1 = src.runtime[1] * seconds_per_day;
    // The field has 16 bits, as have fields 3, 4, 7 and 8, so a value above 65535 would keep only
    // its low half.
    dst.field2 = src.runtime[2];
    dst.field3 = src.runtime[3];
    dst.field4 = src.runtime[4];
    dst.field5 = src.runtime[5];
    dst.field6 = src.runtime[6] * seconds_per_day;
    dst.field7 = src.runtime[7];
    dst.field8 = src.runtime[8];
}

// The alarms are copied as one block, so the library's struct is also the reply layout. This view
// passes 1 where the runtime view passes 0 to the version call.
void copy_alarm_info_from_additional_optical_info(const additional_optical_info& src,
                                                  outband_extend_power_alarm_info& dst)
{
    set_cmd_version_and_valid_mask(dst.version, alarm_mask, 1);
    dst.alarms = src.alarms;
}

// Record is deduced from both the output pointer and the converter, so a mismatched pair does not
// compile.
int get_additional_runtime_info(uint32_t dev_id, outband_extend_power_runtime_info* out)
{
    return get_optical_view(dev_id, out, copy_runtime_info_from_additional_optical_info);
}

int get_additional_alarm_info(uint32_t dev_id, outband_extend_power_alarm_info* out)
{
    return get_optical_view(dev_id, out, copy_alarm_info_from_additional_optical_info);
}

// Gives answer_with_record a plain function for this record type, as do the three wrappers that
// follow.
int wemb_out_band_get_xsfp_power_info(requester to, const outband_xsfp_power_info& record)
{
    return send_announced(to, record);
}

int wemb_out_band_get_xsfp_power_info_extra(requester to, const outband_xsfp_power_info_extra& record)
{
    return send_announced(to, record);
}

int wemb_out_band_get_extend_power_runtime_info(requester to, const outband_extend_power_runtime_info& record)
{
    return send_announced(to, record);
}

int wemb_out_band_get_extend_power_alarm_info(requester to, const outband_extend_power_alarm_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void outband_xsfp_power_extra_info_print(const outband_xsfp_power_info_extra* record)
{
    // The braces allow no narrowing; it compiles because sizeof is a constant that fits an int.
    LOG_DEBUG("wemb out band get xsfp power extra info success. (size=%d; cmd_version=%d)\n", int{sizeof *record},
              record->version.cmd_version);
    // Both arrays are indexed by the same counter, so each must have at least port_lanes entries.
    for (int i = 0; i < port_lanes; ++i)
        LOG_DEBUG("wemb out band get xsfp power extra info. (host_snr[%d]=%.4f; media_snr[%d]=%.4f)\n", i,
                  record->host_snr.lane[i], i, record->media_snr.lane[i]);
}

void dev_mon_api_out_band_get_xsfp_power_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (admit_for_module(ex, not_ready_note::explicit_check))
        answer_with_record(ex, get_xsfp_power_info, ON_FAILURE("Get XSFP threshold info failed. (ret=%d)\n"),
                           wemb_out_band_get_xsfp_power_info);
}

void dev_mon_api_out_band_get_xsfp_power_info_extra(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    // Unlike the plain power handler, this one also hands over the print function for the record.
    if (admit_for_module(ex, not_ready_note::explicit_check))
        answer_with_record(ex, get_xsfp_power_info_extra, ON_FAILURE("Get XSFP threshold info failed. (ret=%d)\n"),
                           wemb_out_band_get_xsfp_power_info_extra, outband_xsfp_power_extra_info_print);
}

void dev_mon_api_out_band_get_extend_power_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    // The second check runs only if the first passed, and it asks for the request as well, because
    // the payload is read next.
    if (!admit_for_module(ex, not_ready_note::terse) || !ex.present(bare_checks.with_request()))
        return;

    // Reads a single byte. An empty payload gives no value and is answered with invalid_param; 0
    // leads to the runtime record, and 1 or 7 alike to the alarm record.
    const auto selector = ex.payload().read<uint8_t>();
    if (!selector)
        ex.fail(result::invalid_param);
    else if (*selector == runtime_selector)
        answer_with_record(ex, get_additional_runtime_info,
                           ON_FAILURE("Get additional runtime info failed. (ret=%d)\n"),
                           wemb_out_band_get_extend_power_runtime_info);
    else
        answer_with_record(ex, get_additional_alarm_info, ON_FAILURE("Get additional alarm info failed. (ret=%d)\n"),
                           wemb_out_band_get_extend_power_alarm_info);
}

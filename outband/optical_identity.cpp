// 06/8c and 06/8d: what the optical module is, and its thresholds.
#include "outband/record_command.h"

#include <cerrno>

namespace {

// Four 32-byte texts fill bytes 0 to 127 and the media fields follow. reserved0 at byte 131 puts
// media_word on the 4-byte boundary at 132, and reserved1 fills the end up to 140.
struct outband_xsfp_base_info {
    char vendor_name[32];
    char vendor_sn[32];
    char vendor_pn[32];
    char date_code[32];
    uint8_t media_byte0;
    uint8_t media_byte1;
    uint8_t media_byte2;
    uint8_t reserved0;
    uint32_t media_word;
    uint8_t media_byte3;
    uint8_t reserved1[3];
};
static_assert(sizeof(outband_xsfp_base_info) == 140 && offsetof(outband_xsfp_base_info, media_byte0) == 128 &&
              offsetof(outband_xsfp_base_info, media_word) == 132);

// The first pair of words of each of the module's five groups, then the second pair of each.
struct outband_xsfp_threshold_info {
    // Indexed by pair, group and word within the pair: 2 * 5 * 2 words of 4 bytes make the 80
    // bytes.
    uint32_t threshold[2][5][2];
};
static_assert(sizeof(outband_xsfp_threshold_info) == 80);

// Just one distinction matters to the code below: cmis or not, which decides whether media_byte0
// is filled.
enum class xsfp_module_type : uint32_t { unknown, sfp, qsfp, cmis };

// The cases are decimal SFF-8024 identifiers, so 24 is the standard's 0x18 and 30 its 0x1E. An
// identifier outside the list is no error; it gives unknown and is then treated like the other
// types that are not cmis.
xsfp_module_type module_type_of(uint32_t sff8024_identifier)
{
    switch (sff8024_identifier) {
    case 3:
        return xsfp_module_type::sfp;
    case 12:
    case 13:
    case 17:
        return xsfp_module_type::qsfp;
    case 24:
    case 30:
        return xsfp_module_type::cmis;
    default:
        return xsfp_module_type::unknown;
    }
}

// Logs at the caller's line, so the entry shows whether the texts or the module type were being
// read. The library's code is passed on unchanged.
int read_base(uint32_t dev_id, xsfp_base_info& base, call_site caller = call_site::here())
{
    const int ret = xsfp_get_base_info(dev_id, 0, &base);
    if (ret != 0)
        LOG_ERROR_AT(caller, "Get XSFP base info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
    return ret;
}

int read_additional(uint32_t dev_id, xsfp_additional_info& additional, call_site caller = call_site::here())
{
    const int ret = xsfp_get_additional_info(dev_id, 0, &additional);
    if (ret != 0)
        LOG_ERROR_AT(caller, "GET XSFP additional info failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
    return ret;
}

// The && chain stops at the first copy that fails and leaves the later texts untouched. Whatever
// failed, the result is -EINVAL, and the log entry names the text.
int copy_base_info_from_xsfp_base_info(const xsfp_base_info& src, outband_xsfp_base_info& dst)
{
    const bool copied =
        copy_checked(dst.vendor_sn, src.vendor_sn, ON_FAILURE("Vendor sn info memcpy failed. (ret=%d)\n")) &&
        copy_checked(dst.vendor_pn, src.vendor_pn, ON_FAILURE("Vendor pn info memcpy failed. (ret=%d)\n")) &&
        copy_checked(dst.vendor_name, src.vendor_name, ON_FAILURE("Vendor name info memcpy failed. (ret=%d)\n")) &&
        copy_checked(dst.date_code, src.date_code, ON_FAILURE("Date code info memcpy failed. (ret=%d)\n"));
    return copied ? result::ok : -EINVAL;
}

// Fills the four texts and leaves the media fields alone; get_xsfp_media_info adds those to the
// same record.
int get_xsfp_base_info(uint32_t dev_id, outband_xsfp_base_info* out)
{
    if (!output_present(out))
        return result::failed;

    xsfp_base_info base{};
    if (const int ret = read_base(dev_id, base))
        return ret;
    if (const int ret = copy_base_info_from_xsfp_base_info(base, *out))
        return LOG_FAILURE(ret, "Copy xsfp base info to outband xspf base info faild. (ret=%d)\n", ret);
    return result::ok;
}

// Reads the base info afresh and keeps just the identifier's class. On failure *type is not
// written.
int get_xsfp_type(uint32_t dev_id, xsfp_module_type* type)
{
    xsfp_base_info base{};
    if (const int ret = read_base(dev_id, base))
        return ret;
    *type = module_type_of(base.identifier);
    return result::ok;
}

int get_xsfp_media_info(uint32_t dev_id, outband_xsfp_base_info* out)
{
    if (!output_present(out))
        return result::failed;

    xsfp_module_type type{};
    if (const int ret = get_xsfp_type(dev_id, &type))
        return LOG_FAILURE(ret, "GET XSFP type failed. (ret=%d, dev_id=%u)\n", ret, dev_id);
    xsfp_additional_info additional{};
    if (const int ret = read_additional(dev_id, additional))
        return ret;

    // For modules that are not cmis, media_byte0 keeps the value the record came with, which is 0
    // from the handler. The other media fields are copied whatever the type.
    if (type == xsfp_module_type::cmis)
        out->media_byte0 = additional.media_byte0;
    out->media_byte1 = additional.media_byte1;
    out->media_byte2 = additional.media_byte2;
    out->media_word = additional.media_word;
    out->media_byte3 = additional.media_byte3;
    return result::ok;
}

int get_xsfp_threshold_info(uint32_t dev_id, outband_xsfp_threshold_info* out)
{
    xsfp_additional_info additional{};
    // The output is checked first, so the library is not asked when there is nowhere to put the
    // answer. Both cases return failed; the library's own code is only logged.
    if (!output_present(out) || read_additional(dev_id, additional) != 0)
        return result::failed;
    // Has to come before the loop, since the fill would wipe the thresholds already placed.
    if (!fill_checked(*out, 0xFF, ON_FAILURE("threshold info init memset failed. (ret=%d)\n")))
        return -EINVAL;

    // Word 2 of group 3 goes to threshold[1][3][0], the 17th word of the reply: ten words of first
    // pairs, six of groups 0 to 2, then this one. The bounds come from the library's array, which
    // therefore must not exceed five groups of four words.
    for (size_t group = 0; group < std::size(additional.thresholds); ++group)
        for (size_t word = 0; word < std::size(additional.thresholds[group]); ++word)
            out->threshold[word / 2][group][word % 2] = additional.thresholds[group][word];
    return result::ok;
}

int wemb_out_band_get_xsfp_base_info(requester to, const outband_xsfp_base_info& record)
{
    return send_announced(to, record);
}

int wemb_out_band_get_xsfp_threshold_info(requester to, const outband_xsfp_threshold_info& record)
{
    return send_announced(to, record);
}

}  // namespace

void dev_mon_api_out_band_get_xsfp_base_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    // Zeroed because the reserved bytes, and media_byte0 of some modules, are not written by
    // either getter.
    outband_xsfp_base_info record{};
    // The && chain fixes the order: admission, texts, media fields, reply. Whatever returns false
    // ends the handler, so a half-filled record is not sent.
    if (admit_for_module(ex, not_ready_note::terse) &&
        ex.step(get_xsfp_base_info(ex.dev_id(), &record), ON_FAILURE("Get XSFP base info failed. (ret=%d)\n")) &&
        ex.step(get_xsfp_media_info(ex.dev_id(), &record), ON_FAILURE("Get XSFP media info failed. (ret=%d)\n")))
        ex.conclude_announced(wemb_out_band_get_xsfp_base_info(ex.sender(), record));
}

void dev_mon_api_out_band_get_xsfp_threshold_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    // The getter and the sender are handed over as a pair and must use the same record type.
    if (admit_for_module(ex, not_ready_note::terse))
        answer_with_record(ex, get_xsfp_threshold_info, ON_FAILURE("GET XSFP threshold info failed. (ret=%d)\n"),
                           wemb_out_band_get_xsfp_threshold_info);
}

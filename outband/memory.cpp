// 06/96 and the DDR handler: how much memory a device has, and of what kind.
#include "lumo/memory.h"

#include "outband/exchange.h"

#include <array>

namespace {

// The library's 48-byte record comes first, and 32 reserved bytes bring the reply to the asserted
// 80. If device_memory_info changes size, the build stops here before the reply layout can shift.
struct outband_memory_info {
    device_memory_info info;
    uint8_t reserved[32];
};
static_assert(sizeof(outband_memory_info) == 80);

using ddr_base_items = std::array<uint32_t, 5>;  // the first is the DDR type

// The struct is the reply layout itself: five items in bytes 0 to 19, the two 16-bit fields up to
// 23, the frequencies in 24 to 31 and the manufacturer in 32 to 55.
struct outband_ddr_mem_info {
    ddr_base_items items;
    uint16_t constant;
    uint16_t reserved;
    uint32_t rated_freq;
    uint32_t current_freq;
    uint8_t manufacturer[24];
};
static_assert(sizeof(outband_ddr_mem_info) == 56 && offsetof(outband_ddr_mem_info, constant) == 20 &&
              offsetof(outband_ddr_mem_info, manufacturer) == 32);

constexpr uint16_t ddr_record_constant = 16;
constexpr uint32_t manufacturer_item = 5;
constexpr uint32_t last_ddr_device = 1;

// The default argument is evaluated where the function is called, so the log entry names the
// caller's line and not this helper's.
bool arguments_complete(const exchange& ex, call_site caller = call_site::here())
{
    if (!ex.complete())
        LOG_ERROR_AT(caller, "Check paragram failed. (cb=%d; intf=%d; msg=%d)\n", ex.lacks_cb(), ex.lacks_intf(),
                     ex.lacks_msg());
    return ex.complete();
}

int check_para_get_memory_information(const exchange& ex)
{
    return arguments_complete(ex) ? result::ok : result::invalid_param;
}

int dmanage_get_ddr_base_info(uint32_t dev_id, ddr_base_items& items)
{
    uint32_t value = 0;
    uint32_t size = sizeof value;
    // The loop counter is both the item asked of the driver and the slot it lands in, items 0 to
    // 4. The first failure ends the loop and leaves the later slots as they were.
    for (uint32_t item = 0; item < items.size(); ++item) {
        if (const int ret = DmsGetMemoryInfo(dev_id, 0, item, &value, &size))
            return LOG_FAILURE(ret, "Get ddr bitmap failed. (dev_id=%u; ret=%d)\n", dev_id, ret);
        items[item] = value;
    }
    return result::ok;
}

// 0 for an unknown type.
uint32_t dmanage_get_ddr_rated_freq(uint32_t ddr_type)
{
    constexpr uint32_t by_type[] = {2133, 2745};
    // Type 1 gives 2745; type 2 is already past the table and gives 0, which the caller turns into
    // a failure.
    return ddr_type < std::size(by_type) ? by_type[ddr_type] : 0;
}

// The base items have to be read first, because items[0] selects the rated frequency. Each failure
// returns at once, so a record counts as complete only when the result is ok.
int dmanage_outband_get_mem_info(uint32_t dev_id, outband_ddr_mem_info* rec)
{
    if (const int ret = dmanage_get_ddr_base_info(dev_id, rec->items))
        return LOG_FAILURE(ret, "Get DDR base info failed. (dev_id=%u; ret=%d)\n", dev_id, ret);
    rec->constant = ddr_record_constant;

    const uint32_t type = rec->items[0];
    rec->rated_freq = dmanage_get_ddr_rated_freq(type);
    if (rec->rated_freq == 0)
        return LOG_FAILURE(result::unavailable, "Get DDR freq failed. (dev_id=%u; type=%u; ret=%u)\n", dev_id, type,
                           rec->rated_freq);

    // Tells the driver how much room the manufacturer field has, 24 bytes.
    uint32_t size = sizeof rec->manufacturer;
    if (const int ret = DmsGetMemoryInfo(dev_id, 0, manufacturer_item, rec->manufacturer, &size))
        return LOG_FAILURE(ret, "Get DDR manufactures info failed. (dev_id=%u; ret=%d)\n", dev_id, ret);

    uint32_t frequency_query[] = {dev_id, 0, 3, 3};
    if (const int ret = DmsGetLpmInfo(frequency_query, &rec->current_freq, sizeof rec->current_freq))
        return LOG_FAILURE(ret, "Get dmanage device frequency failed. (dev_id=%u; ret=%d)\n", dev_id, ret);
    return result::ok;
}

int wemb_get_memory_information(requester to, const outband_memory_info& record)
{
    return send_record(to, record);
}

int dev_mon_resp_ddr_tempr_info(requester to, const outband_ddr_mem_info& record)
{
    return send_record(to, record);
}

}  // namespace

void dev_mon_api_get_memory_information(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    if (const int ret = check_para_get_memory_information(ex)) {
        LOG_ERROR("Check get memory information paragram error.(ret=%d)\n", ret);
        // An error code can still be sent when cb alone is missing; without intf or msg the
        // request ends with the log entry.
        if (intf && msg)
            ex.fail(ret);
        return;
    }

    // Zeroed so that the reserved bytes go out as zeros.
    outband_memory_info record{};
    if (const int ret = dev_mon_get_memory_info(ex.dev_id(), ex.vfid(), &record.info)) {
        LOG_ERROR("Get memory info failed. (ret=%d; dev_id=%u; vfid=%u)\n", ret, ex.dev_id(), ex.vfid());
        return ex.fail(ret);
    }
    ex.conclude(wemb_get_memory_information(ex.sender(), record), ON_FAILURE("Send normal response failed.(ret=%d)\n"));
}

void dev_mon_api_outband_get_mem_info(SYSTEM_CB_T* cb, reply_interface* intf, request_message* msg)
{
    const exchange ex{cb, intf, msg};
    // Incomplete arguments end here with a log entry and no code, unlike in the 06/96 handler
    // above.
    if (!arguments_complete(ex))
        return;
    // Devices 0 and 1 pass; 2 and above are refused before the driver is asked.
    if (ex.dev_id() > last_ddr_device) {
        LOG_ERROR("Check devid failed. (devid=%u)\n", ex.dev_id());
        return ex.fail(result::invalid_param);
    }

    outband_ddr_mem_info record{};
    // The requester gets access_failed whichever query failed; the driver's own code is found only
    // in the log.
    if (dmanage_outband_get_mem_info(ex.dev_id(), &record) != 0) {
        LOG_ERROR("Out Band get memory info failed. (devid=%u; cb=%d; intf=%d; msg=%d)\n", ex.dev_id(), ex.lacks_cb(),
                  ex.lacks_intf(), ex.lacks_msg());
        return ex.fail(result::access_failed);
    }
    if (const int ret = dev_mon_resp_ddr_tempr_info(ex.sender(), record)) {
        LOG_ERROR("Send normal response failed. (ret=%d; dev_id=%u)\n", ret, ex.dev_id());
        ex.fail(result::failed);
    }
}

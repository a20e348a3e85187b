#include "sim/hal.h"

#include "platform/hal.h"
#include "sim/calls.h"

using namespace sim;

namespace {

// A record whose size the caller states.
int give_sized(void* out, uint32_t* size, const bytes& record)
{
    if (!out || !size || *size < record.size())
        return 8;
    give(out, record);
    *size = record.size();
    return 0;
}

}  // namespace

int errno_to_user_errno(int error)
{
    return error < 0 ? user_errno(-error) : error;
}

int drvGetDevNum(uint32_t* count)
{
    return serve({}, [&] { give(count, hal.device_count); });
}

int drvGetDevIDByLocalDevID(uint32_t dev_id, uint32_t* eth_id)
{
    return serve({{dev_id}}, [&] { give(eth_id, hal.first_eth_id + dev_id); });
}

int drv_get_dev_phy_mach_flag(uint32_t dev_id)
{
    return serve({{dev_id}}, [&] { return dev_id < hal.device_count ? 0 : 1; });
}

int drv_check_is_vdev(uint32_t dev_id, uint32_t vfid)
{
    return serve({{dev_id, vfid}}, [&] { return dev_id < hal.device_count && vfid == 0 ? 0 : 1; });
}

int DmsGetBoardId(uint32_t dev_id, uint32_t* board_id)
{
    return serve({{dev_id}}, [&] { give(board_id, hal.board_id); });
}

int DmsGetMainboardId(uint32_t dev_id, uint32_t* mainboard_id)
{
    return serve({{dev_id, *mainboard_id}}, [&] { give(mainboard_id, hal.mainboard_id); });
}

int DmsGetSocDieId(soc_die_id_info* info)
{
    return serve({{}, info, 52}, [&] { give(info, with(bytes_at(info, 52), 20, hal.die_id)); });
}

int get_corvale_info(uint32_t dev_id, uint32_t vfid, corvale_info_sel selector, uint32_t* value)
{
    const auto number = static_cast<uint8_t>(selector);
    return serve({{dev_id, vfid, number}}, [&] { give(value, hal.corvale.at(number)); });
}

int get_fmea_info(uint32_t dev_id, uint32_t reserved, uint8_t answer[3])
{
    return serve({{dev_id, reserved}}, [&] { give(answer, hal.fmea); });
}

int dms_get_zeph_status(uint32_t dev_id, uint32_t* state)
{
    return serve({{dev_id}}, [&] { give(state, hal.zeph_state); });
}

int SerdesQualityInfo(uint32_t dev_id, uint32_t vfid, uint32_t reserved, serdes_quality_info* info, uint32_t* size)
{
    uint32_t macro_id;
    std::memcpy(&macro_id, info, sizeof macro_id);
    return serve({{dev_id, vfid, reserved, macro_id, *size}}, [&] {
        uint32_t words[456 / 4] = {macro_id};
        size_t at = 2;
        for (const lane_quality& lane : hal.lanes[dev_id % 2].at(macro_id)) {
            words[at] = lane.snr;
            words[at + 1] = lane.heh;
            at += 6;
        }
        give(info, words, sizeof words);
    });
}

int DmsGetZephInfo(uint32_t dev_id, uint32_t vfid, zeph_info_type type, void* record, uint32_t* size)
{
    const auto number = static_cast<uint32_t>(type);
    const bytes& answer = number == 0 ? hal.zeph_status : number == 1 ? hal.zeph_lanes : hal.zeph_statistic;
    return serve({{dev_id, vfid, number, *size}}, [&] { return give_sized(record, size, answer); });
}

int DmsGetZephBandWidthInfo(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    return serve({{dev_id, sub_cmd}}, [&] { return give_sized(buf, size, hal.zeph_bandwidth); });
}

int DmsGetPcieBandWidthInfo(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size)
{
    return serve({{dev_id, sub_cmd}}, [&] { return give_sized(buf, size, hal.pcie_bandwidth); });
}

int DmsGetHbmManufacturerId(uint32_t dev_id, uint32_t* manufacturer_id)
{
    return serve({{dev_id}}, [&] { give(manufacturer_id, hal.hbm_manufacturer); });
}

int DmsGetMemoryInfo(uint32_t dev_id, uint32_t vfid, uint32_t item, void* out, uint32_t* size)
{
    return serve({{dev_id, vfid, item, *size}}, [&] { return give_sized(out, size, hal.ddr_items.at(item)); });
}

int DmsGetLpmInfo(uint32_t query[4], void* out, size_t size)
{
    return serve({{static_cast<int64_t>(size)}, query, 16}, [&] { give(out, le32(hal.ddr_current_frequency)); });
}

int dms_get_device_cgroup_info(uint32_t dev_id, uint32_t vfid, device_cgroup_info* info)
{
    return serve({{dev_id, vfid}}, [&] { give(info, vfid == 0 ? hal.device_cgroup : hal.vdevice_cgroup); });
}

int dms_get_vdevice_info(uint32_t dev_id, uint32_t vfid, uint32_t* total, uint32_t* core_num, uint64_t* memory_size)
{
    return serve({{dev_id, vfid}}, [&] {
        give(total, hal.total_cores);
        give(core_num, hal.vdevice_cores);
        give(memory_size, hal.vdevice_memory_size);
    });
}

int dms_get_ai_ddr_info(uint32_t dev_id, uint32_t vfid, uint64_t* total, uint64_t* free)
{
    return serve({{dev_id, vfid}}, [&] {
        give(total, hal.ai_ddr_total);
        give(free, hal.ai_ddr_free);
    });
}

int dm_get_mac_count(uint8_t dev_id, int fd, uint8_t type, uint8_t* count)
{
    return serve({{dev_id, fd, type}}, [&] { give(count, bytes{1}); });
}

int dm_get_mac_addr(uint8_t dev_id, uint8_t mac_id, uint8_t type, uint8_t* mac, int size)
{
    return serve({{dev_id, mac_id, type, size}}, [&] { give(mac, hal.mac); });
}

int dmanage_get_ip_address(uint32_t dev_id, ip_addr_query_arg query, ip_address_info* answer)
{
    return serve({{dev_id}, &query, 8}, [&] { give(answer, hal.ip_answer); });
}

int dmanage_get_gateway_address(uint32_t dev_id, ip_addr_query_arg query, gateway_address_info* answer)
{
    return serve({{dev_id}, &query, 8}, [&] { give(answer, hal.gateway_answer); });
}

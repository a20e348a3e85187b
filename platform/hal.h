// The platform's hardware abstraction library. 0 is success; outputs mean something only then.
#pragma once

#include "platform/types.h"

constexpr uint32_t serdes_lanes = 4;
constexpr uint32_t zeph_first_macro = 1;
constexpr uint32_t zeph_last_macro = 7;

struct serdes_lane_quality {
    uint32_t snr;
    uint32_t heh;
    uint8_t unread[16];
};

struct serdes_quality_info {
    uint32_t macro_id;  // set by the caller
    uint32_t unread0;
    serdes_lane_quality lane[serdes_lanes];
    uint8_t unread1[352];
};
static_assert(sizeof(serdes_quality_info) == 456 && offsetof(serdes_quality_info, lane) == 8 &&
              sizeof(serdes_lane_quality) == 24);

enum class zeph_info_type : uint32_t { status = 0, lanes = 1, statistic = 3 };

// Each array is indexed by macro.
struct zeph_statistic_info {
    uint32_t tx_packets[16];
    uint32_t rx_packets[16];
    uint32_t error_cnt[16];
    uint32_t retry_cnt[16];
    uint32_t unread[3][16];
};
static_assert(sizeof(zeph_statistic_info) == 448 && offsetof(zeph_statistic_info, retry_cnt) == 192);

struct zeph_status_info {
    uint32_t status;
    uint8_t unread[8];
};
static_assert(sizeof(zeph_status_info) == 12);

struct zeph_lane_info {
    uint32_t bitmap;     // bit m: macro m has a word
    uint32_t words[32];  // without gaps, lowest macro first
};
static_assert(sizeof(zeph_lane_info) == 132);

struct soc_die_id_info {
    uint32_t dev_id;
    uint8_t unread0[16];
    uint32_t die[5];
    uint8_t unread1[12];
};
static_assert(sizeof(soc_die_id_info) == 52 && offsetof(soc_die_id_info, die) == 20);

// In bytes.
struct device_cgroup_info {
    u64 limit_size;
    u64 unread;
    u64 usage_size;
};
static_assert(sizeof(device_cgroup_info) == 24);

// The low half names the component, the high half the kind of value.
enum class corvale_info_sel : uint8_t {
    aicore_utilization = 0x02,
    ctrlcpu_utilization = 0x04,
    frequency = 0x17,
    hbm_size = 0x26,
    hbm_usage = 0x36,
};

struct ip_addr_query_arg {
    uint32_t word;
    uint8_t first_byte;
    uint8_t second_byte;
    uint8_t reserved[2];
};
static_assert(sizeof(ip_addr_query_arg) == 8 && offsetof(ip_addr_query_arg, first_byte) == 4);

struct gateway_address_info {
    uint32_t unread;
    uint8_t address[16];
};
static_assert(sizeof(gateway_address_info) == 20);

struct ip_address_info {
    uint32_t unread0;
    uint32_t address;
    uint8_t unread1[12];
    uint32_t mask;
    uint8_t unread2[12];
};
static_assert(sizeof(ip_address_info) == 36 && offsetof(ip_address_info, mask) == 20);

extern "C" {

// Devices and boards.
int drvGetDevNum(uint32_t* count);
int drvGetDevIDByLocalDevID(uint32_t dev_id, uint32_t* eth_id);
int drv_get_dev_phy_mach_flag(uint32_t dev_id);         // 0: the device may be served
int drv_check_is_vdev(uint32_t dev_id, uint32_t vfid);  // 0: the request may be served
int DmsGetBoardId(uint32_t dev_id, uint32_t* board_id);
int DmsGetMainboardId(uint32_t dev_id, uint32_t* mainboard_id);
int DmsGetSocDieId(soc_die_id_info* info);
int get_corvale_info(uint32_t dev_id, uint32_t vfid, corvale_info_sel selector, uint32_t* value);
int get_fmea_info(uint32_t dev_id, uint32_t reserved, uint8_t answer[3]);

// Links. SerdesQualityInfo is optional: the plug-in brings a default for a platform without it.
int dms_get_zeph_status(uint32_t dev_id, uint32_t* state);
int SerdesQualityInfo(uint32_t dev_id, uint32_t vfid, uint32_t reserved, serdes_quality_info* info, uint32_t* size);
int DmsGetZephInfo(uint32_t dev_id, uint32_t vfid, zeph_info_type type, void* record, uint32_t* size);
int DmsGetZephBandWidthInfo(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size);
int DmsGetPcieBandWidthInfo(uint32_t dev_id, uint32_t sub_cmd, void* buf, uint32_t* size);

// Memory.
int DmsGetHbmManufacturerId(uint32_t dev_id, uint32_t* manufacturer_id);
int DmsGetMemoryInfo(uint32_t dev_id, uint32_t vfid, uint32_t item, void* out, uint32_t* size);
int DmsGetLpmInfo(uint32_t query[4], void* out, size_t size);
int dms_get_device_cgroup_info(uint32_t dev_id, uint32_t vfid, device_cgroup_info* info);
int dms_get_vdevice_info(uint32_t dev_id, uint32_t vfid, uint32_t* total, uint32_t* core_num, uint64_t* memory_size);
int dms_get_ai_ddr_info(uint32_t dev_id, uint32_t vfid, uint64_t* total, uint64_t* free);

// Addresses.
int dm_get_mac_count(uint8_t dev_id, int fd, uint8_t type, uint8_t* count);
int dm_get_mac_addr(uint8_t dev_id, uint8_t mac_id, uint8_t type, uint8_t* mac, int size);
int dmanage_get_ip_address(uint32_t dev_id, ip_addr_query_arg query, ip_address_info* answer);
int dmanage_get_gateway_address(uint32_t dev_id, ip_addr_query_arg query, gateway_address_info* answer);

// The result code for a negated errno or an ioctl's result.
int errno_to_user_errno(int error);
}

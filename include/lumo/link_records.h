// The reply records of the optical module, the port and the interconnect that have an exported debug dump.
#pragma once

#include "platform/hal.h"
#include "platform/reliability.h"

// Begins a versioned record. Field k behind it is valid when bit 55 - k of the mask is set.
struct versioned_head {
    uint8_t cmd_version;
    uint8_t valid_mask[7];  // least significant byte first
};
static_assert(sizeof(versioned_head) == 8);

struct outband_xsfp_power_info_extra {
    versioned_head version;
    uint8_t reserved0[8];  // fields 0 and 1
    lane_floats host_snr;
    lane_floats media_snr;
    uint8_t reserved1;
};
static_assert(sizeof(outband_xsfp_power_info_extra) == 81 && offsetof(outband_xsfp_power_info_extra, host_snr) == 16);

struct outband_port_statistic_info {
    versioned_head version;
    uint8_t reserved[32];  // fields 0 to 3
    port_counters counters;
    lane_floats npu_snr;
    lane_floats cdr_host_snr;
    lane_floats cdr_media_snr;
};
static_assert(sizeof(outband_port_statistic_info) == 168 && offsetof(outband_port_statistic_info, counters) == 40 &&
              offsetof(outband_port_statistic_info, npu_snr) == 72);

struct outband_xsfp_linkdown_info {
    snapshot_head head;  // its len counts the bytes behind it
    uint32_t pkt_word0;
    uint32_t reserve;
    uint32_t volt;
    uint32_t tx_power[port_lanes];
    uint32_t rx_power[port_lanes];
    uint32_t bias[port_lanes];
    xsfp_signal_state signal;
    lane_floats host_snr;
    lane_floats media_snr;
    uint32_t device_id;
};
static_assert(sizeof(outband_xsfp_linkdown_info) == 204 && offsetof(outband_xsfp_linkdown_info, signal) == 112 &&
              offsetof(outband_xsfp_linkdown_info, host_snr) == 136);

struct outband_port_linkdown_info {
    versioned_head version;
    snapshot_head head;  // fields 0 to 3; its len counts the bytes behind it
    uint32_t time;
    lane_floats npu_rx_snr;
    port_counters counters;
    lane_floats cdr_host_snr;
    lane_floats cdr_media_snr;
    uint32_t pkt_tail;
};
static_assert(sizeof(outband_port_linkdown_info) == 148 && offsetof(outband_port_linkdown_info, counters) == 48 &&
              offsetof(outband_port_linkdown_info, cdr_host_snr) == 80);

struct outband_zeph_info {
    versioned_head version;
    uint32_t pcs_status;
    uint32_t lane_mode;
    uint32_t link_lane_list;
    uint32_t link_speed;
    u64 tx_packets;
    u64 tx_bytes;
    u64 rx_packets;
    u64 rx_bytes;
    u64 retry_cnt;
    u64 error_cnt;
    uint32_t first_error_lane;
    uint32_t snr[serdes_lanes];
    uint32_t heh[serdes_lanes];
    uint32_t reserved;
};
static_assert(sizeof(outband_zeph_info) == 112 && offsetof(outband_zeph_info, tx_packets) == 24 &&
              offsetof(outband_zeph_info, first_error_lane) == 72 && offsetof(outband_zeph_info, heh) == 92);

extern "C" {

void outband_xsfp_power_extra_info_print(const outband_xsfp_power_info_extra* record);
void outband_port_statistic_info_print(const outband_port_statistic_info* record);
void outband_xsfp_linkdown_info_pkt_print(const outband_xsfp_linkdown_info* record);
void outband_port_linkdown_info_pkt_print(const outband_port_linkdown_info* record);
void outband_zeph_info_print(outband_zeph_info record);
}

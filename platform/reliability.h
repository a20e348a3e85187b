// The platform's reliability and diagnostics library. 0 is success. Of its records only what the plug-in reads is
// named.
#pragma once

#include "platform/types.h"

// The two certificate calls take this same record. One accounts for TLS and CRL and the other for
// CA, so a caller that needs all three words has to make both calls.
struct status_info {
    uint32_t tls_status;
    uint32_t crl_status;
    uint32_t ca_status;
};
static_assert(sizeof(status_info) == 12);

// The unread members hold the later texts in place: 8 + 17 puts vendor_pn at 25, and 25 + 17 + 3
// puts vendor_name at 45. Dropping one would shift everything behind it.
struct xsfp_base_info {
    uint32_t unread0;
    uint32_t identifier;  // SFF-8024
    char vendor_sn[17];   // the texts need not be terminated
    char vendor_pn[17];
    uint8_t unread1[3];
    char vendor_name[17];
    char date_code[11];
    uint8_t unread2[3];
};
static_assert(sizeof(xsfp_base_info) == 76 && offsetof(xsfp_base_info, vendor_pn) == 25 &&
              offsetof(xsfp_base_info, vendor_name) == 45 && offsetof(xsfp_base_info, date_code) == 62);

constexpr int port_lanes = 8;

// Packed, since several records hold one at an odd offset.
struct [[gnu::packed]] lane_floats {
    // Take a lane by value. In a record at an odd offset, a float pointer or reference to it would
    // be misaligned.
    float lane[port_lanes];
};

struct xsfp_additional_info {
    uint32_t lead_word;
    // Four words, not port_lanes: a loop to eight over tx_power would run on into rx_power.
    uint32_t tx_power[4];
    uint32_t rx_power[4];
    uint32_t thresholds[5][4];
    uint32_t tx_bias[4];
    uint8_t unread0;
    uint8_t media_byte0;
    uint8_t unread1[2];
    uint32_t tail_words[4];
    uint8_t media_byte1;
    uint8_t unread2[8];
    // The bytes before this end at 161. Plain floats would be moved up to 164 and push the later
    // fields along with them.
    lane_floats host_snr;
    lane_floats media_snr;
    uint8_t unread3[18];
    uint8_t media_byte2;
    uint8_t unread4[19];
    // Packed on its own, so the other words keep their natural alignment. Without it this word
    // would move from 263 to 264, and the record would grow from 268 bytes to 272.
    [[gnu::packed]] uint32_t media_word;
    uint8_t media_byte3;
};
static_assert(sizeof(xsfp_additional_info) == 268 && offsetof(xsfp_additional_info, thresholds) == 36 &&
              offsetof(xsfp_additional_info, media_byte0) == 133 && offsetof(xsfp_additional_info, host_snr) == 161 &&
              offsetof(xsfp_additional_info, media_byte2) == 243 && offsetof(xsfp_additional_info, media_word) == 263);

// Nine 16-bit values come before this in its record, so it starts at 18, which is no multiple of
// four. Packing lets its words lie there and keeps the total at 18 + 13 = 31.
struct [[gnu::packed]] optical_alarms {
    uint32_t field0;
    uint32_t field1;
    uint16_t field2;
    uint16_t field3;
    uint8_t field4;
};

struct [[gnu::packed]] additional_optical_info {
    uint16_t runtime[9];  // 0, 1 and 6 count days
    optical_alarms alarms;
};
static_assert(sizeof(additional_optical_info) == 31 && offsetof(additional_optical_info, alarms) == 18);

struct yelk_mac_pkt_info {
    uint32_t counter_words[4];
    uint64_t counters[2];
    char up_timestamp[40];
    char down_timestamp[40];
};
static_assert(sizeof(yelk_mac_pkt_info) == 112 && offsetof(yelk_mac_pkt_info, up_timestamp) == 32);

// Two records hold these 68 bytes, each time with 64 unread ones behind them: the CDR reply from
// its start, and the port snapshot from offset 80 to 212. A change here moves both.
struct retimer_readings {
    uint32_t type;
    uint32_t host_snr[port_lanes];
    uint32_t media_snr[port_lanes];
};

struct yelk_cdr_snr_info {
    retimer_readings retimer;
    uint8_t unread[64];
};
static_assert(sizeof(yelk_cdr_snr_info) == 132);

// The counters stand in another order than in port_counters, where pcs_err_cnt comes first, so
// copy them field by field and not as a block.
struct yelk_extra_stat_info {
    u64 unread0;
    u64 cw_before_correct_cnt;
    u64 cw_correct_cnt;
    u64 cw_uncorrect_cnt;
    u64 unread1[4];
    u64 pcs_err_cnt;
    u64 unread2[5];
};
static_assert(sizeof(yelk_extra_stat_info) == 112 && offsetof(yelk_extra_stat_info, pcs_err_cnt) == 64);

struct snapshot_head {
    uint8_t head_byte;
    uint8_t all;
    uint8_t num;
    uint8_t len;
};

struct xsfp_signal_state {
    uint32_t tx_los;
    uint32_t rx_los;
    uint32_t tx_lol;
    uint32_t rx_lol;
    uint32_t temperature;
    uint32_t tx_fault;
};

// The record is both request and answer. The library call takes no device argument, so dev_id must
// be filled in before it; the same holds for the port record below.
struct yelk_xsfp_linkdown_info {
    uint32_t dev_id;  // set by the caller
    snapshot_head head;
    uint32_t pkt_word0;
    uint32_t reserve;
    uint32_t volt;
    // The host is little-endian, so a plain load gets the value wrong: a slot that begins with the
    // bytes 01 F4 means 500, but loads as 0xF401.
    uint32_t tx_power[port_lanes];  // each slot of these three begins with a big-endian u16
    uint32_t rx_power[port_lanes];
    uint32_t bias[port_lanes];
    xsfp_signal_state signal;
    // For example, 0x1480 is 5248, and 5248 / 256 is 20.5.
    uint16_t host_snr[port_lanes];  // in 256ths
    uint16_t media_snr[port_lanes];
    uint32_t device_id;
};
static_assert(sizeof(yelk_xsfp_linkdown_info) == 176 && offsetof(yelk_xsfp_linkdown_info, tx_power) == 20 &&
              offsetof(yelk_xsfp_linkdown_info, signal) == 116 && offsetof(yelk_xsfp_linkdown_info, host_snr) == 140);

// Packed, so that it adds no padding to the end of a record.
struct [[gnu::packed]] port_counters {
    u64 pcs_err_cnt;
    u64 cw_before_correct_cnt;
    u64 cw_correct_cnt;
    u64 cw_uncorrect_cnt;
};

// The packed counters no longer ask for eight-byte alignment, so the record asks for it itself.
// With counters at offset 48, each u64 is then aligned, and the size stays 224, a multiple of
// eight.
struct alignas(u64) yelk_port_linkdown_info {
    uint32_t dev_id;  // set by the caller
    snapshot_head head;
    uint32_t time;
    uint32_t npu_rx_snr[port_lanes];
    uint32_t unread0;
    port_counters counters;
    retimer_readings retimer;
    uint8_t unread1[64];
    uint32_t pkt_tail;
    uint8_t cdr_present;
    uint8_t unread2[7];
};
static_assert(sizeof(yelk_port_linkdown_info) == 224 && offsetof(yelk_port_linkdown_info, counters) == 48 &&
              offsetof(yelk_port_linkdown_info, retimer) == 80 && offsetof(yelk_port_linkdown_info, pkt_tail) == 212);

enum class prbs_op : uint8_t { state = 0, start = 1, clear = 2, result = 3, close = 4 };

// Unpacked, test_time would move from offset 1 to 4 and the size would grow from 8 to 12.
struct [[gnu::packed]] prbs_config {
    uint8_t first_setting;
    uint32_t test_time;  // seconds
    uint8_t second_setting;
    uint8_t module_num;
    uint8_t module_id;
};
static_assert(sizeof(prbs_config) == 8 && offsetof(prbs_config, module_num) == 6);

struct prbs_state_result {
    uint8_t module_num;
    uint8_t state[2];
};
static_assert(sizeof(prbs_state_result) == 3);

struct prbs_op_result {
    uint8_t module_num;
    uint8_t failed;
};
static_assert(sizeof(prbs_op_result) == 2);

struct prbs_raw_result {
    prbs_op_result outcome;
    // The top five bits are a decimal exponent, offset by 24, and the other eleven the mantissa.
    // The bytes 8A 64 give 17 and 612, so the value is 612 * 10^-7, or 0.0000612.
    uint8_t values[port_lanes][2];  // CMIS F16, high byte first
    uint8_t tail[2];
};
static_assert(sizeof(prbs_raw_result) == 20 && offsetof(prbs_raw_result, tail) == 18);

extern "C" {

int yelk_report_cert_time_out(uint32_t chip_id, status_info* status);    // TLS and CRL
int yelk_report_ca_certs_health(uint32_t chip_id, status_info* status);  // CA

int xsfp_get_optical_ready_flag(uint32_t dev_id, uint32_t reserved, uint32_t* flag);
int xsfp_get_base_info(uint32_t dev_id, uint32_t reserved, xsfp_base_info* info);
int xsfp_get_additional_info(uint32_t dev_id, uint32_t reserved, xsfp_additional_info* info);
int extend_get_additional_optical_info(uint32_t dev_id, uint32_t reserved, additional_optical_info* info);

int yelk_get_mac_rx_fcs_and_total_pkt(uint32_t reserved, yelk_mac_pkt_info* info);
int yelk_get_cdr_snr_info(uint32_t dev_id, const void* in, uint32_t in_size, yelk_cdr_snr_info* info, uint32_t* size);
int yelk_get_extra_stat_info(uint32_t dev_id, const void* in, uint32_t in_size, yelk_extra_stat_info* info,
                             uint32_t* size);
int yelk_get_xsfp_linkdown_info(yelk_xsfp_linkdown_info* info);
int yelk_get_port_linkdown_info(yelk_port_linkdown_info* info);

// The xfsp spellings and the differing orders are the library's.
int xsfp_get_optical_module_state_result(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                         prbs_state_result* out);
int xfsp_set_optical_module_prbs_config(uint32_t dev_id, prbs_op op, const prbs_config* config, prbs_op_result* out);
int xsfp_get_optical_module_op_result(uint32_t dev_id, uint8_t module_num, uint8_t* module_ids, prbs_op op,
                                      prbs_op_result* out);
// The operation is second here but fourth in the state and result calls. As prbs_op is a scoped
// enum, swapping it with module_num does not compile.
int xfsp_get_prbs_result(uint32_t dev_id, prbs_op op, uint8_t module_num, uint8_t* module_ids, prbs_raw_result* out);
}

// The hardware abstraction library, with the values of a healthy card.
#pragma once

#include "sim/bytes.h"

#include <array>
#include <map>

namespace sim {

struct lane_quality {
    uint32_t snr = 620000;
    uint32_t heh = 480;
};

struct hal_state {
    uint32_t device_count = 2;
    uint32_t first_eth_id = 0;  // device 0's
    uint32_t board_id = 0x80;
    uint32_t mainboard_id = 0x18;
    bytes die_id = le32(0x0012ABCD, 0x5E7700F1, 0x00000042, 0x9C0FFEE0, 0x2B6D1A08);
    std::map<uint8_t, uint32_t> corvale = {{0x02, 35}, {0x04, 12}, {0x17, 1800}, {0x26, 65536}, {0x36, 20480}};
    bytes fmea = {0, 0, 0};

    uint32_t zeph_state = 1;
    std::array<std::array<std::array<lane_quality, 4>, 8>, 2> lanes;  // by chip, macro and lane
    bytes zeph_status = zeros(12);
    bytes zeph_lanes = le32(0xFE) + repeated(le32(0x41E), 7) + zeros(100);
    bytes zeph_statistic = repeated(le32(81000), 16) + repeated(le32(79500), 16) + zeros(320);
    bytes zeph_bandwidth = le32(18200, 17900);
    bytes pcie_bandwidth = le32(9100, 8700);

    uint32_t hbm_manufacturer = 0x0106;
    std::array<bytes, 6> ddr_items = {le32(1), le32(32768), le32(4), le32(2), le32(64), text("SIM-DDR 0001", 24)};
    uint32_t ddr_current_frequency = 2666;
    bytes device_cgroup = le64(4ULL << 30, 0, 1ULL << 30);
    bytes vdevice_cgroup = le64(1ULL << 30, 0, 1ULL << 28);
    uint32_t total_cores = 32;
    uint32_t vdevice_cores = 8;
    uint64_t vdevice_memory_size = 0;
    uint64_t held_back_kb = 0;  // what the card's replacements of the two memory defaults take off
    uint64_t ai_ddr_total = 1 << 20;
    uint64_t ai_ddr_free = 1 << 19;

    bytes mac = {0x02, 0x4C, 0x55, 0x4D, 0x4F, 0x01};
    bytes ip_answer = zeros(4) + bytes{192, 0, 2, 10} + zeros(12) + bytes{255, 255, 255, 0} + zeros(12);
    bytes gateway_answer = zeros(4) + bytes{192, 0, 2, 1} + zeros(12);
};

inline hal_state hal;

// What errno_to_user_errno makes of a failed ioctl's errno.
constexpr int user_errno(int error)
{
    return 1000 + error;
}

}  // namespace sim

// The reliability and diagnostics library, with the values of a healthy card.
#pragma once

#include "sim/bytes.h"

#include <array>

namespace sim {

// The statuses of one chip. One query reports tls and crl side by side, and another reports ca
// alone.
struct certificate_statuses {
    uint32_t tls = 1;
    uint32_t crl = 1;
    uint32_t ca = 1;
};

// The records are kept as raw bytes in the layout that the library's callers read, so a field's
// width matters as much as its value: a shorter one shifts whatever follows it.
struct reliability_state {
    std::array<certificate_statuses, 2> certificates;  // by chip

    uint32_t module_ready = 1;
    // Two words and four text fields of fixed width: 8 + 17 + 20 + 17 + 14 = 76 bytes.
    bytes module_base = le32(0, 24) + text("SN26120001", 17) + text("QDD-400G-SIM", 20) + text("SIMULATED OPTICS", 17) +
                        text("260101", 14);
    bytes module_additional = le32(3300) + repeated(le32(12500), 4) + repeated(le32(11800), 4) +
                              repeated(le32(20000, 4000, 18000, 5000), 5) + repeated(le32(7200), 4) + zeros(29) +
                              repeated(f32(22.5), 16) + zeros(43);
    bytes module_extended = le16(120, 30, 4, 0, 2, 0, 7, 1, 0) + zeros(13);

    bytes mac_packets =
        zeros(16) + le64(0, 4'200'000) + text("2026-01-05 08:00:12", 40) + text("2026-01-05 07:59:58", 40);
    bytes retimer_snr = le32(2) + repeated(le32(160), 16) + zeros(64);
    bytes extra_statistics = le64(0, 310, 310, 0) + zeros(80);
    // A snapshot comes without the four bytes of the device identifier that it begins with.
    bytes module_snapshot = bytes{1, 1, 1, 0} + le32(0, 0, 3300) + repeated({0x30, 0xD4, 0, 0}, 24) +
                            le32(0, 0xFF, 0, 0xFF, 41, 0) + repeated(le16(22 * 256), 16) + le32(0);
    // Also lacks the leading four bytes. Its 220 bytes and those four make up the 224 of the full
    // record.
    bytes port_snapshot = bytes{1, 1, 1, 0} + le32(1'767'600'000) + repeated(le32(610000), 8) + zeros(4) +
                          le64(2, 310, 308, 2) + zeros(144);

    bytes prbs_state = {1, 0, 1};
    bytes prbs_outcome = {1, 0};
    bytes prbs_result = bytes{1, 0} + repeated({0x60, 0x01}, 8) + bytes{0xFF, 0};
};

// Shared by the whole process, so a changed value stays until it is set back.
inline reliability_state reliability;

}  // namespace sim

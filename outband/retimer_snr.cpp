/*
 * Converts raw host and media lane readings to floats, unchanged or in decibels depending on the
 * retimer's type.
 */
#include "outband/retimer_snr.h"

#include <cmath>

namespace {

constexpr uint32_t reports_snr = 1;
constexpr uint32_t reports_power_ratio = 2;

float snr_of(uint32_t type, uint32_t raw)
{
    // Zero is passed through because its logarithm is minus infinity. A raw ratio of 1000 becomes
    // 10 * log10(1000) = 30.
    if (type == reports_snr || raw == 0)
        return static_cast<float>(raw);
    return static_cast<float>(10 * std::log10(static_cast<double>(raw)));
}

}  // namespace

bool convert_retimer_snr(const retimer_readings& raw, lane_floats& host, lane_floats& media)
{
    if (raw.type != reports_snr && raw.type != reports_power_ratio)
        return false;
    for (int i = 0; i < port_lanes; ++i) {
        host.lane[i] = snr_of(raw.type, raw.host_snr[i]);
        media.lane[i] = snr_of(raw.type, raw.media_snr[i]);
    }
    return true;
}

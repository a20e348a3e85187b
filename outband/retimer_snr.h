#pragma once

#include "platform/reliability.h"

// Turns a retimer's raw readings into SNR values. False, with nothing written, when its type is not known.
bool convert_retimer_snr(const retimer_readings& raw, lane_floats& host, lane_floats& media);

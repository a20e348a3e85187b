#pragma once

#include "sim/samples.h"

// These print a line for each answer, and return whether all were as they should be.
bool send_and_print(const sim::sample_request& request, const sim::envelope& from, size_t most_bytes);
bool walk_everything();

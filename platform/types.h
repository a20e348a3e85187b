#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

// Records go to the drivers and onto the wire as they lie in memory.
static_assert(std::endian::native == std::endian::little && sizeof(void*) == 8);
static_assert(std::numeric_limits<float>::is_iec559);

// For values that log texts print with %llu, which uint64_t does not match.
using u64 = unsigned long long;
static_assert(sizeof(u64) == 8);

#pragma once

#include <array>
#include <climits>
#include <cstdint>

using path_buffer = std::array<char, PATH_MAX + 1>;

// A descriptor, -1 when the path cannot be resolved or opened, or -2 for arguments that make no sense.
int open_by_realpath(const char* path, int oflag, uint32_t mode);

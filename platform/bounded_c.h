// The platform's bounds-checked C library.
#pragma once

#include <cstddef>

extern "C" {

// These return 0 when done.
int memcpy_s(void* dest, size_t dest_size, const void* src, size_t count);
int memmove_s(void* dest, size_t dest_size, const void* src, size_t count);
int memset_s(void* dest, size_t dest_size, int byte, size_t count);
int strncpy_s(char* dest, size_t dest_size, const char* src, size_t count);

// These return the length of the text, or a negative value.
[[gnu::format(printf, 4, 5)]] int snprintf_s(char* dest, size_t dest_size, size_t max_chars, const char* format, ...);
[[gnu::format(printf, 3, 4)]] int sprintf_s(char* dest, size_t dest_size, const char* format, ...);

// Each %s takes a buffer and then its size. Returns the number of conversions.
int sscanf_s(const char* text, const char* format, ...);
}

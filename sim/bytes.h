// Records as plain bytes. The simulated card and the tests address them by offset, not through the plug-in's structs,
// so that a wrong layout cannot agree with itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using bytes = std::vector<uint8_t>;

// Ends the process when the plug-in, or a test, breaks a rule of the platform.
void require(bool holds, const char* rule);

inline bytes bytes_at(const void* start, size_t count)
{
    const auto* first = static_cast<const uint8_t*>(start);
    return {first, first + count};
}

bytes operator+(bytes left, const bytes& right);

// Little-endian encodings of one value or of several in a row.
template <class Value>
bytes encoded(auto... values)
{
    const Value all[] = {static_cast<Value>(values)...};
    return bytes_at(all, sizeof all);
}
bytes le16(auto... values)
{
    return encoded<uint16_t>(values...);
}
bytes le32(auto... values)
{
    return encoded<uint32_t>(values...);
}
bytes le64(auto... values)
{
    return encoded<uint64_t>(values...);
}
bytes f32(auto... values)
{
    return encoded<float>(values...);
}

bytes zeros(size_t count);
bytes text(std::string_view characters);
bytes text(std::string_view characters, size_t width);  // zero-padded
bytes repeated(const bytes& piece, size_t times);
bytes slice(const bytes& record, size_t offset, size_t count);
bytes with(bytes record, size_t offset, const bytes& field);
std::string text_at(const bytes& record, size_t offset, size_t width);  // up to the first zero byte
std::string hex(const bytes& record);

template <class Value = uint32_t>
Value field(const bytes& record, size_t offset)
{
    Value value;
    std::memcpy(&value, slice(record, offset, sizeof value).data(), sizeof value);
    return value;
}

}  // namespace sim

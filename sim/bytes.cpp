/*
 * Builds, edits and reads fixed-layout records held as byte vectors. The functions work on copies
 * and return new values, so calls can be nested and a caller's record stays as it was. Access by
 * offset goes through slice or with, which check the range first and end the process through
 * require if it is broken.
 */
#include "sim/bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sim {

void require(bool holds, const char* rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "simulated card: broken rule: %s\n", rule);
    std::abort();
}

bytes operator+(bytes left, const bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

bytes zeros(size_t count)
{
    return bytes(count);
}

bytes text(std::string_view characters)
{
    return {characters.begin(), characters.end()};
}

bytes text(std::string_view characters, size_t width)
{
    // A text longer than the width breaks the rule in with; it is not cut.
    return with(zeros(width), 0, text(characters));
}

bytes repeated(const bytes& piece, size_t times)
{
    bytes all;
    while (times-- > 0)
        all = std::move(all) + piece;
    return all;
}

bytes slice(const bytes& record, size_t offset, size_t count)
{
    require(offset + count <= record.size(), "a field lies inside its record");
    return bytes_at(record.data() + offset, count);
}

bytes with(bytes record, size_t offset, const bytes& field)
{
    require(offset + field.size() <= record.size(), "a field lies inside its record");
    std::copy(field.begin(), field.end(), record.data() + offset);
    return record;
}

std::string text_at(const bytes& record, size_t offset, size_t width)
{
    const bytes characters = slice(record, offset, width);
    // Without a zero byte the whole width is the text.
    return {characters.begin(), std::find(characters.begin(), characters.end(), 0)};
}

std::string hex(const bytes& record)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The high half comes first, so 0x3A gives "3a".
    for (const uint8_t byte : record)
        out += {digits[byte >> 4], digits[byte & 15]};
    return out;
}

}  // namespace sim

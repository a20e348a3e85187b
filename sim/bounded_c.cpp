// The bounds-checked C library.
#include "platform/bounded_c.h"

#include "sim/calls.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

using namespace sim;

namespace {

// The checks that the functions share. An injected fault comes first and so wins over bad
// arguments. A count equal to dest_size still fits, but a dest_size of 0 is refused even for a
// count of 0.
int refusal(const char* name, const void* dest, size_t dest_size, const void* src, size_t count)
{
    if (const int code = injected_fault(name))
        return code;
    if (!dest || !src)
        return EINVAL;
    return dest_size == 0 || count > dest_size ? ERANGE : 0;
}

int print(const char* name, char* dest, size_t dest_size, size_t max_chars, const char* format, va_list values)
{
    // The extra one is for the terminator: a buffer of 8 takes a max_chars of 7 but not 8.
    // Whatever the refusal's code, the caller sees -1.
    if (refusal(name, dest, dest_size, format, max_chars + 1) != 0)
        return -1;
    const int length = std::vsnprintf(dest, max_chars + 1, format, values);
    // vsnprintf returns the length it wanted. "12345" with max_chars 4 leaves "1234" in dest and
    // returns -1.
    return length < 0 || static_cast<size_t>(length) > max_chars ? -1 : length;
}

}  // namespace

int memcpy_s(void* dest, size_t dest_size, const void* src, size_t count)
{
    if (const int code = refusal(__func__, dest, dest_size, src, count))
        return code;
    const auto to = reinterpret_cast<uintptr_t>(dest);
    const auto from = reinterpret_cast<uintptr_t>(src);
    // Two ranges overlap when each starts before the other ends. With dest at 100 and src at 104,
    // 8 bytes are refused but 4 are copied, since 104 < 104 is false.
    if (to < from + count && from < to + count)
        return EINVAL;
    std::memcpy(dest, src, count);
    return 0;
}

int memmove_s(void* dest, size_t dest_size, const void* src, size_t count)
{
    if (const int code = refusal(__func__, dest, dest_size, src, count))
        return code;
    std::memmove(dest, src, count);
    return 0;
}

int memset_s(void* dest, size_t dest_size, int byte, size_t count)
{
    // There is no source, so dest stands in for it to pass the null check.
    if (const int code = refusal(__func__, dest, dest_size, dest, count))
        return code;
    std::memset(dest, byte, count);
    return 0;
}

int strncpy_s(char* dest, size_t dest_size, const char* src, size_t count)
{
    // Reads at most count characters, so src needs no terminator within them. A text that does not
    // fit is refused, not cut: three characters need a dest_size of 4.
    const size_t length = src ? strnlen(src, count) : 0;
    if (const int code = refusal(__func__, dest, dest_size, src, length + 1))
        return code;
    dest[std::string_view{src, length}.copy(dest, length)] = '\0';
    return 0;
}

int snprintf_s(char* dest, size_t dest_size, size_t max_chars, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = print(__func__, dest, dest_size, max_chars, format, values);
    va_end(values);
    return length;
}

int sprintf_s(char* dest, size_t dest_size, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    // A dest_size of 0 wraps to the largest size_t here and back to 0 in print, where the zero
    // size is refused.
    const int length = print(__func__, dest, dest_size, dest_size - 1, format, values);
    va_end(values);
    return length;
}

// Knows %s and %llu, which is all that the plug-in scans.
int sscanf_s(const char* text, const char* format, ...)
{
    if (injected_fault(__func__))
        return -1;

    constexpr char blanks[] = " \t\n\v\f\r";
    va_list targets;
    va_start(targets, format);
    int converted = 0;
    // Goes from one % to the next, so other characters in the format are not matched against the
    // text. A break skips the increment, and the result counts only finished conversions.
    for (const char* next = std::strchr(format, '%'); next; next = std::strchr(next + 1, '%'), ++converted) {
        text += std::strspn(text, blanks);
        size_t length = 0;
        if (next[1] == 's') {
            char* word = va_arg(targets, char*);
            length = std::strcspn(text, blanks);
            // %s takes two arguments, the buffer and then its size as a size_t. A word must be
            // shorter than the size to leave room for the terminator.
            if (length >= va_arg(targets, size_t))
                break;
            word[std::string_view{text}.copy(word, length)] = '\0';
        } else {
            require(std::string_view{next}.starts_with("%llu"), "sscanf_s scans %s and %llu");
            char* end = nullptr;
            // Stops at the first character that is no digit: "12ab" stores 12 and leaves "ab".
            // With no digits, end stays at text and the length is 0.
            const auto number = std::strtoull(text, &end, 10);
            length = end - text;
            if (length > 0)
                *va_arg(targets, unsigned long long*) = number;
        }
        if (length == 0)
            break;
        text += length;
    }
    va_end(targets);
    return converted;
}

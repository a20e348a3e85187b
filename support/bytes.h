// Records as bytes, and the bounded copies between them.
#pragma once

#include "platform/bounded_c.h"
#include "support/log.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

using byte_view = std::span<const uint8_t>;

// The view owns nothing, so the record must outlive it. Pointers are ruled out because the view
// would show the address and not the record behind it.
template <class Record>
byte_view bytes_of(const Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record> && !std::is_pointer_v<Record>);
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

// A cursor over bytes of any alignment that never passes their end.
class byte_reader {
public:
    explicit byte_reader(std::span<uint8_t> bytes) : rest_{bytes} {}

    std::span<uint8_t> rest() const { return rest_; }

    // Empty, and the cursor stays, when fewer bytes remain.
    std::optional<std::span<uint8_t>> take(size_t count)
    {
        // Compares with what is left instead of adding to a position, so a huge count cannot
        // overflow.
        if (count > rest_.size())
            return std::nullopt;
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    // On failure both the value and the cursor stay as they were: with 3 bytes left, reading a
    // uint32_t returns false and the 3 bytes can still be taken. The copy makes any alignment
    // acceptable.
    template <class Value>
    [[nodiscard]] bool read_into(Value& value)
    {
        const auto bytes = take(sizeof value);
        if (bytes)
            std::memcpy(&value, bytes->data(), sizeof value);
        return bytes.has_value();
    }

    template <class Value>
    std::optional<Value> read()
    {
        // Left uninitialised, since it is handed out only after `read_into` has filled it.
        Value value;
        return read_into(value) ? std::optional{value} : std::nullopt;
    }

private:
    std::span<uint8_t> rest_;
};

[[nodiscard]] inline bool succeeded(int ret, const failure_record& on_failure)
{
    if (ret != 0)
        on_failure.write(ret);
    return ret == 0;
}

// Copies all of `src` to the start of `dest`.
template <class Dest, class Src>
[[nodiscard]] bool copy_checked(Dest& dest, const Src& src, const failure_record& on_failure)
{
    // A larger `dest` is allowed, and its bytes beyond `src` keep their old values.
    static_assert(sizeof dest >= sizeof src && !std::is_pointer_v<Dest> && !std::is_pointer_v<Src>);
    return succeeded(memcpy_s(&dest, sizeof dest, &src, sizeof src), on_failure);
}

// Adds no terminator.
[[nodiscard]] inline bool copy_text(std::span<char> dest, std::string_view text, const failure_record& on_failure)
{
    return succeeded(memcpy_s(dest.data(), dest.size(), text.data(), text.size()), on_failure);
}

// Taking `dest` by reference keeps an array's full size; through a pointer, `sizeof` would give
// only the pointer's own size.
template <class Dest>
[[nodiscard]] bool fill_checked(Dest& dest, uint8_t byte, const failure_record& on_failure)
{
    static_assert(!std::is_pointer_v<Dest>);
    return succeeded(memset_s(&dest, sizeof dest, byte, sizeof dest), on_failure);
}

#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Random;

// A 128-bit identifier. New ones come from the run's random service (version 4 layout), so a
// seeded run makes the same GUIDs.
class Guid {
public:
    constexpr Guid() = default;
    explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    // From Random::Current().
    static Guid NewGuid();
    static Guid NewGuid(Random& random);

    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsEmpty() const { return *this == Guid(); }

    // "D": 8-4-4-4-12 lowercase hex digits; "N": 32 digits without hyphens.
    std::string ToString(std::string_view format = "D") const;
    // Reads the "D" form, the "N" form, or "D" in braces; hex digits in either case.
    static std::optional<Guid> TryParse(std::string_view text);

    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

} // namespace Platform

#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// 32-bit FNV-1a over the bytes of a UTF-8 text. Stable across builds and machines, so it may be
// stored and compared (it is no protection against deliberate collisions).
constexpr uint32_t Fnv1a32(std::string_view text) {
    uint32_t hash = 2'166'136'261u;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16'777'619u;
    }
    return hash;
}

// 64-bit FNV-1a, for the same uses where 32 bits are too few.
constexpr uint64_t Fnv1a64(std::string_view text) {
    uint64_t hash = 14'695'981'039'346'656'037ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1'099'511'628'211ull;
    }
    return hash;
}

} // namespace Platform

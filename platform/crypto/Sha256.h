#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

// SHA-256 digests (OpenSSL EVP).
class Sha256 {
public:
    static constexpr size_t DigestSize = 32;
    using Digest = std::array<uint8_t, DigestSize>;

    static Digest Hash(std::span<const uint8_t> bytes);
    static Digest Hash(std::string_view bytes);
    // 64 lowercase hexadecimal digits.
    static std::string HashHex(std::string_view bytes);

    // Lowercase hexadecimal text of bytes.
    static std::string ToHex(std::span<const uint8_t> bytes);

    // The name of a level file: the first 4 bytes of SHA-256(levelJson + position as decimal
    // digits) as 8 lowercase hexadecimal characters.
    static std::string LevelHash(std::string_view levelJson, int64_t position);
};

} // namespace Platform

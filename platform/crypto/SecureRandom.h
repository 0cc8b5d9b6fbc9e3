#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

// Bytes from the operating system's cryptographically secure generator (through OpenSSL).
// For IVs and install ids; game randomness goes through the random service instead.
class SecureRandom {
public:
    // Throws CryptographicException when the generator fails.
    static void Fill(std::span<uint8_t> out);
    static std::vector<uint8_t> Bytes(size_t count);
};

} // namespace Platform

/*
 * Fills byte buffers from OpenSSL's secure generator, and throws on failure so that no caller goes
 * on with a partly filled one.
 */
#include "platform/crypto/SecureRandom.h"

#include "platform/crypto/CryptoErrors.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace Platform {

void SecureRandom::Fill(std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes an int count, so longer requests are split.
        const size_t chunk = std::min<size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            throw CryptographicException("The secure random generator failed.");
        }
        done += chunk;
    }
}

std::vector<uint8_t> SecureRandom::Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    Fill(bytes);
    return bytes;
}

} // namespace Platform

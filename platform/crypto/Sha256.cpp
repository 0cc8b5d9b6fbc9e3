/*
 * Computes SHA-256 digests through OpenSSL and writes them as hexadecimal text. The text overload
 * and HashHex end in the byte-span Hash, while LevelHash feeds its two inputs to a streaming
 * context.
 */
#include "platform/crypto/Sha256.h"

#include "platform/base/Hex.h"
#include "platform/crypto/CryptoErrors.h"

#include <openssl/evp.h>

#include <charconv>

namespace Platform {

Sha256::Digest Sha256::Hash(std::span<const uint8_t> bytes) {
    Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != DigestSize) {
        throw CryptographicException("SHA-256 digest failed.");
    }
    return digest;
}

Sha256::Digest Sha256::Hash(std::string_view bytes) {
    return Hash(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::ToHex(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        Hex::AppendByte(out, byte);
    }
    return out;
}

std::string Sha256::HashHex(std::string_view bytes) {
    const Digest digest = Hash(bytes);
    return ToHex(digest);
}

std::string Sha256::LevelHash(std::string_view levelJson, int64_t position) {
    // The longest int64_t text is 20 characters with its sign, so to_chars has enough room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, position).ptr;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr) {
        throw CryptographicException("SHA-256 digest failed.");
    }
    Digest digest{};
    unsigned int size = 0;
    // Two updates hash the same bytes as one joined text would, without building it: "{}" at
    // position 12 hashes "{}12". The result is kept in ok so that the context is freed before a
    // failure throws.
    const bool ok = EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 && EVP_DigestUpdate(ctx, levelJson.data(), levelJson.size()) == 1 &&
                    EVP_DigestUpdate(ctx, digits, static_cast<size_t>(end - digits)) == 1 &&
                    EVP_DigestFinal_ex(ctx, digest.data(), &size) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) {
        throw CryptographicException("SHA-256 digest failed.");
    }
    return ToHex(std::span(digest.data(), 4));
}

} // namespace Platform

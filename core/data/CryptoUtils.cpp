/*
 * Checks for absent texts and fills in the default key, then leaves the actual cipher work to
 * Platform::AesCipher.
 */
#include "core/data/CryptoUtils.h"

#include "platform/crypto/AesCipher.h"

namespace Veltrane::Core {

namespace {

// Returns a view, not a copy, so the bytes behind a passed key must live until the cipher call
// ends.
std::span<const uint8_t> KeyOrDefault(const CryptoUtils::Key& key) { return key ? *key : CryptoUtils::GetDefaultKey(); }

} // namespace

const std::regex& CryptoUtils::Base64Regex() {
    // Compiling a regex is slow, so a function-local static does it once, on the first call.
    static const std::regex pattern(std::string(Base64Pattern), std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

std::string CryptoUtils::Encrypt(const std::optional<std::string_view>& plainText, Key key) {
    if (!plainText) {
        throw CryptoArgumentNullException("plainText");
    }
    return Platform::AesCipher::Encrypt(*plainText, KeyOrDefault(key));
}

std::string CryptoUtils::Decrypt(const std::optional<std::string_view>& cipherText, Key key) {
    if (!cipherText) {
        throw CryptoArgumentNullException("cipherText");
    }
    return Platform::AesCipher::Decrypt(*cipherText, KeyOrDefault(key));
}

std::string CryptoUtils::DecryptIfPossible(const std::optional<std::string_view>& input, Key key) {
    // Absent text is an ordinary case here, unlike in Encrypt and Decrypt, which throw.
    if (!input) {
        return {};
    }
    return Platform::AesCipher::DecryptIfPossible(*input, KeyOrDefault(key));
}

bool CryptoUtils::LooksLikeBase64(const std::optional<std::string_view>& s) {
    // The cipher's own test is the same rule without the regex engine (files are tested on
    // every load).
    return s && Platform::AesCipher::LooksLikeBase64(*s);
}

std::span<const uint8_t> CryptoUtils::GetDefaultKey() { return KeyBytes(DefaultKeyText); }

std::span<const uint8_t> CryptoUtils::KeyBytes(std::string_view keyText) { return Platform::AesCipher::Bytes(keyText); }

bool CryptoUtils::IsValidKeyText(std::string_view keyText) {
    if (keyText.size() != KeyLength) {
        return false;
    }
    for (char c : keyText) {
        // A byte of a multi-byte UTF-8 character is negative where char is signed and above 0x7e
        // where it is not, so it fails one test or the other.
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

} // namespace Veltrane::Core

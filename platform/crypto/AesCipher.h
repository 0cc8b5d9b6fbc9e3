#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// AES-256-CBC with PKCS#7 padding (OpenSSL EVP), and the saved-file text form:
// one Base64 line of IV (16 fresh secure random bytes) || cipher text.
class AesCipher {
public:
    static constexpr size_t IvSize = 16;
    static constexpr size_t KeySize = 32;
    static constexpr size_t BlockSize = 16;

    // Exact texts of the decipher failures (U+2011 non-breaking hyphen, U+2013 en dash).
    static constexpr std::string_view InvalidBase64Message = "Input is not a valid Base\u2011"
                                                             "64 string.";
    static constexpr std::string_view TooShortMessage = "Cipher text too short \u2013 IV is missing.";

    // UTF-8 text -> Base64(IV || AES-256-CBC(text)). A key that is not 32 bytes throws
    // CryptographicException.
    static std::string Encrypt(std::string_view plainText, std::span<const uint8_t> key);
    // Base64(IV || cipher text) -> text.
    //  - not Base64 (LooksLikeBase64 or the strict decode fails): CryptoArgumentException with
    //    InvalidBase64Message and parameter "cipherText";
    //  - 16 decoded bytes or fewer: CryptographicException with TooShortMessage;
    //  - wrong key, damaged data, bad padding, bad key size: CryptographicException.
    static std::string Decrypt(std::string_view cipherText, std::span<const uint8_t> key);
    // Decrypt's result, or the input unchanged on any failure (so plain JSON passes through).
    static std::string DecryptIfPossible(std::string_view input, std::span<const uint8_t> key);

    // Not blank, length a multiple of 4, and the whole text matches ^[A-Za-z0-9+/]*={0,2}$.
    static bool LooksLikeBase64(std::string_view s);

    // Raw CBC with PKCS#7 and an explicit IV (known-answer tests, other formats).
    static std::vector<uint8_t> EncryptCbc(std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv);
    static std::vector<uint8_t> DecryptCbc(std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv);

    // The bytes of a text (e.g. the UTF-8 of the 32-character save key).
    static std::span<const uint8_t> Bytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
};

} // namespace Platform

#pragma once

#include "platform/base/Exceptions.h"

#include <cstdint>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>

namespace Veltrane::Core {

// A text argument that was absent; names the parameter it came through.
class CryptoArgumentNullException : public Platform::ArgumentNullException {
public:
    explicit CryptoArgumentNullException(std::string paramName)
        : ArgumentNullException("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// The saved-file cipher: one Base64 line of a fresh 16-byte IV followed by the AES-256-CBC
// (PKCS#7) cipher text of the UTF-8 JSON. The key is the 32 bytes of a 32-character text.
//
// Texts are optional so that an absent text (nullopt) can be told from an empty one; a key of
// nullopt means the default key. The data service passes the key of the run's `save_key`
// setting, whose default is DefaultKeyText.
class CryptoUtils {
public:
    using Key = std::optional<std::span<const uint8_t>>;

    static constexpr size_t IvSize = 16;
    static constexpr size_t KeyLength = 32;
    static constexpr std::string_view Base64Pattern = "^[A-Za-z0-9+/]*={0,2}$";
    // The key the game ships with (the default of the `save_key` setting).
    static constexpr std::string_view DefaultKeyText = "72043b0023031afb0b76d283e90bf81c";

    // The Base64 pattern, compiled once.
    static const std::regex& Base64Regex();

    // Text to Base64(IV || cipher text). Absent text: CryptoArgumentNullException ("plainText");
    // a key the cipher rejects: Platform::CryptographicException.
    static std::string Encrypt(const std::optional<std::string_view>& plainText, Key key = std::nullopt);
    // Base64(IV || cipher text) to text. Absent text: CryptoArgumentNullException ("cipherText");
    // not Base64: Platform::CryptoArgumentException "Input is not a valid Base‑64 string."
    // ("cipherText", with the conversion failure as its cause where there was one); 16 decoded
    // bytes or fewer: Platform::CryptographicException "Cipher text too short – IV is missing.";
    // wrong key or damaged data: Platform::CryptographicException.
    static std::string Decrypt(const std::optional<std::string_view>& cipherText, Key key = std::nullopt);
    // Decrypt's result, or the input unchanged when it is not Base64 or does not decipher (plain
    // JSON passes through). Never fails; an absent input gives an empty text.
    static std::string DecryptIfPossible(const std::optional<std::string_view>& input, Key key = std::nullopt);

    // False for an absent, empty or blank text and for a length that is not a multiple of 4;
    // otherwise whether the whole text matches Base64Pattern.
    static bool LooksLikeBase64(const std::optional<std::string_view>& s);

    // The UTF-8 bytes of DefaultKeyText.
    static std::span<const uint8_t> GetDefaultKey();
    // The bytes of a key text.
    static std::span<const uint8_t> KeyBytes(std::string_view keyText);
    // A usable key text: exactly 32 printable ASCII characters (so its UTF-8 form is 32 bytes).
    static bool IsValidKeyText(std::string_view keyText);
};

} // namespace Veltrane::Core

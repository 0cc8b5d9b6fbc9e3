#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Standard Base64 (RFC 4648: "+", "/", "=" padding), one line, no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Appends the text to `out` (no allocation when `out` has the room).
    static void EncodeTo(std::span<const uint8_t> bytes, std::string& out);
    static size_t EncodedLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

    // Strict: length a multiple of 4, only the standard alphabet, "=" only as the last one or
    // two characters, unused bits zero, no blanks. Anything else gives nullopt.
    static std::optional<std::vector<uint8_t>> TryDecode(std::string_view text);
    // As TryDecode; bad text throws FormatException.
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace Platform

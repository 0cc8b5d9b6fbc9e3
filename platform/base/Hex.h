#pragma once

#include <cstdint>
#include <string>

// Hexadecimal digits as colours, ids, digests and escapes write and read them.
namespace Platform::Hex {

// The value of one digit (either case), or -1 for anything else.
constexpr int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The byte two digits spell (high one first), or -1 when either is not a digit.
constexpr int ByteValue(char high, char low) {
    const int h = DigitValue(high);
    const int l = DigitValue(low);
    return h < 0 || l < 0 ? -1 : h << 4 | l;
}

// The two digits of a byte, high one first.
inline void AppendByte(std::string& out, uint8_t byte, bool upper = false) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

} // namespace Platform::Hex

/*
 * Converts between bytes and Base64 text, three bytes or four characters at a time. Both
 * directions rest on Alphabet: encoding indexes it, and decoding uses its inverse, built at
 * compile time. Output is sized first and then filled through a raw pointer, so the length sums
 * must agree exactly with what the loops write.
 */
#include "platform/crypto/Base64.h"

#include "platform/base/Exceptions.h"

#include <array>

namespace Platform {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // Zero is the value of 'A', so characters outside the alphabet need a mark of their own.
    for (auto& v : table) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

} // namespace

void Base64::EncodeTo(std::span<const uint8_t> bytes, std::string& out) {
    const size_t start = out.size();
    out.resize(start + EncodedLength(bytes.size()));
    char* p = out.data() + start;
    size_t i = 0;
    const size_t n = bytes.size();
    // Takes whole groups only; the 1 or 2 bytes that may remain are padded below.
    for (; i + 3 <= n; i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *p++ = Alphabet[(v >> 18) & 63];
        *p++ = Alphabet[(v >> 12) & 63];
        *p++ = Alphabet[(v >> 6) & 63];
        *p++ = Alphabet[v & 63];
    }
    if (n - i == 1) {
        // Eight bits fill one character and part of a second, the rest being zero: the byte 77
        // splits into 19 and 16, giving "TQ==".
        const uint32_t v = uint32_t{bytes[i]} << 16;
        *p++ = Alphabet[(v >> 18) & 63];
        *p++ = Alphabet[(v >> 12) & 63];
        *p++ = '=';
        *p++ = '=';
    } else if (n - i == 2) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        *p++ = Alphabet[(v >> 18) & 63];
        *p++ = Alphabet[(v >> 12) & 63];
        *p++ = Alphabet[(v >> 6) & 63];
        *p++ = '=';
    }
}

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    EncodeTo(bytes, out);
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::TryDecode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    if (text.empty()) {
        return out;
    }
    size_t padding = 0;
    if (text.back() == '=') {
        // Reading the second-last character is in bounds, because the text is not empty and its
        // length is a multiple of 4.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Eight characters ending in "==" give 8 / 4 * 3 - 2 = 4 bytes.
    out.resize(text.size() / 4 * 3 - padding);
    uint8_t* p = out.data();
    // The padded group is held back for its own branch, so a '=' met in the loop is misplaced and
    // maps to -1.
    const size_t fullQuads = text.size() / 4 - (padding ? 1 : 0);
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t q = 0; q < fullQuads; ++q, s += 4) {
        const int a = DecodeTable[s[0]], b = DecodeTable[s[1]], c = DecodeTable[s[2]], d = DecodeTable[s[3]];
        // One -1 among the four sets the sign bit of the combined value, so a single test covers
        // them all.
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        *p++ = static_cast<uint8_t>(v >> 16);
        *p++ = static_cast<uint8_t>(v >> 8);
        *p++ = static_cast<uint8_t>(v);
    }
    if (padding) {
        const int a = DecodeTable[s[0]], b = DecodeTable[s[1]];
        if ((a | b) < 0) {
            return std::nullopt;
        }
        if (padding == 2) {
            // Two characters carry 12 bits for one byte. The 4 left over must be zero, so that
            // each byte sequence has just one accepted text: "TQ==" decodes, "TR==" does not.
            if ((b & 0x0F) != 0) {
                return std::nullopt;
            }
            *p++ = static_cast<uint8_t>((a << 2) | (b >> 4));
        } else {
            const int c = DecodeTable[s[2]];
            // Three characters carry 18 bits for two bytes, so here two bits are left over and
            // must be zero.
            if (c < 0 || (c & 0x03) != 0) {
                return std::nullopt;
            }
            *p++ = static_cast<uint8_t>((a << 2) | (b >> 4));
            *p++ = static_cast<uint8_t>(((b & 0x0F) << 4) | (c >> 2));
        }
    }
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    auto bytes = TryDecode(text);
    if (!bytes) {
        throw FormatException("The text is not valid Base64.");
    }
    return std::move(*bytes);
}

} // namespace Platform

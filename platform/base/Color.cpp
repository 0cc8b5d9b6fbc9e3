#include "platform/base/Color.h"

#include "platform/base/Maths.h"
#include "platform/base/Numbers.h"

namespace Platform {

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Maths::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Color::ToHexRgb() const {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text(6, '0');
    const float channels[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        const float clamped = channels[i] != channels[i] ? 0.0f : Maths::Clamp01(channels[i]);
        const int value = RoundToInt(clamped * 255.0f);
        text[static_cast<size_t>(2 * i)] = hex[value >> 4];
        text[static_cast<size_t>(2 * i + 1)] = hex[value & 0x0F];
    }
    return text;
}

std::optional<Color> Color::FromHexRgb(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    auto nibble = [](char c) -> int {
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
    };
    float channels[3];
    for (size_t i = 0; i < 3; ++i) {
        const int high = nibble(text[2 * i]);
        const int low = nibble(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], 1.0f);
}

} // namespace Platform

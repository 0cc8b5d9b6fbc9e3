/*
 * Blends colours channel by channel and converts them to and from six hex digits, where alpha is
 * dropped on writing and set to 1 on reading.
 */
#include "platform/base/Color.h"

#include "platform/base/Hex.h"
#include "platform/base/Maths.h"
#include "platform/base/Numbers.h"

namespace Platform {

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Maths::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Color::ToHexRgb() const {
    std::string text;
    text.reserve(6);
    for (const float channel : {r, g, b}) {
        // NaN is the one value unequal to itself; it is written as 00, because converting it to an
        // integer has no defined result.
        const float clamped = channel != channel ? 0.0f : Maths::Clamp01(channel);
        // A channel of 0.5 gives 127.5, which rounds to 128 and is written as 80.
        Hex::AppendByte(text, static_cast<uint8_t>(RoundToInt(clamped * 255.0f)), true);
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
    float channels[3];
    for (size_t i = 0; i < 3; ++i) {
        const int value = Hex::ByteValue(text[2 * i], text[2 * i + 1]);
        // A negative value marks a pair that is not two hex digits.
        if (value < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], 1.0f);
}

} // namespace Platform

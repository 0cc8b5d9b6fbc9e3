#pragma once

#include "platform/base/Color.h"

#include <glm/glm.hpp>

namespace Platform {

// The drawing takes colours as glm::vec4 (r, g, b, a; straight alpha, 0..1); these convert from
// and to base's Color.
constexpr glm::vec4 ToVec4(const Color& c) noexcept { return {c.r, c.g, c.b, c.a}; }
// 0xRRGGBB, as authored pictures name their colours.
constexpr glm::vec4 HexRgb(int hex, float alpha = 1.0f) noexcept {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
constexpr Color ToColor(const glm::vec4& v) noexcept { return {v.r, v.g, v.b, v.a}; }

} // namespace Platform

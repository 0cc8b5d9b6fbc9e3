#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Platform {

// Where a text block sits inside its rectangle.
enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontWeight : uint8_t { Regular, Bold };

// How a text run is drawn and measured. Sizes are in screen pixels (the UI scales its
// reference-resolution sizes before submitting).
struct TextStyle {
    float fontSize = 32.0f;
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
    TextAlign align = TextAlign::UpperLeft;
    FontWeight weight = FontWeight::Regular;
    // Breaks lines at spaces (or inside a word longer than the line) to fit the rect's width.
    bool wrap = true;
    // Understands <color=#RRGGBB>...</color>, <color=#RRGGBBAA>, <br> (and "\n" always);
    // other tags stay as written.
    bool richText = true;
    // Multiplies the font's line height.
    float lineSpacing = 1.0f;
    // Lines below the rect are dropped instead of overflowing.
    bool clipVertical = false;

    bool operator==(const TextStyle&) const = default;
};

} // namespace Platform

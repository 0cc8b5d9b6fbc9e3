// The theme's colours: every text on a button reads at 4.5:1 or better (WCAG 2 contrast of
// relative luminances) on every shade of its face and in every state, and no enabled button
// looks greyed out.
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/base/Color.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrane::Core {
namespace {

using Platform::Color;

double Linear(double channel) { return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4); }

double Luminance(const Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Saturation(const Color& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high > 0.0f ? (high - low) / high : 0.0;
}

Color Tinted(const Color& face, const Color& tint) { return {face.r * tint.r, face.g * tint.g, face.b * tint.b, 1.0f}; }

struct Pair {
    const char* what;
    Color text;
    Color face;
    std::string_view sprite;
    // Where the face shows in the sprite, clear of the rim and of the text or cross itself: a
    // column and the rows around the middle, as fractions of the sprite.
    float column;
    float rows;
};

const Pair Pairs[] = {
    {"primary button label (PLAY, TRY AGAIN, OK)", Theme::ButtonText, Theme::PrimaryButton, Theme::PrimaryButtonSprite, 0.5f, 0.4f},
    {"secondary button label (LEAVE BATTLE)", Theme::ButtonText, Theme::SecondaryButton, Theme::SecondaryButtonSprite, 0.5f, 0.4f},
    {"close button cross", Color::White(), Theme::CloseButton, Theme::CloseButtonSprite, 0.2f, 0.2f},
};

constexpr double Needed = 4.5;

TEST(ThemeColours, TextOnEveryButtonReadsAtFourAndAHalfToOneInEveryState) {
    const Platform::ColorBlock tints;
    for (const Pair& pair : Pairs) {
        // The face runs from its colour (top) to a shade of it (bottom).
        for (float shade : {1.0f, Theme::ButtonShade}) {
            const Color face = (pair.face * shade).WithAlpha(1.0f);
            for (const Color& tint : {tints.normal, tints.highlighted, tints.pressed, tints.selected}) {
                EXPECT_GE(Contrast(pair.text, Tinted(face, tint)), Needed) << pair.what << " at shade " << shade << ", tint " << tint.r;
            }
        }
    }
}

TEST(ThemeColours, ThePaintedButtonFacesKeepTheContrast) {
    Platform::SpriteLibrary library;
    UiKit::RegisterSprites(library);
    for (const Pair& pair : Pairs) {
        auto sprite = library.Find(pair.sprite);
        ASSERT_NE(sprite, nullptr) << pair.sprite;
        const Platform::Texture& texture = *sprite->GetTexture();
        const int x = static_cast<int>(static_cast<float>(texture.Width()) * pair.column);
        const float h = static_cast<float>(texture.Height());
        int checked = 0;
        for (int y = static_cast<int>(h * (0.5f - pair.rows * 0.5f)); y < static_cast<int>(h * (0.5f + pair.rows * 0.5f)); ++y) {
            const glm::u8vec4 p = texture.GetPixel32(x, y);
            const Color face(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f);
            EXPECT_GE(Contrast(pair.text, face), Needed) << pair.what << " at row " << y;
            ++checked;
        }
        EXPECT_GT(checked, 10) << pair.what;
    }
}

TEST(ThemeColours, AnEnabledButtonIsAClearColourNotAGrey) {
    for (const Pair& pair : Pairs) {
        EXPECT_GE(Saturation(pair.face), 0.5) << pair.what;
        EXPECT_EQ(pair.face.a, 1.0f) << pair.what;
    }
    // The faces differ from each other and from the screens behind them.
    EXPECT_GE(Contrast(Theme::PrimaryButton, Theme::ScreenCover), 3.0);
    EXPECT_GE(Contrast(Theme::SecondaryButton, Theme::ScreenCover), 2.5);
    EXPECT_GE(Contrast(Theme::PrimaryButton, Theme::WindowBody), 3.0);
}

} // namespace
} // namespace Veltrane::Core

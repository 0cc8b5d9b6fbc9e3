#pragma once

#include "core/widgets/Theme.h"
#include "platform/base/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class SpriteLibrary;
}

namespace Veltrane::Core {

class Panel;
class LoadingDots;
class Switch;

enum class ButtonStyle { Primary, Secondary };

// The builder kit of the game's interface: every panel and window is put together from these,
// so the whole game shares one look (Theme). Positions and sizes are reference-canvas units
// (1080 x 1920). Each function makes a child of `parent` and returns its main component.
struct UiKit {
    // Paints the interface sprites into the library (once; later calls keep what is there).
    static void RegisterSprites(Platform::SpriteLibrary& library);
    // A kit sprite from `sprites` (painted on first use); null without a library. The builders
    // below that draw a kit sprite take the library the same way.
    static std::shared_ptr<Platform::Sprite> Sprite(Platform::SpriteLibrary* sprites, std::string_view key);

    // A child with a rect transform. Anchored at the parent's centre unless stretched.
    static Platform::RectTransform& MakeRect(Platform::GameObject& parent, std::string name, glm::vec2 size = {100, 100},
                                             glm::vec2 anchoredPosition = {0, 0});
    static Platform::RectTransform& MakeStretched(Platform::GameObject& parent, std::string name);
    // Turns `object` into a screen-space root canvas laid out for 1080 x 1920.
    static Platform::Canvas& MakeCanvas(Platform::GameObject& object, int sortingOrder);

    // A full-screen flat colour that catches every touch behind it.
    static Platform::Image& MakeCover(Platform::GameObject& parent, const Platform::Color& color, std::string name = "Cover");
    static Platform::Image& MakeDim(Platform::GameObject& parent) { return MakeCover(parent, Theme::Dim, "Dim"); }

    // A window frame (parchment body with a moss edge) centred on the screen.
    static Platform::RectTransform& MakeWindowFrame(Platform::SpriteLibrary* sprites, Platform::GameObject& parent,
                                                    glm::vec2 size = Theme::WindowSize);
    // The green title band across the top of a frame, with its text.
    static Platform::Text& MakeTitle(Platform::SpriteLibrary* sprites, Platform::RectTransform& frame, std::string text);
    // Fits a title to its band (MakeTitle does; call it again after changing the text): the size
    // steps down from Theme::TitleSize until the unwrapped text fits one line, not below
    // Theme::TitleMinSize; a text that does not fit even then wraps to two lines in a taller band.
    static void FitTitle(Platform::Text& title);
    // Whether the title's text fits its box at its size (one line, or two in a taller band).
    static bool TitleFits(const Platform::Text& title);
    // A block of text across the frame's width, its centre `y` above the frame's centre.
    static Platform::Text& MakeBodyText(Platform::RectTransform& frame, std::string text, float y, float height,
                                        float size = Theme::BodySize);
    static Platform::Text& MakeLabel(Platform::GameObject& parent, std::string text, float size, const Platform::Color& color,
                                     glm::vec2 boxSize, glm::vec2 anchoredPosition = {0, 0}, bool bold = false);
    // A button with its label, `y` above the parent's centre.
    static Platform::Button& MakeButton(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string label,
                                        ButtonStyle style = ButtonStyle::Primary, float y = 0.0f, glm::vec2 size = Theme::ButtonSizeWide);
    // A row across the frame: the label at the left, an on/off switch at the right; the whole row
    // takes the click. `y` above the parent's centre.
    static Switch& MakeSwitch(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string label, float y, float width);
    // The round close button on the top-right corner of a frame.
    static Platform::Button& MakeCloseButton(Platform::SpriteLibrary* sprites, Platform::RectTransform& frame);
    static Platform::Image& MakeIcon(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string_view spriteKey, float size,
                                     float y);
    // Three bouncing dots.
    static LoadingDots& MakeLoader(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, float y, float dotSize = 34.0f,
                                   const Platform::Color& color = Theme::TitleBand);

    // The panel fades its canvas group in on show and out on hide (played backwards).
    static void AddFade(Panel& panel, float duration = Theme::FadeDuration);
    // ... and `target` pops from a smaller scale as it fades in (windows).
    static void AddPop(Panel& panel, Platform::RectTransform& target, float duration = Theme::FadeDuration);
};

} // namespace Veltrane::Core

/*
 * Paints the interface's sprites from simple shapes and assembles widgets from them. The sprite
 * descriptions go into a library under Theme keys, and the builders fetch them through Sprite,
 * which paints the set on the first miss. Builders that ask for a library also work with a null
 * one, and several then fall back to flat Theme colours. Nearly all widgets start from MakeRect
 * and MakeLabel, with positions worked out once from the sizes at build time. AddFade and AddPop
 * attach show animations to a panel that already exists.
 */
#include "core/widgets/UiKit.h"

#include <algorithm>

#include "core/panels/Panel.h"
#include "core/widgets/ButtonAnimation.h"
#include "core/widgets/LoadingDots.h"
#include "core/widgets/Switch.h"
#include "core/widgets/SwitchLook.h"
#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAnimation.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShapes.h"
#include "platform/ui/CanvasGroup.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Veltrane::Core {

namespace {

glm::vec4 V(const Platform::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Describes a square sprite for nine-slice drawing. The border is the corner radius plus the
// outline, so neither is stretched when the image grows. Twice the border has to stay below the
// size: the window frame has 44 + 10 = 54 at each side of 128 pixels, which leaves 20 in the
// middle to stretch.
Platform::SpriteDescription Sliced(int size, float radius, const Platform::Color& fill, const Platform::Color& edge, float edgeWidth) {
    Platform::SpriteDescription d;
    d.width = size;
    d.height = size;
    d.shapes.push_back(Platform::Shape::Rounded(V(fill), radius).WithOutline(edgeWidth, V(edge)));
    const float border = radius + edgeWidth;
    d.border = glm::vec4(border);
    return d;
}

Platform::SpriteDescription Button(const Platform::Color& fill, const Platform::Color& edge) {
    Platform::SpriteDescription d;
    d.width = 128;
    d.height = 128;
    // A darker lip under the face, so the button reads as raised.
    d.shapes.push_back(Platform::Shape::Rounded(V(edge), 36.0f));
    // The face is inset by 3% of the sprite on three sides and 10% on the fourth, about 4 and 13
    // pixels of 128. The edge colour painted before it shows through there, so the order of the
    // two shapes matters.
    d.shapes.push_back(Platform::Shape::Rounded(V(fill), 32.0f, {0.03f, 0.1f, 0.94f, 0.87f})
                           .WithPaint(Platform::Paint::LinearGradient(V((fill * Theme::ButtonShade).WithAlpha(fill.a)), V(fill), 90.0f)));
    // Wider than the 36 pixel outer corners; 128 - 2 * 44 = 40 pixels are left to stretch.
    d.border = glm::vec4(44.0f);
    return d;
}

// A key that is already present keeps its sprite. This makes repeated registration harmless and
// lets a sprite registered earlier under the same key take precedence over the painted one.
void Register(Platform::SpriteLibrary& library, std::string_view key, const Platform::SpriteDescription& description) {
    if (!library.Contains(key)) {
        library.Register(std::string(key), description);
    }
}

// The tab bar's icons (white, tinted by the tab), its padlock and the settings gear.
void RegisterMenuIcons(Platform::SpriteLibrary& library) {
    const glm::vec4 white = V(Platform::Color::White());
    // Shapes are painted in list order, later ones over earlier ones, and their rects are x, y,
    // width and height as fractions of the sprite. The icons have no slice border.
    auto icon = [&](std::string_view key, std::vector<Platform::Shape> shapes) {
        Platform::SpriteDescription d;
        d.width = d.height = 128;
        d.shapes = std::move(shapes);
        Register(library, key, d);
    };
    // The door is a dark box over the white house. It ends level with the walls, 0.62 + 0.28 =
    // 0.48 + 0.42 = 0.90, so the two have to be moved together.
    icon(Theme::TabHomeIcon,
         {Platform::Shape::Triangle(white, {0.1f, 0.08f, 0.8f, 0.42f}), Platform::Shape::Box(white, {0.22f, 0.48f, 0.56f, 0.42f}),
          Platform::Shape::Box(V(Theme::WindowEdge), {0.42f, 0.62f, 0.16f, 0.28f})});
    icon(Theme::TabSupportIcon, {Platform::Shape::Star(white, 6, 0.5f, {0.08f, 0.08f, 0.84f, 0.84f}),
                                 Platform::Shape::Circle(V(Theme::WindowEdge), {0.36f, 0.36f, 0.28f, 0.28f})});
    icon(Theme::TabTalentsIcon,
         {Platform::Shape::Circle(white, {0.14f, 0.04f, 0.72f, 0.62f}), Platform::Shape::Box(white, {0.43f, 0.6f, 0.14f, 0.34f})});
    // The bag is painted after the ring and hides the part where they overlap, from 0.3 to 0.5, so
    // that only a handle remains. The padlock's shackle is made the same way.
    icon(Theme::TabShopIcon, {Platform::Shape::Ring(white, 0.16f, {0.3f, 0.06f, 0.4f, 0.44f}),
                              Platform::Shape::Rounded(white, 14.0f, {0.14f, 0.3f, 0.72f, 0.62f})});
    icon(Theme::TabHeroIcon, {Platform::Shape::Circle(white, {0.32f, 0.04f, 0.36f, 0.36f}),
                              Platform::Shape::Rounded(white, 22.0f, {0.18f, 0.44f, 0.64f, 0.52f})});
    icon(Theme::PadlockIcon,
         {Platform::Shape::Ring(V(Theme::TitleText), 0.2f, {0.24f, 0.04f, 0.52f, 0.56f}),
          Platform::Shape::Rounded(V(Theme::PrimaryButton), 12.0f, {0.14f, 0.38f, 0.72f, 0.56f}).WithOutline(6.0f, V(Theme::TitleText)),
          Platform::Shape::Circle(V(Theme::TitleText), {0.43f, 0.54f, 0.14f, 0.14f})});
    icon(Theme::SettingsIcon, {Platform::Shape::Star(white, 8, 0.74f, {0.04f, 0.04f, 0.92f, 0.92f}),
                               Platform::Shape::Circle(V(Theme::SecondaryButton), {0.34f, 0.34f, 0.32f, 0.32f})});
}

} // namespace

// Paints the whole set, whichever sprite was asked for. The descriptions are built on each call,
// even when Register then skips them, so this is meant for the first use and not for a check per
// frame.
void UiKit::RegisterSprites(Platform::SpriteLibrary& library) {
    Register(library, Theme::WindowFrameSprite, Sliced(128, 44.0f, Theme::WindowBody, Theme::WindowEdge, 10.0f));
    Register(library, Theme::TitleBandSprite, Sliced(128, 40.0f, Theme::TitleBand, Theme::WindowEdge, 0.0f));
    Register(library, Theme::PrimaryButtonSprite, Button(Theme::PrimaryButton, Theme::PrimaryButtonEdge));
    Register(library, Theme::SecondaryButtonSprite, Button(Theme::SecondaryButton, Theme::SecondaryButtonEdge));
    Register(library, Theme::ToastSprite, Sliced(96, 40.0f, Theme::ToastBody, Theme::Accent, 4.0f));
    {
        Platform::SpriteDescription d;
        d.width = d.height = 96;
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::WindowEdge)));
        // The inner disc is inset by 8% on each side, which leaves a rim of about 7.7 pixels of
        // the edge colour at a size of 96.
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::CloseButton), {0.08f, 0.08f, 0.84f, 0.84f}));
        d.shapes.push_back(Platform::Shape::Line(V(Platform::Color::White()), {0.33f, 0.33f}, {0.67f, 0.67f}, 9.0f));
        d.shapes.push_back(Platform::Shape::Line(V(Platform::Color::White()), {0.33f, 0.67f}, {0.67f, 0.33f}, 9.0f));
        Register(library, Theme::CloseButtonSprite, d);
    }
    {
        Platform::SpriteDescription d;
        d.width = d.height = 48;
        d.shapes.push_back(Platform::Shape::Circle(V(Platform::Color::White())));
        Register(library, Theme::DotSprite, d);
    }
    // White, so that a switch tints it by its state.
    Register(library, Theme::SwitchTrackSprite, Sliced(96, 46.0f, Platform::Color::White(), Platform::Color::White(), 0.0f));
    {
        Platform::SpriteDescription d;
        d.width = d.height = 128;
        d.shapes.push_back(Platform::Shape::Ring(V(Theme::Accent), 0.22f));
        Register(library, Theme::SpinnerSprite, d);
    }
    {
        // A leaf in a ring: the game's mark.
        Platform::SpriteDescription d;
        d.width = d.height = 256;
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::TitleBand)).WithOutline(10.0f, V(Theme::Accent)));
        // A circle in a rect that is not square comes out as an ellipse, here 0.32 by 0.62, which
        // gives the leaf its shape. The vein is painted last, in the disc's colour, so it looks
        // cut out.
        auto leaf = Platform::Shape::Circle(V(Theme::Accent), {0.34f, 0.2f, 0.32f, 0.62f});
        leaf.rotation = -35.0f;
        d.shapes.push_back(leaf);
        d.shapes.push_back(Platform::Shape::Line(V(Theme::TitleBand), {0.36f, 0.25f}, {0.62f, 0.74f}, 7.0f));
        Register(library, Theme::LogoSprite, d);
    }
    {
        // A signal fan with a slash: no connection.
        Platform::SpriteDescription d;
        d.width = d.height = 192;
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::TitleBand)));
        // Both rings share the centre (0.5, 0.42), from 0.12 + 0.6 / 2 and 0.24 + 0.36 / 2, so a
        // single box of height 0.3 can cover half of each. The box has to come after the rings and
        // before the dot and the slash, which stay visible on top.
        d.shapes.push_back(Platform::Shape::Ring(V(Platform::Color::White()), 0.14f, {0.2f, 0.12f, 0.6f, 0.6f}));
        d.shapes.push_back(Platform::Shape::Ring(V(Platform::Color::White()), 0.24f, {0.32f, 0.24f, 0.36f, 0.36f}));
        // Only the upper halves of the arcs: the cover stays inside the disc.
        d.shapes.push_back(Platform::Shape::Box(V(Theme::TitleBand), {0.2f, 0.12f, 0.6f, 0.3f}));
        d.shapes.push_back(Platform::Shape::Circle(V(Platform::Color::White()), {0.445f, 0.37f, 0.11f, 0.11f}));
        d.shapes.push_back(Platform::Shape::Line(V(Theme::CloseButton), {0.26f, 0.74f}, {0.74f, 0.26f}, 14.0f));
        Register(library, Theme::NoInternetIcon, d);
    }
    {
        // A play button with a warning mark: the ad did not play.
        Platform::SpriteDescription d;
        d.width = d.height = 192;
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::TitleBand)));
        auto play = Platform::Shape::Triangle(V(Platform::Color::White()), {0.36f, 0.3f, 0.36f, 0.4f});
        play.rotation = -90.0f;
        d.shapes.push_back(play);
        // The badge is centred at x = 0.6 + 0.34 / 2 = 0.77. The stroke and the dot of the mark
        // use the same x, so moving the badge means moving all three.
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::CloseButton), {0.6f, 0.06f, 0.34f, 0.34f}));
        d.shapes.push_back(Platform::Shape::Line(V(Platform::Color::White()), {0.77f, 0.33f}, {0.77f, 0.2f}, 8.0f));
        d.shapes.push_back(Platform::Shape::Circle(V(Platform::Color::White()), {0.745f, 0.1f, 0.05f, 0.05f}));
        Register(library, Theme::AdErrorIcon, d);
    }
    {
        Platform::SpriteDescription d;
        d.width = d.height = 96;
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::Accent)));
        d.shapes.push_back(Platform::Shape::Line(V(Theme::ToastBody), {0.5f, 0.22f}, {0.5f, 0.55f}, 11.0f));
        d.shapes.push_back(Platform::Shape::Circle(V(Theme::ToastBody), {0.43f, 0.66f, 0.14f, 0.14f}));
        Register(library, Theme::InfoIcon, d);
    }
    {
        // Scattered leaves and dots, a little lighter than the screen's cover; the tile repeats
        // seamlessly because nothing crosses its edges.
        Platform::SpriteDescription d;
        d.width = d.height = 256;
        const glm::vec4 leafColour = V(Theme::Accent.WithAlpha(0.10f));
        const glm::vec4 dotColour = V(Theme::Accent.WithAlpha(0.07f));
        struct Leaf {
            float x, y, w, h, angle;
        };
        for (const Leaf& l : {Leaf{0.10f, 0.12f, 0.16f, 0.30f, -35.0f}, Leaf{0.58f, 0.08f, 0.13f, 0.24f, 40.0f},
                              Leaf{0.36f, 0.52f, 0.15f, 0.28f, 15.0f}, Leaf{0.74f, 0.58f, 0.14f, 0.26f, -55.0f}}) {
            auto leaf = Platform::Shape::Circle(leafColour, {l.x, l.y, l.w, l.h});
            leaf.rotation = l.angle;
            d.shapes.push_back(leaf);
        }
        // These are the corners of the dots' rects, not their centres. To stay inside the tile,
        // each coordinate plus the dot's 0.05 must not pass 1: the last dot ends at 0.90 + 0.05 =
        // 0.95.
        for (glm::vec2 at : {glm::vec2{0.34f, 0.22f}, glm::vec2{0.86f, 0.30f}, glm::vec2{0.16f, 0.70f}, glm::vec2{0.60f, 0.90f}}) {
            d.shapes.push_back(Platform::Shape::Circle(dotColour, {at.x, at.y, 0.05f, 0.05f}));
        }
        Register(library, Theme::LeafPatternSprite, d);
    }
    RegisterMenuIcons(library);
}

// A missing key triggers the painting of the whole set before the lookup. A key that is neither a
// kit sprite nor registered elsewhere is still missing afterwards, and goes through that painting
// again on each call.
std::shared_ptr<Platform::Sprite> UiKit::Sprite(Platform::SpriteLibrary* sprites, std::string_view key) {
    if (sprites == nullptr) {
        return nullptr;
    }
    if (!sprites->Contains(key)) {
        RegisterSprites(*sprites);
    }
    return sprites->Find(key);
}

Platform::RectTransform& UiKit::MakeRect(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 anchoredPosition) {
    Platform::GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

Platform::RectTransform& UiKit::MakeStretched(Platform::GameObject& parent, std::string name) {
    Platform::GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.Stretch();
    return rect;
}

Platform::Canvas& UiKit::MakeCanvas(Platform::GameObject& object, int sortingOrder) {
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.SetRenderMode(Platform::CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetScaleMode(Platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Platform::Image& UiKit::MakeCover(Platform::GameObject& parent, const Platform::Color& color, std::string name) {
    auto& rect = MakeStretched(parent, std::move(name));
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(true);
    return image;
}

Platform::RectTransform& UiKit::MakeWindowFrame(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, glm::vec2 size) {
    auto& frame = MakeRect(parent, "Frame", size);
    auto& body = frame.GetGameObject().AddComponent<Platform::Image>();
    body.SetSprite(Sprite(sprites, Theme::WindowFrameSprite));
    body.SetType(Platform::ImageType::Sliced);
    // The sprite already carries its colours, so it is tinted white to show them unchanged;
    // without a sprite the image is a flat body in the theme's colour. The sprite has to be set
    // before this test. The title band and the buttons do the same.
    body.SetColor(body.GetSprite() ? Platform::Color::White() : Theme::WindowBody);
    return frame;
}

// Labels are centred, wrap, and let touches through, so a label on a button or a row does not take
// the click from it. Callers that need something else change it on the returned text, as
// MakeSwitch does with the alignment.
Platform::Text& UiKit::MakeLabel(Platform::GameObject& parent, std::string text, float size, const Platform::Color& color,
                                 glm::vec2 boxSize, glm::vec2 anchoredPosition, bool bold) {
    auto& rect = MakeRect(parent, "Label", boxSize, anchoredPosition);
    auto& label = rect.GetGameObject().AddComponent<Platform::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(Platform::TextAlign::MiddleCenter);
    label.SetWrapping(true);
    label.SetRaycastTarget(false);
    return label;
}

Platform::Text& UiKit::MakeTitle(Platform::SpriteLibrary* sprites, Platform::RectTransform& frame, std::string text) {
    const glm::vec2 size = frame.SizeDelta();
    // The band's top edge lies 20 units below the frame's. For a frame 1000 high and a band of 120
    // the centre is at 500 - 20 - 60 = 420, so the top is at 480. The size is read once, so
    // resizing the frame later does not move the band.
    auto& band = MakeRect(frame.GetGameObject(), "TitleBand", {size.x - 40.0f, Theme::TitleBandHeight},
                          {0.0f, size.y * 0.5f - 20.0f - Theme::TitleBandHeight * 0.5f});
    auto& image = band.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(Sprite(sprites, Theme::TitleBandSprite));
    image.SetType(Platform::ImageType::Sliced);
    image.SetColor(image.GetSprite() ? Platform::Color::White() : Theme::TitleBand);
    image.SetRaycastTarget(false);
    // The text box is 120 units narrower than the band, which keeps 60 units free at each end.
    Platform::Text& title = MakeLabel(band.GetGameObject(), std::move(text), Theme::TitleSize, Theme::TitleText,
                                      {size.x - 160.0f, Theme::TitleBandHeight}, {0.0f, 0.0f}, true);
    title.GetGameObject().SetName("Title");
    FitTitle(title);
    return title;
}

// Starts again from the full size and the normal band height, so a call after a shorter text also
// undoes an earlier shrink. Only the width decides: the size drops until the text fits or the
// minimum is reached, and the taller band is chosen only if it is still too wide then.
void UiKit::FitTitle(Platform::Text& title) {
    // Null when the title has no parent or the parent has no rect transform; then only the text's
    // own box is resized.
    auto* band = dynamic_cast<Platform::RectTransform*>(title.GetGameObject().GetTransform().Parent());
    Platform::RectTransform& box = title.GetRectTransform();
    const float width = box.SizeDelta().x;
    float bandHeight = Theme::TitleBandHeight;
    float size = Theme::TitleSize;
    title.SetFontSize(size);
    while (title.PreferredWidth() > width && size > Theme::TitleMinSize) {
        // Steps of 2, with the last one cut short so that it lands exactly on the minimum: from 60
        // with a minimum of 45 the sizes run 58, 56 and so on to 46, then 45. This also guarantees
        // that the loop ends.
        size = std::max(Theme::TitleMinSize, size - 2.0f);
        title.SetFontSize(size);
    }
    if (title.PreferredWidth() > width) {
        bandHeight = Theme::TitleBandTallHeight;
    }
    title.SetWrapping(true);
    box.SetSizeDelta({width, bandHeight});
    if (band != nullptr && band->SizeDelta().y != bandHeight) {
        // The band keeps its top edge where it was and grows downwards.
        const float top = band->AnchoredPosition().y + band->SizeDelta().y * 0.5f;
        // The top has to be worked out before the height changes. With the top at 480, a band that
        // grows from 120 to 180 moves its centre from 420 to 480 - 90 = 390. The same sum brings
        // it back when the band shrinks.
        band->SetSizeDelta({band->SizeDelta().x, bandHeight});
        band->SetAnchoredPosition({band->AnchoredPosition().x, top - bandHeight * 0.5f});
    }
}

// Checks the state that FitTitle leaves behind without changing anything. A title on one line is
// judged by its width alone; the height counts only once the text is wider than the box.
bool UiKit::TitleFits(const Platform::Text& title) {
    const glm::vec2 box = title.GetRectTransform().SizeDelta();
    // The small margin keeps a size that sits on the minimum from failing through float rounding.
    if (title.FontSize() < Theme::TitleMinSize - 0.01f) {
        return false;
    }
    if (title.PreferredWidth() <= box.x) {
        return true;
    }
    // Wrapped: inside the taller box, so two lines at most.
    return title.Wrapping() && box.y >= Theme::TitleBandTallHeight && title.PreferredHeight() <= box.y;
}

// The padding is taken off at both sides: a frame 900 wide with a padding of 50 gives a text box
// of 800. The child is named "SubTitle" and not "Label", which matters to lookups by name.
Platform::Text& UiKit::MakeBodyText(Platform::RectTransform& frame, std::string text, float y, float height, float size) {
    Platform::Text& body = MakeLabel(frame.GetGameObject(), std::move(text), size, Theme::BodyText,
                                     {frame.SizeDelta().x - 2.0f * Theme::WindowPadding, height}, {0.0f, y});
    body.GetGameObject().SetName("SubTitle");
    return body;
}

Platform::Button& UiKit::MakeButton(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string label, ButtonStyle style,
                                    float y, glm::vec2 size) {
    // "Try again" -> "TryAgainButton", so that paths to it need no quotes.
    std::string name;
    // Spaces are dropped and the next character is raised if it is a plain a to z; anything else
    // is copied unchanged, so "Watch 2 ads" becomes "Watch2AdsButton". An empty label gives just
    // "Button". The object's name follows the label, so a new wording changes the paths to it.
    bool upper = true;
    for (char c : label) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    auto& rect = MakeRect(parent, name + "Button", size, {0.0f, y});
    Platform::GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<Platform::Image>();
    const bool primary = style == ButtonStyle::Primary;
    image.SetSprite(Sprite(sprites, primary ? Theme::PrimaryButtonSprite : Theme::SecondaryButtonSprite));
    image.SetType(Platform::ImageType::Sliced);
    image.SetColor(image.GetSprite() ? Platform::Color::White() : (primary ? Theme::PrimaryButton : Theme::SecondaryButton));
    auto& button = object.AddComponent<Platform::Button>();
    button.SetTargetGraphic(&image);
    object.AddComponent<ButtonAnimation>();
    // The label is moved away here, so the object's name has to be built before this point. The
    // text box leaves 20 units free at each side and sits 6 units above the button's centre.
    Platform::Text& text =
        MakeLabel(object, std::move(label), Theme::ButtonSize, Theme::ButtonText, {size.x - 40.0f, size.y}, {0.0f, 6.0f}, true);
    text.SetUpperCase(true);
    return button;
}

Switch& UiKit::MakeSwitch(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string label, float y, float width) {
    constexpr glm::vec2 TrackSize{200.0f, 100.0f};
    constexpr float KnobSize = 84.0f;
    // Copied before the label is moved into the text below. Unlike in MakeButton, spaces stay in
    // the name: "Sound effects" gives "Sound effectsSwitch".
    std::string name = label + "Switch";
    auto& row = MakeRect(parent, std::move(name), {width, 130.0f}, {0.0f, y});
    Platform::GameObject& object = row.GetGameObject();
    // An invisible face, so that the whole row takes the touch.
    object.AddComponent<Platform::Image>().SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& toggle = object.AddComponent<Switch>();
    // For a row 800 wide the label box is 800 - 200 - 40 = 560 wide and centred at -120, so it
    // runs from -400 to 160. The track is centred at 300 and runs from 200 to 400, which leaves a
    // gap of 40. The width has to be well above 240, or no room is left for the label.
    Platform::Text& text = MakeLabel(object, std::move(label), Theme::BodySize, Theme::BodyText, {width - TrackSize.x - 40.0f, 130.0f},
                                     {-TrackSize.x * 0.5f - 20.0f, 0.0f}, true);
    text.SetAlignment(Platform::TextAlign::MiddleLeft);
    auto& trackRect = MakeRect(object, "Track", TrackSize, {(width - TrackSize.x) * 0.5f, 0.0f});
    auto& track = trackRect.GetGameObject().AddComponent<Platform::Image>();
    track.SetSprite(Sprite(sprites, Theme::SwitchTrackSprite));
    track.SetType(Platform::ImageType::Sliced);
    // Neither the track nor the knob takes touches, so they reach the row's invisible image, on
    // the object that holds the Switch.
    track.SetRaycastTarget(false);
    // Half the track's extra length, (200 - 100) / 2 = 50. At that offset the knob of 84 reaches
    // 50 + 42 = 92 of the track's half length of 100, so 8 units stay free, the same as above and
    // below it.
    const float travel = (TrackSize.x - TrackSize.y) * 0.5f;
    auto& knob = MakeRect(trackRect.GetGameObject(), "Knob", glm::vec2(KnobSize), {-travel, 0.0f});
    auto& knobImage = knob.GetGameObject().AddComponent<Platform::Image>();
    knobImage.SetSprite(Sprite(sprites, Theme::DotSprite));
    knobImage.SetRaycastTarget(false);
    // The look gets pointers to the switch, the track and the knob, which all live in this row and
    // so go away together with it. The knob was built at -travel, which matches the off position
    // given here.
    auto& look = object.AddComponent<SwitchLook>();
    look._switch = &toggle;
    look._track = &track;
    look._knob = &knob;
    look._onColor = Theme::TitleBand;
    look._offColor = Theme::MutedText;
    look._offX = -travel;
    look._onX = travel;
    return toggle;
}

Platform::Button& UiKit::MakeCloseButton(Platform::SpriteLibrary* sprites, Platform::RectTransform& frame) {
    const glm::vec2 half = frame.SizeDelta() * 0.5f;
    // The button's centre lies 30 units in from the frame's corner on both axes: (420, 570) for a
    // frame of 900 by 1200. It is anchored at the frame's centre, so a later change of the frame's
    // size does not carry it along.
    auto& rect = MakeRect(frame.GetGameObject(), "CloseButton", glm::vec2(Theme::CloseButtonSize), {half.x - 30.0f, half.y - 30.0f});
    Platform::GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<Platform::Image>();
    image.SetSprite(Sprite(sprites, Theme::CloseButtonSprite));
    image.SetColor(image.GetSprite() ? Platform::Color::White() : Theme::CloseButton);
    auto& button = object.AddComponent<Platform::Button>();
    button.SetTargetGraphic(&image);
    object.AddComponent<ButtonAnimation>();
    return button;
}

// There is no flat colour to fall back on here, unlike in the buttons. The aspect is preserved
// because the rect is square while the sprite under the key need not be, and touches pass through
// to whatever holds the icon.
Platform::Image& UiKit::MakeIcon(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string_view spriteKey, float size,
                                 float y) {
    auto& rect = MakeRect(parent, "Icon", glm::vec2(size), {0.0f, y});
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetSprite(Sprite(sprites, spriteKey));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

LoadingDots& UiKit::MakeLoader(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, float y, float dotSize,
                               const Platform::Color& color) {
    // The rect leaves room around the dots: with a dot size of 34 it is 170 by 68, while the three
    // dots together span 142.8.
    auto& rect = MakeRect(parent, "Loader", {dotSize * 5.0f, dotSize * 2.0f}, {0.0f, y});
    auto& dots = rect.GetGameObject().AddComponent<LoadingDots>();
    dots._bounceHeight = dotSize * 0.6f;
    dots._bounceTime = 0.3f;
    dots._repeatTime = 1.2f;
    for (int i = 0; i < 3; ++i) {
        // The index is shifted by one so that the middle dot sits at 0. The centres are 1.6 dot
        // sizes apart, so dots of 34 stand at -54.4, 0 and 54.4. They are added to the loader's
        // list from left to right.
        auto& dot = MakeRect(rect.GetGameObject(), "Dot" + std::to_string(i + 1), glm::vec2(dotSize),
                             {(static_cast<float>(i) - 1.0f) * dotSize * 1.6f, 0.0f});
        auto& image = dot.GetGameObject().AddComponent<Platform::Image>();
        image.SetSprite(Sprite(sprites, Theme::DotSprite));
        image.SetColor(color);
        image.SetRaycastTarget(false);
        dots._dots.emplace_back(&dot.GetGameObject());
    }
    return dots;
}

void UiKit::AddFade(Panel& panel, float duration) {
    Platform::TweenAnimationSettings settings;
    settings.type = Platform::TweenAnimationType::Custom;
    settings.duration = duration;
    settings.ease = Platform::EaseOrCurve{Platform::Ease::OutQuad};
    // The tween has to survive its first run, because hiding the panel plays the same one
    // backwards.
    settings.autoKill = false;
    auto& fade = panel.GetGameObject().AddComponent<Platform::TweenAnimation>(settings);
    // The builder captures nothing and takes the object and the duration from the animation it is
    // given, so it does not depend on this call's locals. It dereferences the canvas group, so the
    // panel needs one by the time the tween is built.
    fade.SetBuilder([](Platform::TweenAnimation& animation) {
        auto* group = animation.GetGameObject().GetComponent<Platform::CanvasGroup>();
        Platform::Tween tween = Platform::TweenOf<float, Platform::CanvasGroup>(
            *group, [](Platform::CanvasGroup& g) { return g.Alpha(); }, [](Platform::CanvasGroup& g, float alpha) { g.SetAlpha(alpha); },
            1.0f, animation.Duration());
        tween.From(0.0f);
        return tween;
    });
    // Invisible until the first show fades it in.
    if (auto* group = panel.GetGameObject().GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(0.0f);
    }
    // Adds to the controller's list and replaces nothing, so a second call would give the panel a
    // second fade.
    panel._panelTweenController._showTweenAnimation.emplace_back(&fade);
}

void UiKit::AddPop(Panel& panel, Platform::RectTransform& target, float duration) {
    Platform::TweenAnimationSettings settings;
    settings.type = Platform::TweenAnimationType::Custom;
    settings.duration = duration;
    // OutBack runs a little past the target before settling, so the window briefly grows beyond
    // its full size.
    settings.ease = Platform::EaseOrCurve{Platform::Ease::OutBack};
    settings.autoKill = false;
    // The animation sits on the target's own object and scales only that, while the fade sits on
    // the panel. A dim cover beside the window therefore fades without changing size.
    auto& pop = target.GetGameObject().AddComponent<Platform::TweenAnimation>(settings);
    pop.SetBuilder([](Platform::TweenAnimation& animation) {
        Platform::Tween tween = Platform::TweenScale(animation.GetTransform(), 1.0f, animation.Duration());
        // Starts from the same smaller scale on all three axes and ends at 1, so the target is
        // expected to rest at a scale of 1.
        tween.From(glm::vec3(Theme::WindowPopScale));
        return tween;
    });
    panel._panelTweenController._showTweenAnimation.emplace_back(&pop);
}

} // namespace Veltrane::Core

/*
 * Builds text fields, drop-downs, check boxes and scrolling lists from plain rects and flat
 * images. Each builder makes a root rect through UiKit, adds the body image and the control to
 * that object, then makes the child parts and hands the control pointers to them. The caller gets
 * a reference to the control, or for a list to the content that takes the rows.
 */
#include "core/widgets/UiControls.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Veltrane::Core {

Platform::InputField& UiControls::MakeInputField(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                                 float textSize, const Platform::Color& body, Platform::InputContentType type) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), size, at);
    rect.GetGameObject().AddComponent<Platform::Image>().SetColor(body);
    auto& field = rect.GetGameObject().AddComponent<Platform::InputField>();
    // The label box is 16 units narrower than the field and centred, which leaves 8 units free at
    // each side: a field 300 wide gets a text box of 284.
    Platform::Text& shown =
        UiKit::MakeLabel(rect.GetGameObject(), "", textSize, Theme::BodyText, size - glm::vec2(16.0f, 0.0f), {0.0f, 0.0f});
    // MakeLabel turns wrapping on, so it is switched off here to keep the text on one line.
    shown.SetWrapping(false);
    shown.GetGameObject().SetName("Text");
    field.SetTextComponent(&shown);
    field.SetContentType(type);
    return field;
}

Platform::Dropdown& UiControls::MakeDropdown(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at, float textSize,
                                             const Platform::Color& body) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), size, at);
    rect.GetGameObject().AddComponent<Platform::Image>().SetColor(body);
    auto& dropdown = rect.GetGameObject().AddComponent<Platform::Dropdown>();
    Platform::Text& caption =
        UiKit::MakeLabel(rect.GetGameObject(), "", textSize, Theme::BodyText, size - glm::vec2(16.0f, 0.0f), {0.0f, 0.0f});
    caption.SetWrapping(false);
    caption.GetGameObject().SetName("Caption");
    dropdown.SetCaptionText(&caption);
    return dropdown;
}

Platform::Toggle& UiControls::MakeCheckBox(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                           const Platform::Color& body, const Platform::Color& check) {
    auto& box = UiKit::MakeRect(parent, std::move(name), size, at);
    box.GetGameObject().AddComponent<Platform::Image>().SetColor(body);
    auto& toggle = box.GetGameObject().AddComponent<Platform::Toggle>();
    // The mark is centred and takes 64% of the box in both directions: a box of 50 gets a mark of
    // 32.
    auto& mark = UiKit::MakeRect(box.GetGameObject(), "Check", size * 0.64f, {0.0f, 0.0f});
    auto& image = mark.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(check);
    // Touches pass through the mark to the box, which carries the toggle.
    image.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&image);
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

Platform::RectTransform& UiControls::MakeScrollList(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                                                    const Platform::Color& body) {
    auto& viewport = UiKit::MakeRect(parent, std::move(name), size, at);
    viewport.GetGameObject().AddComponent<Platform::Image>().SetColor(body);
    viewport.GetGameObject().AddComponent<Platform::RectMask2D>();
    auto& content = UiKit::MakeRect(viewport.GetGameObject(), "Content", {size.x, 0.0f});
    // Anchors and pivot all sit at the top centre, so position 0 puts the content's top edge on
    // the viewport's and added height extends downwards. The height starts at 0 and nothing here
    // changes it.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& scroll = viewport.GetGameObject().AddComponent<Platform::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(Platform::ScrollMovement::Clamped);
    return content;
}

} // namespace Veltrane::Core

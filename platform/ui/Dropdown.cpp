/*
 * Keeps a list of options with one chosen index, mirrors the choice into a caption text and image,
 * and builds the pop-up list out of scene objects on each opening. Set is where an index is
 * clamped, shown and, if asked, announced; ClearOptions resets it directly. Clicks on the control
 * toggle Show and Hide, while a click on an item goes through Pick. The _list reference doubles as
 * the open state, so Hide drops it together with _blocker.
 */
#include "platform/ui/Dropdown.h"

#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Platform {

namespace {
// Above everything else of the game's canvases.
constexpr int ListSortingOrder = 30000;
} // namespace

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    _options = std::move(options);
    // The chosen index survives if it still fits: with index 4 and three new options it becomes 2,
    // without notifying.
    Set(_value, false);
    // Needed besides Set, which returns early on an unchanged index even though the option behind
    // it may be new.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        _options.push_back({t, nullptr});
    }
    // Index 0 of an empty dropdown points at a real option once one is added, so the caption may
    // change.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2.
    const int clamped = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping, so asking for 7 while 2 of three options is chosen notifies nobody.
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    RefreshShownValue();
    if (notify) {
        _onValueChanged.OnNext(_value);
    }
}

void Dropdown::SetCaptionText(Text* text) {
    _caption = Ref<Text>(text);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = Ref<Image>(image);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Null when there are no options; the caption is then emptied and the image switched off.
    const DropdownOption* option =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[static_cast<size_t>(_value)] : nullptr;
    if (Text* caption = _caption.Get()) {
        caption->SetText(option ? option->text : std::string());
    }
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(option ? option->image : nullptr);
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || _options.empty()) {
        return;
    }
    Canvas* root = GetGameObject().GetComponentInParent<Canvas>();
    if (!root) {
        return;
    }
    GameObject& rootObject = root->RootCanvas().GetGameObject();

    // Behind the list, over everything else: a press there closes the list.
    GameObject& blocker = rootObject.CreateChild("Blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    Canvas& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    // One below the list, so items win the hit test over the blocker, and the blocker wins over
    // lower canvases.
    blockerCanvas.SetSortingOrder(ListSortingOrder - 1);
    blocker.AddComponent<RaycastImage>();
    Button& close = blocker.AddComponent<Button>();
    close.SetTransition(SelectableTransition::None);
    close.OnClick().Subscribe(*this, [this] { Hide(); });
    _blocker = Ref<GameObject>(blocker);

    GameObject& list = GetGameObject().CreateChild("Dropdown List");
    auto& listRect = list.AddComponent<RectTransform>();
    // Anchored to the bottom edge at full width with the pivot at the top, so the list hangs below
    // the control.
    listRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetSizeDelta({0.0f, ItemHeight * static_cast<float>(_options.size())});
    listRect.SetAnchoredPosition({0.0f, 0.0f});
    Canvas& listCanvas = list.AddComponent<Canvas>();
    listCanvas.SetOverrideSorting(true);
    listCanvas.SetSortingOrder(ListSortingOrder);
    list.AddComponent<Image>().SetColor(Color::White());
    _list = Ref<GameObject>(list);

    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject& item = list.CreateChild("Item " + std::to_string(i) + ": " + _options[i].text);
        auto& rect = item.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, ItemHeight});
        // Items stack downwards from the top edge: item 2 starts at -160.
        rect.SetAnchoredPosition({0.0f, -ItemHeight * static_cast<float>(i)});
        Image& background = item.AddComponent<Image>();
        background.SetColor(static_cast<int>(i) == _value ? Color(0.85f, 0.85f, 0.85f, 1.0f) : Color::White());
        Button& button = item.AddComponent<Button>();
        // Captured by value, so each button keeps its own index after the loop moves on.
        const int index = static_cast<int>(i);
        button.OnClick().Subscribe(*this, [this, index] { Pick(index); });
        GameObject& label = item.CreateChild("Item Label");
        label.AddComponent<RectTransform>().Stretch();
        Text& text = label.AddComponent<Text>();
        text.SetText(_options[i].text);
        text.SetAlignment(TextAlign::MiddleLeft);
        text.SetRaycastTarget(false);
        if (Text* caption = _caption.Get()) {
            text.SetFontSize(caption->FontSize());
        }
    }
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) {
        list->Destroy();
    }
    if (GameObject* blocker = _blocker.Get()) {
        blocker->Destroy();
    }
    // Dropping the references makes IsExpanded false at once; a second Hide finds nothing to
    // destroy.
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(_options.size())) {
        throw ArgumentOutOfRangeException("Dropdown '" + GetGameObject().Name() + "' has no option " + std::to_string(index));
    }
    // Closed before notifying, so subscribers see a closed list. Picking the current option just
    // closes it.
    Hide();
    Set(index, true);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    // The blocker sits under the root canvas, not under this object, so it has to be removed
    // explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

} // namespace Platform

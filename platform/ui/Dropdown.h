#pragma once

#include "platform/reactive/Subject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Image;
class Text;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

// A choice among options: the caption shows the chosen option; a click opens a list of the
// options below it (drawn above everything, with a blocker behind it that closes the list when
// the press lands elsewhere); clicking an item chooses it and closes the list.
// SetValueWithoutNotify changes the choice (and the caption) without invoking OnValueChanged.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // Height of one item of the open list, in canvas units.
    static constexpr float ItemHeight = 80.0f;

    const std::vector<DropdownOption>& Options() const noexcept { return _options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();

    int Value() const noexcept { return _value; }
    // Clamped to the options; invokes OnValueChanged on a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Subject<int>& OnValueChanged() noexcept { return _onValueChanged; }

    Text* CaptionText() const noexcept { return _caption.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const noexcept { return _captionImage.Get(); }
    void SetCaptionImage(Image* image);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool IsExpanded() const noexcept { return _list.IsAlive(); }
    void Show();
    void Hide();
    // Chooses an option as a click on its item does (notifying), and closes the list. An index
    // outside the options throws ArgumentOutOfRangeException.
    void Pick(int index);
    // The open list (null when closed): children "Item <i>: <text>" with a Button and a Text.
    GameObject* ListObject() const noexcept { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);

    std::vector<DropdownOption> _options;
    int _value = 0;
    Subject<int> _onValueChanged;
    Ref<Text> _caption;
    Ref<Image> _captionImage;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

} // namespace Platform

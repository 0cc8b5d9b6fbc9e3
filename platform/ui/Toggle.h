#pragma once

#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace Platform {

class Graphic;
class ToggleGroup;

// An on/off widget: a click flips it (when interactable). The check graphic shows while on.
// SetIsOnWithoutNotify changes the value (and the graphic) without invoking OnValueChanged.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const noexcept { return _isOn; }
    // Invokes OnValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Subject<bool>& OnValueChanged() noexcept { return _onValueChanged; }

    // The graphic shown while on (its tint alpha goes 1 / 0).
    Graphic* CheckGraphic() const noexcept { return _check.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    ToggleGroup* Group() const noexcept { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowCheck();

    bool _isOn = false;
    Subject<bool> _onValueChanged;
    Ref<Graphic> _check;
    Ref<ToggleGroup> _group;
};

// At most one of its toggles is on; with AllowSwitchOff false, the one that is on stays on when
// clicked.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) noexcept { _allowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    // The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace Platform

/*
 * Keeps a toggle's value, its check graphic and its group in step. Clicks and both setters end in
 * Set, which refuses or stores the value, updates the graphic, has the group switch the others off
 * through TurnedOn, and notifies last. TurnedOn calls back into Set with false, which does not
 * reach TurnedOn again, so the exchange ends there.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Platform {

Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) {
        return;
    }
    ToggleGroup* group = _group.Get();
    // With one toggle on, a click on it calls Set(false), ActiveToggles holds one entry, and
    // nothing changes or is notified.
    if (!value && group && !group->AllowSwitchOff() && group->ActiveToggles().size() <= 1) {
        // The last toggle on in a group that needs one stays on.
        return;
    }
    _isOn = value;
    ShowCheck();
    // The others go off, and notify, before this toggle reports its own change; their listeners
    // already see this one on.
    if (value && group) {
        group->TurnedOn(*this, notify);
    }
    if (notify) {
        _onValueChanged.OnNext(_isOn);
    }
}

void Toggle::ShowCheck() {
    if (Graphic* g = _check.Get()) {
        g->SetTint(g->Tint().WithAlpha(_isOn ? 1.0f : 0.0f));
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _check = Ref<Graphic>(graphic);
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Remove(*this);
    }
    _group = Ref<ToggleGroup>(group);
    if (group) {
        group->Add(*this);
        // A toggle that joins while on wins: those already on in the group go off, with
        // notification.
        if (_isOn) {
            group->TurnedOn(*this, true);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->Remove(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get(); t && t->IsOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Without this the guard in Set would keep the last toggle on.
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        t->Set(false, notify);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::Add(Toggle& toggle) {
    for (const auto& r : _toggles) {
        if (r.Get() == &toggle) {
            return;
        }
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Also drops entries whose toggle no longer resolves.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (t != &toggle) {
            t->Set(false, notify);
        }
    }
    _allowSwitchOff = allow;
}

} // namespace Platform

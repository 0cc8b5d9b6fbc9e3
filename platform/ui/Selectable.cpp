/*
 * Keeps three input flags (pointer inside, pointer down, selected), derives one state from them
 * and tints the target graphic to match. Event handlers and setters change a field and then call
 * EvaluateAndTransition, which asks CurrentState for the state and hands it to the virtual
 * DoStateTransition. The state itself is never stored, so it can't drift from the flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Platform {

Selectable::Selectable() = default;

void Selectable::Awake() {
    // A graphic assigned before Awake wins; the object's own is only the fallback.
    if (!_target.Get()) {
        _target = Ref<Graphic>(GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // OnEnable evaluates the state from these flags, so a hover or press left over from before
    // would show again.
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    // Back to the plain look so it shows right when enabled again.
    if (Graphic* g = _target.Get(); g && _transition == SelectableTransition::ColorTint) {
        g->CrossFadeColor(Color::White(), 0.0f);
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    // Ends a held press, so switching back on doesn't return to Pressed. Hover and selection are
    // kept and show again.
    if (!interactable) {
        _pointerDown = false;
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return _interactable && (!Owner() || CanvasGroup::AllowsInteraction(GetGameObject())); }

void Selectable::SetTransition(SelectableTransition transition) {
    _transition = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _target = Ref<Graphic>(graphic);
    EvaluateAndTransition(true);
}

// The order of the checks is the priority: a selected widget that is also hovered reads Selected,
// and while held it reads Pressed.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pointerDown) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Select() {
    // Only asks the event system; _hasSelection changes when OnSelect arrives.
    if (EventSystem* events = EventSystem::TryCurrent(); events && Owner()) {
        events->SetSelectedGameObject(&GetGameObject());
    }
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransition(); }

void Selectable::EvaluateAndTransition(bool instant) {
    // Flags may change while detached or inactive; OnEnable then applies the resulting state at
    // once.
    if (!Owner() || !IsActiveAndEnabled()) {
        return;
    }
    DoStateTransition(CurrentState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = _target.Get();
    if (!g || _transition != SelectableTransition::ColorTint) {
        return;
    }
    Color tint;
    switch (state) {
    case SelectionState::Normal: tint = _colors.normal; break;
    case SelectionState::Highlighted: tint = _colors.highlighted; break;
    case SelectionState::Pressed: tint = _colors.pressed; break;
    case SelectionState::Selected: tint = _colors.selected; break;
    case SelectionState::Disabled: tint = _colors.disabled; break;
    }
    g->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) {
        return;
    }
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability isn't checked here, unlike on press, so a release still clears the flag if
    // the widget was blocked while held.
    if (data.button != MouseButton::Left) {
        return;
    }
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    _hasSelection = false;
    EvaluateAndTransition();
}

} // namespace Platform

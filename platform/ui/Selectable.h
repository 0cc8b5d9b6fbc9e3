#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Platform {

class Graphic;

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition : uint8_t { None, ColorTint };

// The tints of a selectable's target graphic per state, and how fast it changes between them.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The base of interactive widgets: an interactable flag (and the canvas groups above, see
// CanvasGroup), a state from the pointer (normal, highlighted while hovered, pressed while held,
// selected, disabled) and a colour-tint transition of a target graphic (the object's own graphic
// unless set).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    using RequiredComponents = TypeList<RectTransform>;

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    SelectableTransition Transition() const noexcept { return _transition; }
    void SetTransition(SelectableTransition transition);
    const ColorBlock& Colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const noexcept { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // Takes the handles to its parts again: a pooled owner calls it when its pool hands the
    // object out anew (the pool's new generation makes the old handles read as gone).
    virtual void RenewOwnParts() { _target = _target.Renewed(); }

    SelectionState CurrentState() const;
    bool IsPointerInside() const noexcept { return _pointerInside; }
    bool IsPointerDown() const noexcept { return _pointerDown; }
    bool HasSelection() const noexcept { return _hasSelection; }
    // Makes it the event system's selected object.
    void Select();

    // A canvas group above changed its interactability.
    void OnCanvasGroupChanged();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Selectable();
    // Subclasses that override these call the base version.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _target;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

} // namespace Platform

#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Platform {

// A clickable widget: a click (press and release on it, see EventSystem) invokes OnClick when it
// is interactable. Listeners are added (AddListener) or replaced (SetListener).
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() noexcept { return _onClick; }
    // A click as if the player made it (scripts, keyboard shortcuts): honours interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    UiEvent<> _onClick;
};

} // namespace Platform

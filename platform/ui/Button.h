#pragma once

#include "platform/reactive/Subject.h"
#include "platform/ui/Selectable.h"

namespace Platform {

// A clickable widget: a click (press and release on it, see EventSystem) invokes OnClick when it
// is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Subject<Unit>& OnClick() noexcept { return _onClick; }
    // A click as if the player made it (scripts, keyboard shortcuts): honours interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    Subject<Unit> _onClick;
};

} // namespace Platform

/*
 * Counts spinner holders in a shared State and drives the panels controller from that count. Show
 * raises the count before it waits, LetGo lowers it, and ShowSpin reads it once the panel is up to
 * decide whether to keep the panel.
 */
#include "core/systempanels/SpinnerServant.h"

#include "platform/async/Lifetime.h"

namespace Veltrane::Core {

void SpinnerServant::Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController) {
    if (systemPanelsController) {
        _systemPanelsController = *systemPanelsController;
    }
}

Platform::Task<> SpinnerServant::InitializeAsync() {
    _state = std::make_shared<State>();
    _state->panels = _systemPanelsController;
    co_return;
}

Platform::Task<SpinnerServant::Spinner> SpinnerServant::Show() {
    std::shared_ptr<State> state = _state;
    Spinner handle(state);
    ++state->handles;
    if (!state->shown) {
        // Callers arriving during a load join it: two early Shows give handles = 2 but one
        // ShowSpin.
        if (!state->showing.IsValid() || state->showing.IsCompleted()) {
            state->showing = ShowSpin(state);
        }
        co_await state->showing;
    }
    co_return handle;
}

Platform::Task<> SpinnerServant::ShowSpin(std::shared_ptr<State> state) {
    SystemPanelsController* panels = state->panels.Get();
    if (panels == nullptr) {
        co_return;
    }
    co_await panels->ShowSpinnerPanel();
    panels = state->panels.Get();
    if (panels == nullptr) {
        co_return;
    }
    if (state->handles == 0) {
        // Every holder let go while it was loading.
        co_await panels->HideSpinnerPanel();
        co_return;
    }
    state->shown = true;
}

void SpinnerServant::LetGo(const std::shared_ptr<State>& state) {
    if (--state->handles > 0 || !state->shown) {
        // Still held, or still coming up (ShowSpin hides it once it is up).
        return;
    }
    // Cleared before the hide starts, so a Show arriving during the hide animation runs ShowSpin
    // again instead of returning at once.
    state->shown = false;
    if (SystemPanelsController* panels = state->panels.Get()) {
        Platform::StartTask(*panels, panels->HideSpinnerPanel());
    }
}

SpinnerServant::Spinner::Spinner(std::shared_ptr<State> state)
    : _hold(Platform::Disposable::Create([state = std::move(state)] { LetGo(state); })) {}

} // namespace Veltrane::Core

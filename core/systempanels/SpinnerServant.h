#pragma once

#include "core/startup/Servant.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>

namespace Veltrane::Core {

// Shows the waiting spinner. Every Show gives a handle of its own; the spinner stays up while
// any handle lives and hides once the last one is disposed (also when that happens while the
// spinner is still loading: it then hides as soon as it is up). A handle disposes itself when it
// is destroyed, so a scope that holds one cannot leave the spinner up.
class SpinnerServant final : public Servant {
public:
    MG_SERVANT(SpinnerServant, "Veltrane.Core");

    class Spinner;

    void Construct(std::optional<Platform::Ref<SystemPanelsController>> systemPanelsController);

    // Brings the spinner up (if it is not) and gives a new handle once it is shown.
    Platform::Task<Spinner> Show();

    // Handles not yet disposed.
    int HandleCount() const noexcept { return _state ? _state->handles : 0; }
    bool IsSpinnerUp() const noexcept { return _state && _state->shown; }

protected:
    Platform::Task<> InitializeAsync() override;

private:
    friend class Spinner;
    struct State {
        Platform::Ref<SystemPanelsController> panels;
        int handles = 0;
        bool shown = false;
        // The show in progress (its load and its animation), awaited by every Show meanwhile.
        Platform::Task<> showing;
    };
    static Platform::Task<> ShowSpin(std::shared_ptr<State> state);
    static void LetGo(const std::shared_ptr<State>& state);

    Platform::Ref<SystemPanelsController> _systemPanelsController;
    std::shared_ptr<State> _state;
};

// A holder of the spinner: move-only, it lets go when destroyed or assigned over. A default one
// holds nothing.
class SpinnerServant::Spinner final {
public:
    Spinner() noexcept = default;
    explicit Spinner(std::shared_ptr<State> state) noexcept : _state(std::move(state)) {}
    Spinner(Spinner&& other) noexcept = default;
    Spinner& operator=(Spinner&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;
    ~Spinner() { Release(); }

    // Lets go now: starts the hide when this was the last handle, and returns at once. Idempotent.
    void Release() noexcept;
    bool IsReleased() const noexcept { return _state == nullptr; }

private:
    std::shared_ptr<State> _state;
};

} // namespace Veltrane::Core

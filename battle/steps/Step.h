#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/Guid.h"
#include "platform/reactive/ReactiveProperty.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <list>
#include <optional>
#include <typeindex>

namespace Veltrane::App::Scenes::Game {

// Base of every step state. States are value types: copying one is the deep copy a step needs.
struct State {};
struct BoardObjectState : State {};

enum class Result : int32_t { Completed = 0, Aborted = 1, Inprogress = 2 };

struct StepResult {
    Platform::Guid Guid;
    Game::Result Result = Game::Result::Inprogress;
    bool operator==(const StepResult&) const = default;
};

enum class DragState : int32_t { None = 0, Start = 1, Continue = 2, End = 3 };

struct DragInfo {
    DragState State = DragState::None;
    glm::vec2 DragDistance{0.0f};
};

// One change of a board object: the state before and after it, and the visualisation's result.
// The controller applies FinalState at once; the view shows the change and reports the result.
template <class TState>
class Step {
public:
    explicit Step(const TState& state)
        : Guid(Platform::Guid::NewGuid()), InitialState(state), FinalState(state), StepResult(Game::StepResult{Guid, Result::Inprogress}) {}
    virtual ~Step() {
        StepCancellationTokenSource.Dispose();
        for (Platform::CancellationTokenSource& linked : _linked) {
            linked.Dispose();
        }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // Publishes the result (once per distinct value) and ends the step's own wait.
    void SetResult(Result result) {
        StepResult.Value(Game::StepResult{Guid, result});
        if (Visualizing) {
            auto source = std::move(*Visualizing);
            Visualizing.reset();
            source.TrySetResult();
        }
    }

    virtual bool IsValid() const { return _isValid; }
    virtual void SetIsValid(bool value) { _isValid = value; }

    // A source linked to `tokens` that lives as long as the step.
    Platform::CancellationTokenSource& OwnLinked(std::initializer_list<Platform::CancellationToken> tokens) {
        _linked.push_back(Platform::CancellationTokenSource::CreateLinked(tokens));
        return _linked.back();
    }

    Platform::Guid Guid;
    TState InitialState;
    TState FinalState;
    std::optional<Platform::TaskCompletionSource<void>> Visualizing{Platform::TaskCompletionSource<void>()};
    Platform::CancellationTokenSource StepCancellationTokenSource;
    Platform::ReactiveProperty<Game::StepResult> StepResult;

private:
    bool _isValid = true;
    std::list<Platform::CancellationTokenSource> _linked;
};

} // namespace Veltrane::App::Scenes::Game

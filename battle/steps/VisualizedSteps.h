#pragma once

#include "battle/steps/Step.h"
#include "platform/async/Disposable.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/ReactiveProperty.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The steps a board object is showing, each with its result subscription.
template <class TStep>
using VisualizedSteps = std::vector<std::pair<std::shared_ptr<TStep>, Platform::Disposable>>;

// Starts showing `step`: `visualizing` gets a source unless it holds one, and each later result
// of the step goes to `onResult`.
template <class TStep, class OnResult>
void BeginVisualizedStep(VisualizedSteps<TStep>& steps,
                         Platform::ReactiveProperty<std::optional<Platform::TaskCompletionSource<bool>>>& visualizing,
                         const std::shared_ptr<TStep>& step, OnResult&& onResult) {
    if (!visualizing.Value()) {
        visualizing.Value(Platform::TaskCompletionSource<bool>());
    }
    steps.emplace_back(step, Platform::Disposable());
    steps.back().second = step->StepResult.Skip(1).Subscribe(std::forward<OnResult>(onResult));
}

// Ends the shown step of `result`: takes it out of `steps`, lets `postProcess` see it (it may add
// steps), and once none is left completes and clears `visualizing`. A result of no shown step is
// ignored.
template <class TStep, class PostProcess>
void EndVisualizedStep(VisualizedSteps<TStep>& steps,
                       Platform::ReactiveProperty<std::optional<Platform::TaskCompletionSource<bool>>>& visualizing,
                       const StepResult& result, PostProcess&& postProcess) {
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& entry) { return entry.first->Guid == result.Guid; });
    if (found == steps.end()) {
        return;
    }
    std::shared_ptr<TStep> step = found->first;
    // Ended after this publish returns: the handler runs inside it.
    Platform::Disposable subscription = std::move(found->second);
    steps.erase(found);
    postProcess(step);
    if (steps.empty() && visualizing.Value()) {
        Platform::TaskCompletionSource<bool> source = *visualizing.Value();
        visualizing.Value(std::nullopt);
        source.TrySetResult(true);
    }
    subscription.Dispose();
}

} // namespace Veltrane::App::Scenes::Game

/*
 * Keeps a queue of construction steps for one view. A step changes the controller's state as soon
 * as it is added, while the view shows the queue one step at a time, so ConstructionInfo and
 * IsComplete can run ahead of what is on screen.
 */
#include "construction/MetaConstructionController.h"

namespace Veltrane::Meta {

void MetaConstructionController::AddStep(std::shared_ptr<ConstructionStep> step) {
    ConstructionSteps.push_back(step);
    ApplyStep(step);
    VisualizeSteps();
}

void MetaConstructionController::ApplyStep(const std::shared_ptr<ConstructionStep>& step) {
    if (auto initialize = std::dynamic_pointer_cast<InitializeConstructionStep>(step)) {
        ConstructionInfo = initialize->MetaConstructionInfo;
    } else if (auto upgrade = std::dynamic_pointer_cast<UpgradeConstructionStep>(step)) {
        ConstructionInfo = upgrade->MetaConstructionInfo;
    } else if (auto next = std::dynamic_pointer_cast<InitializeNextConstructionStep>(step)) {
        ConstructionInfo = next->MetaConstructionInfo;
    } else if (std::dynamic_pointer_cast<CompleteConstructionStep>(step)) {
        IsComplete = true;
    }
}

void MetaConstructionController::VisualizeSteps() {
    if (Visualizing.Value()) {
        return;
    }
    // Set before the loop starts: a loop that ends at once resets it to null, and an assignment
    // after that would block every further loop.
    Visualizing.SetValue(std::make_shared<Platform::TaskCompletionSource<bool>>());
    _life.StartTask(ShowQueuedSteps());
}

Platform::Task<> MetaConstructionController::ShowQueuedSteps() {
    while (!ConstructionSteps.empty()) {
        std::shared_ptr<ConstructionStep> step = ConstructionSteps.front();
        // Looked up anew for each step, as the view can go away during a wait; the remaining steps
        // then stay queued.
        MetaConstructionView* view = ConstructionView.Get();
        if (view == nullptr) {
            break;
        }
        co_await view->VisualizeStep(step);
        ConstructionSteps.pop_front();
    }
    Source source = Visualizing.Value();
    if (source) {
        source->TrySetResult(true);
    }
    Visualizing.SetValue(nullptr);
}

} // namespace Veltrane::Meta

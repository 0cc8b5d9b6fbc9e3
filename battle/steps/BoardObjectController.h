/*
 * Drives a board object through steps: a valid step changes the controller's state at once, then
 * stays in a list while the view shows it. AddStep stores the step, subscribes to its result and
 * hands it to the view. The result leads to OnVisualizingComplete, which removes the step, runs
 * the subclass's post-processing and completes the Visualizing source once the list is empty. The
 * base template forwards the view's pointer events to virtual hooks, through subscriptions held in
 * one group that Dispose replaces.
 */
#pragma once

#include "battle/session/SessionManager.h"
#include "battle/steps/InteractableElementView.h"
#include "battle/steps/Step.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/ReactiveProperty.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Veltrane::App::Scenes::Game {

class SessionController;

// A controller of a board object: pointer hooks from its view, and the subscriptions it owns.
template <class TView>
class InteractableElementController {
public:
    explicit InteractableElementController(TView* view) : View(view) {}
    virtual ~InteractableElementController() = default;
    InteractableElementController(const InteractableElementController&) = delete;
    InteractableElementController& operator=(const InteractableElementController&) = delete;

    // The stage controller comes with the battle loop; the unit logic does not read it.
    void Construct(Platform::CancellationToken cancellationToken) { CancellationToken = std::move(cancellationToken); }

    virtual bool Interactable() const { return _interactable; }
    virtual void Dispose() {
        // A fresh group: a pooled controller subscribes again in its next Initialize.
        CommonDisposable.emplace();
        if (View != nullptr) {
            View->Dispose();
        }
        // Initialize returns early while this is null, so another life needs a view assigned
        // first.
        View = nullptr;
    }
    virtual void Initialize() {
        if (View == nullptr) {
            return;
        }
        View->ClickObservable().Subscribe(*CommonDisposable, [this](InteractableElementView*) {
            // Asked at each event, so a change takes effect without a new subscription.
            if (Interactable()) {
                Click();
            }
        });
        View->EnterObservable().Subscribe(*CommonDisposable, [this](InteractableElementView*) {
            if (Interactable()) {
                Enter();
            }
        });
        // Unlike click and enter, drag events reach the hooks whatever Interactable() returns.
        View->DragObservable().Subscribe(*CommonDisposable, [this](const std::pair<DragInfo, InteractableElementView*>& drag) {
            switch (drag.first.State) {
            case DragState::Start: DragStart(); break;
            case DragState::Continue: Drag(drag.first.DragDistance); break;
            case DragState::End: DragEnd(); break;
            case DragState::None: break;
            }
        });
    }
    virtual void Click() {}
    virtual void Enter() {}
    virtual void DragStart() {}
    virtual void Drag(glm::vec2) {}
    virtual void DragEnd() {}

    Platform::CancellationToken CancellationToken;
    TView* View = nullptr;
    // The subscriptions of one life (Initialize to Dispose), ended together.
    std::optional<Platform::Lifetime> CommonDisposable{std::in_place};

protected:
    bool _interactable = true;
};

// The step machine of a board object: each step changes the state at once and is then shown by
// the view; the result post-processes it, and the object is idle again once nothing shows.
template <class TView, class TStep, class TState>
class BoardObjectController : public InteractableElementController<TView> {
public:
    using Base = InteractableElementController<TView>;
    using StepPtr = std::shared_ptr<TStep>;

    explicit BoardObjectController(TView* view) : Base(view) {}
    // The result handlers capture this, and a shared step can outlive the controller; ending them
    // here keeps a late result from reaching a destroyed object.
    ~BoardObjectController() override { DropVisualizing(); }

    // Has to come before Initialize, which subscribes to session events only if the manager is
    // set.
    void Construct(std::shared_ptr<SessionManager> sessionManager) { SessionManager = std::move(sessionManager); }

    void Initialize() override {
        Base::Initialize();
        if (SessionManager) {
            SessionManager->OnContinue().Subscribe(*this->CommonDisposable, [this](App::FailType type) { Continue(type); });
            SessionManager->OnFail().Subscribe(*this->CommonDisposable, [this](App::FailType type) { Fail(type); });
        }
    }

    void Dispose() override {
        // Step subscriptions belong to the entries, not to the common group, so they survive the
        // base Dispose; this flag is what makes results arriving from now on ignored.
        _disposed = true;
        Base::Dispose();
    }

    void AddStep(const StepPtr& step) {
        // TryApplyStep comes first, so with DisableAddSteps set a valid step still changes
        // CurrentState; it is just not shown.
        if (!TryApplyStep(*step) || DisableAddSteps || _disposed) {
            return;
        }
        // Overlapping steps share one source: the first creates it, and it completes when the last
        // one has ended.
        if (!Visualizing.Value()) {
            Visualizing.Value(Platform::TaskCompletionSource<bool>());
        }
        Entry entry{step, {}};
        // Stored before the view sees the step, because a view may report its result inside
        // VisualizeStep and the handler finds the entry in this list.
        _visualizing.push_back(std::move(entry));
        Platform::Disposable subscription =
            step->StepResult.Skip(1).Subscribe([this](const StepResult& result) { OnVisualizingComplete(result); });
        // Looked up by step instead of through a reference kept from push_back, which would dangle
        // if the vector changed during Subscribe.
        for (Entry& e : _visualizing) {
            if (e.step == step) {
                e.subscription = std::move(subscription);
                break;
            }
        }
        if (this->View != nullptr) {
            this->View->VisualizeStep(step);
        }
    }

    bool TryApplyStep(const TStep& step) {
        const bool valid = step.IsValid();
        if (valid) {
            // The whole state is replaced, not merged. If two steps are built from a state holding
            // 5 and add 1 and 2 to it, applying both leaves 7, not 8.
            CurrentState = step.FinalState;
        }
        return valid;
    }

    // Asks every showing step to stop; results then arrive as the views answer.
    virtual void CancelSteps() {
        // Walks a copy, because a view may answer the cancellation at once, and the result handler
        // then erases from _visualizing. The copy also keeps each step alive during its Cancel.
        for (const StepPtr& step : SnapshotSteps()) {
            step->StepCancellationTokenSource.Cancel();
        }
    }

    void TryCancelConcreteSteps(const std::vector<std::type_index>& kinds) {
        for (const StepPtr& step : SnapshotSteps()) {
            // The exact dynamic type is compared, so a kind does not match types derived from it.
            if (std::find(kinds.begin(), kinds.end(), std::type_index(typeid(*step))) != kinds.end()) {
                step->StepCancellationTokenSource.Cancel();
            }
        }
    }

    // Runs after the finished step has left the list and before the idle check; a step added here
    // keeps the current Visualizing source open.
    virtual void StepsPostProcessor(const StepPtr& step) = 0;
    virtual void Continue(App::FailType) {}
    virtual void Fail(App::FailType) {}

    size_t VisualizingStepsCount() const noexcept { return _visualizing.size(); }
    std::vector<StepPtr> SnapshotSteps() const {
        std::vector<StepPtr> steps;
        steps.reserve(_visualizing.size());
        for (const Entry& e : _visualizing) {
            steps.push_back(e.step);
        }
        return steps;
    }
    template <class F>
    bool AnyVisualizing(F&& predicate) const {
        for (const Entry& e : _visualizing) {
            if (predicate(*e.step)) {
                return true;
            }
        }
        return false;
    }

    // Holds a source while steps are being shown and is empty when idle.
    Platform::ReactiveProperty<std::optional<Platform::TaskCompletionSource<bool>>> Visualizing{std::nullopt};
    TState CurrentState{};
    std::shared_ptr<Game::SessionManager> SessionManager;
    bool DisableAddSteps = false;

protected:
    // Post-processing that is itself running inside another post-processing (a view answered at
    // once): a chain that re-adds steps yields a frame first.
    bool IsPostProcessingNested() const noexcept { return _postProcessingDepth > 1; }

    void OnVisualizingComplete(const StepResult& stepResult) {
        if (this->CancellationToken.IsCancellationRequested() || _disposed) {
            return;
        }
        auto it = std::find_if(_visualizing.begin(), _visualizing.end(), [&](const Entry& e) { return e.step->Guid == stepResult.Guid; });
        if (it == _visualizing.end()) {
            return;
        }
        // This copy keeps the step alive once its entry is erased.
        StepPtr step = it->step;
        // The handler runs inside this subscription's publish; ending it there is allowed.
        Platform::Disposable subscription = std::move(it->subscription);
        // Erased before post-processing, which may add steps and so invalidate the iterator, and
        // which should no longer count the finished step as showing.
        _visualizing.erase(it);
        // If post-processing step A adds B and B's view answers inside VisualizeStep, the depth is
        // 2 while B is processed, and IsPostProcessingNested() returns true.
        ++_postProcessingDepth;
        StepsPostProcessor(step);
        --_postProcessingDepth;
        // The source is tested too, because a nested call may already have emptied the list and
        // completed it.
        if (_visualizing.empty() && Visualizing.Value()) {
            Platform::TaskCompletionSource<bool> source = *Visualizing.Value();
            // Cleared before the source completes, so code resumed by TrySetResult finds the
            // object idle and a step it adds gets a new source.
            Visualizing.Value(std::nullopt);
            source.TrySetResult(true);
        }
        subscription.Dispose();
    }

    void DropVisualizing() {
        for (Entry& e : _visualizing) {
            e.subscription.Dispose();
        }
        _visualizing.clear();
    }

private:
    struct Entry {
        StepPtr step;
        Platform::Disposable subscription;
    };
    // Steps now showing, in the order they were added; results are matched to them by Guid.
    std::vector<Entry> _visualizing;
    int _postProcessingDepth = 0;
    bool _disposed = false;
};

} // namespace Veltrane::App::Scenes::Game

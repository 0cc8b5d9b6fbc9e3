/*
 * Moves a panel through its states: Show while it animates in, Showing once that ends, Hiding
 * while it animates out, Hide when its object is inactive. The coroutines publish each step
 * through _state, which WaitForState listens to, and check a weak reference after the tween
 * because the panel may be destroyed meanwhile.
 */
#include "core/panels/Panel.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Core {

Panel::~Panel() = default;

void Panel::Initialize() {
    // Awake fetches the group in the same way, so either may run first.
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<Platform::CanvasGroup>();
    }
    GetGameObject().SetActive(false);
}

void Panel::SetGroup(bool blocksRaycasts, bool interactable) {
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(blocksRaycasts);
        group->SetInteractable(interactable);
    }
}

Platform::Task<> Panel::ShowAsync() {
    co_await Platform::KeepOwnLife();
    // A second call during the animation returns at once; it doesn't wait for the first to finish.
    if (_state.Value() == PanelState::Show) {
        co_return;
    }
    const Platform::WeakRef<Panel> self = Lifetime().Weak(this);
    GetGameObject().SetActive(true);
    SetState(PanelState::Show);
    SetGroup(true, true);
    co_await _panelTweenController.Show(self.Token(), Type());
    // A destroyed panel stops here (its memory may be gone: nothing of it is touched).
    if (!self) {
        co_return;
    }
    // The panel's own input settings replace the forced ones before Showing is published, so
    // subscribers see them in force.
    SetGroup(_blockRaycastAfterShow, _interactableAfterShow);
    SetState(PanelState::Showing);
}

void Panel::Show() { StartTask(ShowAsync()); }

Platform::Task<> Panel::HideAsync() {
    co_await Platform::KeepOwnLife();
    const PanelState state = _state.Value();
    if (state == PanelState::Hide || state == PanelState::Hiding) {
        co_return;
    }
    const Platform::WeakRef<Panel> self = Lifetime().Weak(this);
    SetState(PanelState::Hiding);
    // While it animates out the panel still takes the pointer.
    SetGroup(true, true);
    co_await _panelTweenController.Hide(self.Token());
    if (!self) {
        co_return;
    }
    SetState(PanelState::Hide);
    GetGameObject().SetActive(false);
    // Raised last, because a subscriber may destroy the panel, as the registry does through
    // UnloadPanel; no member may be touched afterwards.
    if (_onHide.HasObservers()) {
        _onHide.OnNext(this);
    }
}

Platform::Task<> Panel::ShowAndWaitHideAsync(bool hideImmediately) {
    co_await Platform::KeepOwnLife();
    const Platform::WeakRef<Panel> self = Lifetime().Weak(this);
    co_await ShowAsync();
    if (!self) {
        co_return;
    }
    // Waiting starts after the show, since a wait for Hide begun on a hidden panel would end at
    // once.
    co_await WaitForState(hideImmediately ? PanelState::Hiding : PanelState::Hide);
}

Platform::Task<> Panel::WaitForState(PanelState requireState) {
    co_await Platform::KeepOwnLife();
    Platform::TaskCompletionSource<> reached;
    // Subscribing delivers the current value, so a state already reached completes the wait
    // immediately.
    Platform::Disposable subscription = _state.Subscribe([reached, requireState](PanelState state) mutable {
        if (state == requireState) {
            reached.TrySetResult();
        }
    });
    // A panel destroyed before it gets there never will: the wait ends with it.
    Platform::CancellationRegistration gone = DestroyToken().Register([reached]() mutable { reached.TrySetResult(); });
    co_await reached.GetTask();
}

void Panel::Awake() {
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<Platform::CanvasGroup>();
    }
    ValidateInternal();
}

// UnloadPanel calls Dispose before it destroys the object, so Dispose must bear a second call.
void Panel::OnDestroy() { Dispose(); }

} // namespace Veltrane::Core

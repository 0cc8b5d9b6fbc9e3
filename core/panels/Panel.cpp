#include "core/panels/Panel.h"

#include "platform/async/Forget.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Core {

Panel::~Panel() = default;

void Panel::Initialize() {
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<Platform::CanvasGroup>();
    }
    GetGameObject().SetActive(false);
    _cancellationToken = DestroyToken();
}

void Panel::SetGroup(bool blocksRaycasts, bool interactable) {
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(blocksRaycasts);
        group->SetInteractable(interactable);
    }
}

Platform::Task<> Panel::ShowAsync() {
    if (_state.Value() == PanelState::Show) {
        co_return;
    }
    Platform::Ref<Panel> self(this);
    GetGameObject().SetActive(true);
    SetState(PanelState::Show);
    SetGroup(true, true);
    const Platform::CancellationToken token = _cancellationToken;
    co_await _panelTweenController.Show(token, Type());
    // A destroyed panel stops here (its memory may be gone: nothing of it is touched).
    if (token.IsCancellationRequested() || !self.IsAlive()) {
        co_return;
    }
    SetGroup(_blockRaycastAfterShow, _interactableAfterShow);
    SetState(PanelState::Showing);
}

void Panel::Show() { Platform::Forget(ShowAsync()); }

Platform::Task<> Panel::HideAsync() {
    const PanelState state = _state.Value();
    if (state == PanelState::Hide || state == PanelState::Hiding) {
        co_return;
    }
    Platform::Ref<Panel> self(this);
    SetState(PanelState::Hiding);
    // While it animates out the panel still takes the pointer.
    SetGroup(true, true);
    const Platform::CancellationToken token = _cancellationToken;
    co_await _panelTweenController.Hide(token);
    if (token.IsCancellationRequested() || !self.IsAlive()) {
        co_return;
    }
    SetState(PanelState::Hide);
    GetGameObject().SetActive(false);
    if (_onHide.HasObservers()) {
        _onHide.OnNext(this);
    }
}

Platform::Task<> Panel::ShowAndWaitHideAsync(bool hideImmediately) {
    Platform::Ref<Panel> self(this);
    const Platform::CancellationToken token = _cancellationToken;
    co_await ShowAsync();
    if (token.IsCancellationRequested() || !self.IsAlive()) {
        co_return;
    }
    co_await WaitForState(hideImmediately ? PanelState::Hiding : PanelState::Hide);
}

Platform::Task<> Panel::WaitForState(PanelState requireState) {
    Platform::TaskCompletionSource<> reached;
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

void Panel::OnDestroy() { Dispose(); }

} // namespace Veltrane::Core

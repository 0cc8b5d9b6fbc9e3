/*
 * Loads the overlays on demand through the panel registry, shows them and reports when the scene
 * transition is up or gone. A load suspends the coroutine, and the controller may be destroyed
 * meanwhile, so code that touches its members afterwards first checks a weak reference, and the
 * registry is held by a local shared pointer. Dimming backgrounds are tied to handles through a
 * shared state, while the splash is a scene object that needs no load. Toasts bypass the registry
 * and are instantiated directly from their template.
 */
#include "core/systempanels/SystemPanelsController.h"

#include "platform/async/Forget.h"
#include "platform/base/Log.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

namespace Veltrane::Core {

// An unbound registry leaves the member null, which CanLoad reports; the callers below then skip
// the load.
void SystemPanelsController::Construct(std::optional<std::shared_ptr<AddressablePanelController>> addressablePanelController,
                                       Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                                       Platform::TweenEngine* tweens, Platform::AssetLoader* assets) {
    _tweens = tweens;
    _assets = assets;
    if (addressablePanelController) {
        _addressablePanelController = *addressablePanelController;
    }
    _systemPanelsRoot = systemPanelsRoot.value;
}

// Each caller has its own answer to false: a background handle stays empty, the spinner shows
// nothing, the transition counts as shown and the windows give Close.
bool SystemPanelsController::CanLoad() const { return _addressablePanelController != nullptr && _assets != nullptr; }

void SystemPanelsController::SetSceneTransitionShown(bool shown) {
    // Observers hear about changes only, so showing twice in a row notifies once. The field is set
    // first, so an observer that reads it sees the new value.
    if (_sceneTransitionShown != shown) {
        _sceneTransitionShown = shown;
        _sceneTransitionChanged.OnNext(shown);
    }
}

// --- dimming background

PanelsBackgroundHandle SystemPanelsController::LoadPanelsBackground(Platform::Transform* root, bool showPanelBackground) {
    // This state is shared by the handle, the running load and the disposal below, so each can
    // learn what the others did, in whatever order they finish.
    auto state = std::make_shared<PanelsBackgroundHandle::State>();
    state->show = showPanelBackground;
    _panelsBackgrounds.push_back(state);
    if (CanLoad()) {
        // Started and not awaited: the caller gets its handle at once, usually before the
        // background exists.
        StartTask(LoadBackground(state, root != nullptr ? root : _panelsBackgroundRoot.Get()));
    }
    // The handle may outlive the controller, so its disposal holds only a weak reference.
    const Platform::WeakRef<SystemPanelsController> self = Lifetime().Weak(this);
    return PanelsBackgroundHandle(state, Platform::Disposable::Create([self, state] {
                                      // Set even when the controller is gone, and before the
                                      // release, so a load still under way sees it and unloads its
                                      // panel.
                                      state->released = true;
                                      if (self) {
                                          self->ReleaseBackground(state);
                                      }
                                  }));
}

Platform::Task<> SystemPanelsController::LoadBackground(std::shared_ptr<PanelsBackgroundHandle::State> state, Platform::Transform* parent) {
    // Keeps the registry alive over the wait even if the controller, its other owner here, is
    // destroyed.
    std::shared_ptr<AddressablePanelController> registry = _addressablePanelController;
    PanelsBackground* background = co_await registry->LoadPanel<PanelsBackground>(_panelBackgroundAssetRef, parent);
    if (background == nullptr) {
        co_return;
    }
    if (state->released) {
        // Its window went while it loaded: it goes without ever showing.
        registry->UnloadPanel(*background);
        co_return;
    }
    state->background = background;
    // Reads the flag as it is now, not as it was when the load began: a background requested with
    // false whose handle got Show during the load appears here.
    if (state->show) {
        background->Show();
    }
}

void SystemPanelsController::ReleaseBackground(const std::shared_ptr<PanelsBackgroundHandle::State>& state) {
    std::erase(_panelsBackgrounds, state);
    // The reference is emptied as it is taken, so a second release would find no panel to hide. It
    // is also empty while the load is running; LoadBackground then does the clean-up.
    Platform::Ref<PanelsBackground> background = std::exchange(state->background, {});
    if (PanelsBackground* panel = background.Get()) {
        // The task is started on the panel, not on the controller, so the hide belongs to the
        // object it animates.
        Platform::StartTask(*panel, panel->HideAsync());
    }
}

void PanelsBackgroundHandle::Show() {
    // Does nothing on an empty handle or after disposal, so a late call cannot bring back a
    // background that is on its way out.
    if (!_state || _state->released) {
        return;
    }
    // Remembered for a load still running; a background already loaded is shown right away below.
    _state->show = true;
    if (PanelsBackground* background = _state->background.Get()) {
        background->Show();
    }
}

PanelsBackground* PanelsBackgroundHandle::Background() const { return _state ? _state->background.Get() : nullptr; }

// --- spinner

Platform::Task<> SystemPanelsController::ShowSpinnerPanel() {
    // The controller's own operation: a caller going away does not cut it short.
    co_await Platform::KeepOwnLife();
    if (!CanLoad()) {
        co_return;
    }
    const Platform::WeakRef<SystemPanelsController> self = Lifetime().Weak(this);
    std::shared_ptr<AddressablePanelController> registry = _addressablePanelController;
    SpinnerPanel* spinner = co_await registry->LoadPanel<SpinnerPanel>(_spinnerPanelAssetRef, SystemPanelsRoot());
    if (!self) {
        co_return;
    }
    // Stored before the show animation is awaited, so HideSpinnerPanel can find the panel while it
    // is still appearing.
    _spinnerPanel = spinner;
    co_await spinner->ShowAsync();
}

Platform::Task<> SystemPanelsController::HideSpinnerPanel() {
    // With no spinner loaded, or one already destroyed, this completes at once.
    if (SpinnerPanel* spinner = _spinnerPanel.Get()) {
        co_await spinner->HideAsync();
    }
}

// --- splash

Platform::Task<> SystemPanelsController::ShowApplicationSplashPanel() {
    // The flag records the request: it is set before the animation and even when there is no
    // splash object.
    _splashShown = true;
    if (ApplicationSplashPanel* splash = _applicationSplashPanel.Get()) {
        co_await splash->ShowAsync();
    }
}

Platform::Task<> SystemPanelsController::HideApplicationSplashPanel() {
    // Cleared as the hide begins, not when the animation ends.
    _splashShown = false;
    if (ApplicationSplashPanel* splash = _applicationSplashPanel.Get()) {
        co_await splash->HideAsync();
    }
}

// --- scene transition

Platform::Task<> SystemPanelsController::ShowSceneTransitionPanel() {
    // The controller's own operation: a caller going away does not cut it short.
    co_await Platform::KeepOwnLife();
    if (!CanLoad()) {
        // Nothing can be loaded, yet the transition is reported as shown, so code waiting for that
        // signal can go on.
        SetSceneTransitionShown(true);
        co_return;
    }
    const Platform::WeakRef<SystemPanelsController> self = Lifetime().Weak(this);
    // A panel that is hidden or hiding is not reused: control falls through and a new one is
    // loaded into the slot.
    if (SceneTransitionPanel* current = _sceneTransitionPanel.Get()) {
        const PanelState state = current->CurrentState();
        if (state == PanelState::Show || state == PanelState::Showing) {
            // Up (or on its way up): no second panel.
            co_await current->WaitForState(PanelState::Showing);
            if (self) {
                SetSceneTransitionShown(true);
            }
            co_return;
        }
    }
    std::shared_ptr<AddressablePanelController> registry = _addressablePanelController;
    SceneTransitionPanel* panel = co_await registry->LoadPanel<SceneTransitionPanel>(_sceneTransitionPanelAssetRef, SystemPanelsRoot());
    if (!self) {
        co_return;
    }
    _sceneTransitionPanel = panel;
    // The panel can be destroyed during its own animation and the slot can be given another one,
    // so this reference follows this very panel. A show that was cut off by destruction is not
    // reported as shown.
    Platform::Ref<SceneTransitionPanel> shown(panel);
    co_await panel->ShowAsync();
    if (self && shown.IsAlive()) {
        SetSceneTransitionShown(true);
    }
}

Platform::Task<> SystemPanelsController::HideSceneTransitionPanel() {
    // The controller's own operation: a caller going away does not cut it short.
    co_await Platform::KeepOwnLife();
    SceneTransitionPanel* panel = _sceneTransitionPanel.Get();
    if (panel == nullptr) {
        // No panel is up, so the hidden state is reported without waiting. In the other branch it
        // is reported only after the hide has finished.
        SetSceneTransitionShown(false);
        co_return;
    }
    const Platform::WeakRef<SystemPanelsController> self = Lifetime().Weak(this);
    co_await panel->HideAsync();
    if (self) {
        SetSceneTransitionShown(false);
    }
}

// --- system windows

template <class TWindow>
Platform::Task<TWindow*> SystemPanelsController::LoadSystemWindow(Platform::AssetReference reference,
                                                                  Platform::Ref<TWindow> SystemPanelsController::*slot) {
    // The controller's own operation: a caller going away does not cut it short.
    co_await Platform::KeepOwnLife();
    // The slot is a pointer to the member that should remember the window, which lets one template
    // serve both window types. If the controller goes during the load the slot is left alone, but
    // the window is still returned to the caller.
    const Platform::WeakRef<SystemPanelsController> self = Lifetime().Weak(this);
    std::shared_ptr<AddressablePanelController> registry = _addressablePanelController;
    TWindow* window = co_await registry->LoadPanel<TWindow>(std::move(reference), SystemPanelsRoot());
    if (self) {
        this->*slot = window;
    }
    co_return window;
}

Platform::Task<WindowResult> SystemPanelsController::ShowAndWaitErrorPanelResult(std::function<Platform::Task<AdResult>()> tsc,
                                                                                 Platform::TaskCompletionSource<AdResult> resultTcs,
                                                                                 Platform::CancellationToken) {
    if (!CanLoad()) {
        // Whoever awaits the ad result must get an answer even though no window will open to give
        // one.
        resultTcs.TrySetResult(AdResult::Failed);
        co_return WindowResult::Close;
    }
    ErrorAdWindow* window = co_await LoadSystemWindow(_errorPanelAssetRef, &SystemPanelsController::_errorAdWindow);
    // The retry function and the completion source have to be in the window before it is shown,
    // since its button can be pressed from then on.
    window->Initialize(std::move(tsc), std::move(resultTcs));
    co_return co_await window->ShowAndWaitResult(true);
}

// This variant passes the window no retry function and no completion source; the caller learns
// only how the window closed.
Platform::Task<WindowResult> SystemPanelsController::ShowAndWaitErrorPanelResult() {
    if (!CanLoad()) {
        co_return WindowResult::Close;
    }
    ErrorAdWindow* window = co_await LoadSystemWindow(_errorPanelAssetRef, &SystemPanelsController::_errorAdWindow);
    co_return co_await window->ShowAndWaitResult(true);
}

Platform::Task<WindowResult> SystemPanelsController::ShowAndWaitNoInternetPanelResult() {
    if (!CanLoad()) {
        co_return WindowResult::Close;
    }
    // After the load only the window is used, so the wait for its result does not touch the
    // controller's members.
    NoInternetWindow* window = co_await LoadSystemWindow(_noInternetPanelAssetRef, &SystemPanelsController::_noInternetWindow);
    co_return co_await window->ShowAndWaitResult(true);
}

// --- toasts

void SystemPanelsController::ShowToastMessage(std::string text, std::shared_ptr<Platform::Sprite> icon) {
    Platform::Transform* root = SystemPanelsRoot();
    Platform::PrefabRegistry& prefabs = GetGameObject().GetEngine().Prefabs();
    // A missing template costs only the message: it is logged along with its text and dropped.
    if (!prefabs.IsRegistered(_toastMessage)) {
        Platform::Log::Warning("No toast template " + _toastMessage + ": " + text);
        return;
    }
    // Each call makes a new toast, with no parent if the system root is gone.
    auto& toast = prefabs.Instantiate<ToastMessage>(_toastMessage, root != nullptr ? &root->GetGameObject() : nullptr);
    if (_tweens == nullptr) {
        throw Platform::InvalidOperationException("No tween engine is installed for this run.");
    }
    toast.Initialize(*_tweens, std::move(text), std::move(icon));
}

} // namespace Veltrane::Core

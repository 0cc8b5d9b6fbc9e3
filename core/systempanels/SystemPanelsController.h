#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/panels/Window.h"
#include "core/systempanels/AdResult.h"
#include "core/systempanels/ErrorAdWindow.h"
#include "core/systempanels/NoInternetWindow.h"
#include "core/systempanels/SystemPanels.h"
#include "core/systempanels/ToastMessage.h"
#include "platform/anim/TweenEngine.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/io/AssetLoader.h"
#include "platform/io/AssetReference.h"
#include "platform/reactive/Subject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Core {

class SystemPanelsController;

// One window's own dimming background: move-only, it hides (and so unloads) the background when
// released, destroyed or assigned over. Released while the background still loads, the background
// goes as soon as it is up and never shows. A default one holds nothing.
class PanelsBackgroundHandle final {
public:
    PanelsBackgroundHandle() noexcept = default;

    // Lets go now and returns at once. Idempotent.
    void Release() noexcept { _hold.Dispose(); }
    bool IsReleased() const noexcept { return _hold.IsEmpty(); }
    // Shows a background that was asked for hidden (at once if it is loaded, else once it is).
    void Show();
    // The loaded background; null while it loads, after the release, and in a run without assets.
    PanelsBackground* Background() const;

private:
    friend class SystemPanelsController;
    struct State {
        Platform::Ref<PanelsBackground> background;
        bool show = false;
        bool released = false;
    };
    PanelsBackgroundHandle(std::shared_ptr<State> state, Platform::Disposable hold) noexcept
        : _state(std::move(state)), _hold(std::move(hold)) {}

    std::shared_ptr<State> _state;
    Platform::Disposable _hold;
};

// The start scene's overlays that belong to no particular screen, for the whole run: the
// scene-transition panel, the dimming backgrounds behind windows, the waiting spinner, the
// splash panel, the ad-error and no-internet windows, and toasts. Everything but the splash is
// made through the start scene's panel registry and so unloaded after its hide; every show of
// those makes a fresh one.
//
// Without a registry or an asset loader (a bare test world) the overlays are only tracked: the
// operations complete at once and the shown flags follow them.
class SystemPanelsController : public Platform::Component {
public:
    MG_TYPE_NAME(SystemPanelsController, "Veltrane.Core");

    // Authored: the templates of the overlays, the toast template, the splash panel and the
    // default parent of dimming backgrounds.
    Platform::AssetReference _sceneTransitionPanelAssetRef{"UI/System/SceneTransitionPanel"};
    Platform::AssetReference _panelBackgroundAssetRef{"UI/System/PanelsBackground"};
    Platform::AssetReference _spinnerPanelAssetRef{"UI/System/SpinnerPanel"};
    Platform::AssetReference _errorPanelAssetRef{"UI/System/ErrorAdWindow"};
    std::string _toastMessage{"UI/System/ToastMessage"};
    Platform::AssetReference _noInternetPanelAssetRef{"UI/System/NoInternetWindow"};
    Platform::Ref<ApplicationSplashPanel> _applicationSplashPanel;
    Platform::Ref<Platform::Transform> _panelsBackgroundRoot;

    void Construct(std::optional<std::shared_ptr<AddressablePanelController>> addressablePanelController,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                   Platform::TweenEngine* tweens, Platform::AssetLoader* assets);

    // A dimming background of the caller's own under `root` (the backgrounds' root when null),
    // loaded in the controller's own task; each call gets its own, so stacked windows dim each
    // their own way and one's close leaves the other's background up. Keep the handle as long as
    // the window stands and release it with the window's result.
    PanelsBackgroundHandle LoadPanelsBackground(Platform::Transform* root, bool showPanelBackground);

    Platform::Task<> ShowSpinnerPanel();
    Platform::Task<> HideSpinnerPanel();

    Platform::Task<> ShowApplicationSplashPanel();
    Platform::Task<> HideApplicationSplashPanel();

    // Showing the transition panel while one is up reuses it.
    Platform::Task<> ShowSceneTransitionPanel();
    Platform::Task<> HideSceneTransitionPanel();

    // The ad-error window with the retry operation and the flow's result source; gives the
    // window's result as soon as it starts hiding. The token is not used.
    Platform::Task<WindowResult> ShowAndWaitErrorPanelResult(std::function<Platform::Task<AdResult>()> tsc,
                                                             Platform::TaskCompletionSource<AdResult> resultTcs,
                                                             Platform::CancellationToken cancellationToken);
    // The same window without retry operation and result source.
    Platform::Task<WindowResult> ShowAndWaitErrorPanelResult();
    Platform::Task<WindowResult> ShowAndWaitNoInternetPanelResult();

    // A toast under the system-panels root; without an icon the template's stays.
    void ShowToastMessage(std::string text, std::shared_ptr<Platform::Sprite> icon = nullptr);

    // --- state, for the game application and tests
    bool IsSceneTransitionPanelShown() const noexcept { return _sceneTransitionShown; }
    bool IsApplicationSplashPanelShown() const noexcept { return _splashShown; }
    // Publishes true when the transition panel has been shown, false when it has been hidden.
    const Platform::Subject<bool>& SceneTransitionPanelChanged() const noexcept { return _sceneTransitionChanged; }
    SceneTransitionPanel* CurrentSceneTransitionPanel() const { return _sceneTransitionPanel.Get(); }
    SpinnerPanel* CurrentSpinnerPanel() const { return _spinnerPanel.Get(); }
    ErrorAdWindow* CurrentErrorAdWindow() const { return _errorAdWindow.Get(); }
    NoInternetWindow* CurrentNoInternetWindow() const { return _noInternetWindow.Get(); }
    // Backgrounds held and not yet released (loading or up).
    size_t PanelsBackgroundCount() const noexcept { return _panelsBackgrounds.size(); }
    AddressablePanelController* Registry() const noexcept { return _addressablePanelController.get(); }

private:
    Platform::Transform* SystemPanelsRoot() const { return _systemPanelsRoot.Get(); }
    // Whether overlays can be loaded at all in this run.
    bool CanLoad() const;
    // Loads a system window through the registry and remembers it in `slot` while this lives.
    template <class TWindow>
    Platform::Task<TWindow*> LoadSystemWindow(Platform::AssetReference reference, Platform::Ref<TWindow> SystemPanelsController::*slot);
    void SetSceneTransitionShown(bool shown);
    Platform::Task<> LoadBackground(std::shared_ptr<PanelsBackgroundHandle::State> state, Platform::Transform* parent);
    void ReleaseBackground(const std::shared_ptr<PanelsBackgroundHandle::State>& state);

    std::shared_ptr<AddressablePanelController> _addressablePanelController;
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
    // What the toasts animate with (none in runs without animation).
    Platform::TweenEngine* _tweens = nullptr;
    // Null in a run without assets (a bare test world): nothing is loaded then.
    Platform::AssetLoader* _assets = nullptr;
    Platform::Ref<SceneTransitionPanel> _sceneTransitionPanel;
    std::vector<std::shared_ptr<PanelsBackgroundHandle::State>> _panelsBackgrounds;
    Platform::Ref<SpinnerPanel> _spinnerPanel;
    Platform::Ref<ErrorAdWindow> _errorAdWindow;
    Platform::Ref<NoInternetWindow> _noInternetWindow;

    Platform::Subject<bool> _sceneTransitionChanged;
    bool _sceneTransitionShown = false;
    bool _splashShown = false;
};

} // namespace Veltrane::Core

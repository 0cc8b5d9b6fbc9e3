#pragma once

#include "core/panels/IPanel.h"
#include "core/panels/PanelState.h"
#include "core/panels/PanelTweenController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace Veltrane::Core {

// The base of every piece of interface shown and hidden as a unit: screens, HUD parts, windows
// and the system overlays. Its object carries a canvas group (added with the panel). A panel is
// shown and hidden with its authored animations (PanelTweenController), publishes its progress
// as a reactive PanelState and raises OnHide after every completed hide.
//
// A panel's life ends with its object: the destruction ends its Lifetime() (DestroyToken() is the
// panel's token) and runs Dispose, and a show or hide in flight finishes without its remaining
// steps. Those are the panel's own operations: a caller that goes away while awaiting one does not
// cut it short. Waits on a state (WaitForState,
// ShowAndWaitHideAsync) also end when the panel is destroyed before it gets there, so no caller
// waits for a panel that is gone.
//
// Subclasses declare MG_INJECTABLE and MG_TYPE_NAME of their own (panels are injected through
// this base when they are made from templates, and registered under their class name).
class Panel : public Platform::Component,
              public IPanel,
              public Platform::IInitializable,
              public Platform::IDisposable,
              public Platform::IInjectable {
    MG_INJECTABLE(Panel)
public:
    MG_TYPE_NAME(Panel, "Veltrane.Core");
    using RequiredComponents = Platform::TypeList<Platform::CanvasGroup>;

    // Authored.
    PanelTweenController _panelTweenController;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    bool _blockRaycastAfterShow = true;
    bool _interactableAfterShow = true;

    ~Panel() override;

    const Platform::IReadOnlyReactiveProperty<PanelState>& State() const override { return _state; }
    PanelState CurrentState() const noexcept { return _state.Value(); }
    // The run-time class's name without namespaces ("NoInternetWindow").
    std::string Type() const { return TypeName(); }
    Platform::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    // Raised with the panel after every completed hide.
    const Platform::Subject<Panel*>& OnHide() const noexcept { return _onHide; }

    // Takes the canvas group of the panel's own object when none was authored and deactivates the
    // object. Overrides call the base first.
    void Initialize() override;
    // Runs when the object is destroyed, when the registry unloads the panel and when a
    // container that holds it is disposed: overrides must bear being called twice.
    void Dispose() override {}

    Platform::Task<> ShowAsync();
    // Starts ShowAsync without waiting.
    void Show();
    // Overrides run their own steps and start the base hide, Panel::HideAsync (awaited or not).
    virtual Platform::Task<> HideAsync();
    // Shows, then completes when the hide starts (hideImmediately) or has finished.
    Platform::Task<> ShowAndWaitHideAsync(bool hideImmediately);
    // Completes when the state is `requireState` (at once if it is), or when the panel is
    // destroyed first. (Public: the system panels wait on their overlays with it.)
    Platform::Task<> WaitForState(PanelState requireState);

protected:
    // Editor-time check hook; the check itself fills an unset canvas group first.
    virtual void ValidateInternal() {}

    // Stands for the authoring-time check, which fills an unset canvas group from the object.
    void Awake() override;
    void OnDestroy() override;

private:
    void SetState(PanelState state) { _state.Value(state); }
    void SetGroup(bool blocksRaycasts, bool interactable);

    Platform::ReactiveProperty<PanelState> _state{PanelState::None};
    Platform::Subject<Panel*> _onHide;
};

} // namespace Veltrane::Core

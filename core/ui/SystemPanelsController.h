#pragma once

#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"

namespace Veltrane::Core {

// The start scene's overlays that belong to no particular screen. For now it keeps the state of
// the scene-transition panel and the splash panel; their looks and animations come with the
// panel framework.
class SystemPanelsController : public Platform::Component {
public:
    MG_TYPE_NAME(SystemPanelsController, "Veltrane.Core");

    Platform::Task<> ShowSceneTransitionPanel();
    Platform::Task<> HideSceneTransitionPanel();
    Platform::Task<> ShowApplicationSplashPanel();
    Platform::Task<> HideApplicationSplashPanel();

    bool IsSceneTransitionPanelShown() const noexcept { return _sceneTransitionShown; }
    bool IsApplicationSplashPanelShown() const noexcept { return _splashShown; }
    // Publishes true when the transition panel has been shown, false when it has been hidden.
    const Platform::Subject<bool>& SceneTransitionPanelChanged() const noexcept { return _sceneTransitionChanged; }

private:
    Platform::Subject<bool> _sceneTransitionChanged;
    bool _sceneTransitionShown = false;
    bool _splashShown = false;
};

} // namespace Veltrane::Core

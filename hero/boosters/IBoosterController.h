#pragma once

#include "gamedata/vocabularies/AbilityType.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace Veltrane::App::Scenes::Game {

class BoosterButton;

// What the boosters controller asks of every active booster.
class IBoosterController {
public:
    MG_TYPE_NAME(IBoosterController, "Veltrane.App.Scenes.Game");
    virtual ~IBoosterController() = default;

    virtual App::AbilityType AbilityType() const = 0;
    // Present while the last use is still being shown.
    virtual const std::optional<Platform::TaskCompletionSource<>>& Visualizing() const = 0;
    virtual const std::optional<Platform::CancellationTokenSource>& VisualizingCancellationTokenSource() const = 0;
    virtual void Use(App::AbilityType abilityType) = 0;
    virtual float GetCooldownTime() = 0;
    virtual void StartReloading(BoosterButton* boosterButton, float cooldown) = 0;
    virtual bool IsReadyToUse() = 0;
    virtual bool IsReloading() const = 0;
    virtual glm::vec3 Target() const = 0;
    virtual void Cancel() = 0;
};

// A booster button that shows the reload and reports its end.
class IButtonWithTimer {
public:
    virtual ~IButtonWithTimer() = default;
    virtual Platform::Task<> StartTimer(App::AbilityType abilityType, float duration, std::function<void(App::AbilityType)> onComplete,
                                        Platform::CancellationToken cancellationToken) = 0;
};

// What shows a fired booster (the drone): while it shows one, no other booster fires.
class IBoosterStepsView {
public:
    MG_TYPE_NAME(IBoosterStepsView, "Veltrane.App.Scenes.Game");
    virtual ~IBoosterStepsView() = default;
    virtual bool IsAnyBoosterVisualizing() const = 0;
};

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "abilities/experience/UIUnitsController.h"
#include "battle/hud/TapHint.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

// Shows the tap hint for 3 s after every 10 s of the battle clock, from StartChecking on. The
// battle binds it, and nothing in play starts it.
class TapHintController final {
public:
    MG_TYPE_NAME(TapHintController, "Veltrane.App.Scenes.Game");

    static constexpr float CheckInterval = 10.0f;
    static constexpr float ShowDuration = 3.0f;

    void Construct(Platform::Container& diContainer, std::optional<Platform::Ref<Abilities::UIUnitsController>> uiUnitsController,
                   std::shared_ptr<TimeScaleManager> timeScaleManager) {
        _diContainer = &diContainer;
        _uiUnitsController = uiUnitsController.value_or(nullptr);
        _timeScaleManager = std::move(timeScaleManager);
    }

    // Makes the hint from its template under the UI units' container and starts the cycle; a
    // second call does nothing. The cycle ends with the battle.
    void StartChecking();
    // Shows the hint for 3 s of the battle clock (nothing when the hint is gone).
    Platform::Task<> Show(Platform::Ref<TapHint> tapHint);

    // The hint made by StartChecking, or null.
    TapHint* Hint() const noexcept { return _hint.Get(); }

private:
    Platform::Task<> Check();

    Platform::Container* _diContainer = nullptr;
    Platform::Ref<Abilities::UIUnitsController> _uiUnitsController;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Ref<TapHint> _hint;
    bool _started = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "hero/boosters/ActiveBoosterControllerBase.h"

namespace Veltrane::App::Abilities {
class SessionLightningCollector;
}

namespace Veltrane::App::Scenes::Game {

// Strikes the first units of the abilities area at once; nothing lasting is shown, so it is free
// again as soon as it has reloaded.
class LightningBoosterController final : public ActiveBoosterControllerBase {
public:
    MG_TYPE_NAME(LightningBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ActiveBoosterControllerBase;

    void Construct(std::shared_ptr<Abilities::SessionLightningCollector> sessionLightningCollector);

    App::AbilityType AbilityType() const override { return App::AbilityType::Lightning; }
    const std::optional<Platform::TaskCompletionSource<>>& Visualizing() const override { return _visualizing; }
    void Use(App::AbilityType abilityType) override;
    float GetCooldownTime() override;

private:
    std::shared_ptr<Abilities::SessionLightningCollector> _sessionLightningCollector;
    std::optional<Platform::TaskCompletionSource<>> _visualizing;
};

} // namespace Veltrane::App::Scenes::Game

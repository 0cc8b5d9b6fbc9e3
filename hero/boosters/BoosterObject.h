#pragma once

#include "gamedata/vocabularies/AbilityType.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class ParticleSystem;
}
namespace Veltrane::App {
class BoostersObjectsConfig;
}

namespace Veltrane::App::Scenes::Game {

class BoardController;
class TimeScaleManager;

// What a booster shows on the board (a wave, rockets, saws); pooled by ability, its particles
// follow the battle clock.
class BoosterObject : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(BoosterObject, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager);
    virtual void Initialize();
    virtual void Dispose();
    // Its show is over: back to the factory.
    void Return();

    // Authored.
    App::AbilityType ActiveAbilityType = App::AbilityType::None;
    std::vector<Platform::ParticleSystem*> _particleSystems;

    std::function<void(BoosterObject&)> OnDisableAction;

protected:
    virtual void OnPause(bool) {}

    std::shared_ptr<Game::TimeScaleManager> TimeScaleManager;
    // One use's subscriptions: a pooled object is initialised again each time it is handed out.
    std::optional<Platform::Lifetime> _subscriptions;
};

class BoosterObjectPool final : public Platform::ComponentPool<BoosterObject> {
public:
    MG_TYPE_NAME(BoosterObjectPool, "Veltrane.App.Scenes.Game");
};

class BoostersObjectsFactory final {
public:
    MG_TYPE_NAME(BoostersObjectsFactory, "Veltrane.App.Scenes.Game");

    void Construct(Platform::Container& container, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<BoostersObjectsConfig> boostersObjectsConfig);
    void Initialize();
    BoosterObject& Create(App::AbilityType activeAbilityType, const glm::vec3& position);
    void Return(BoosterObject& boosterObject);

private:
    std::map<App::AbilityType, BoosterObjectPool*> _pools;
    Platform::Container* _container = nullptr;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<BoostersObjectsConfig> _boostersObjectsConfig;
};

} // namespace Veltrane::App::Scenes::Game

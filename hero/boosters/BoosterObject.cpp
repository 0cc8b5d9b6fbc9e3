/*
 * Lends booster objects to the battle from pools kept by ability, and ties each one to the battle
 * clock while it is in use. The factory's Initialize finds the pools; Create spawns an object,
 * places it, initialises it and hooks its OnDisableAction. When the show is over the object's
 * Return calls that hook, which leads to the factory's Return and so back to the pool. Construct
 * has to come before Initialize in both classes, and the factory's Initialize before Create.
 */
#include "hero/boosters/BoosterObject.h"

#include "battle/board/BoardController.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Veltrane::App::Scenes::Game {

void BoosterObject::Construct(std::shared_ptr<Game::TimeScaleManager> timeScaleManager) { TimeScaleManager = std::move(timeScaleManager); }

void BoosterObject::Initialize() {
    // A repeated Initialize drops the subscriptions of the use before, so a scale change is not
    // handled twice.
    _subscriptions.reset();
    if (!TimeScaleManager) {
        return;
    }
    _subscriptions.emplace();
    TimeScaleManager->TimeScale.Subscribe(*_subscriptions, [this](float scale) {
        for (Platform::ParticleSystem* particles : _particleSystems) {
            if (particles != nullptr) {
                particles->SetSimulationSpeed(scale);
            }
        }
    });
    TimeScaleManager->IsPause.Subscribe(*_subscriptions, [this](bool paused) { OnPause(paused); });
}

void BoosterObject::Dispose() { _subscriptions.reset(); }

void BoosterObject::Return() {
    if (OnDisableAction) {
        OnDisableAction(*this);
    }
}

void BoostersObjectsFactory::Construct(Platform::Container& container, Platform::Ref<BoardController> boardController,
                                       std::shared_ptr<BoostersObjectsConfig> boostersObjectsConfig) {
    _container = &container;
    _boardController = std::move(boardController);
    _boostersObjectsConfig = std::move(boostersObjectsConfig);
}

void BoostersObjectsFactory::Initialize() {
    if (!_boostersObjectsConfig) {
        return;
    }
    for (const auto& entry : _boostersObjectsConfig->BoosterObjectsSettingsList()) {
        // The first usable entry of an ability wins; later duplicates are skipped, as are entries
        // with no object set.
        if (_pools.contains(entry.Type()) || !entry.BoosterObject().IsSet()) {
            continue;
        }
        // The level's pools skip (and log) a template the build does not know: so does the factory.
        if (auto pool = _container->TryResolvePtr<BoosterObjectPool>(Platform::Enums::ToString(entry.Type()))) {
            _pools[entry.Type()] = pool;
        }
    }
}

BoosterObject& BoostersObjectsFactory::Create(App::AbilityType activeAbilityType, const glm::vec3& position) {
    const auto found = _pools.find(activeAbilityType);
    if (found == _pools.end()) {
        // Also reached for an ability that Initialize skipped, so a booster without a usable
        // template fails here and not at level start.
        throw Platform::KeyNotFoundException("No booster object pool for " + Platform::Enums::ToString(activeAbilityType));
    }
    BoosterObject& object = found->second->Spawn();
    if (BoardController* board = _boardController.Get(); board != nullptr && board->FXContainer() != nullptr) {
        object.GetGameObject().SetParent(&board->FXContainer()->GetGameObject());
    }
    // Placed after the parent is set, so that the position asked for is the one the object ends up
    // with.
    object.GetTransform().SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
    object.Initialize();
    object.OnDisableAction = [this](BoosterObject& done) { Return(done); };
    return object;
}

void BoostersObjectsFactory::Return(BoosterObject& boosterObject) {
    boosterObject.OnDisableAction = nullptr;
    if (const auto found = _pools.find(boosterObject.ActiveAbilityType); found != _pools.end()) {
        found->second->Despawn(boosterObject);
    }
    boosterObject.Dispose();
}

} // namespace Veltrane::App::Scenes::Game

/*
 * Maps a skin and unit type to the container's pool for that look. Initialize looks up the pools
 * of the level group's units ahead of time, and Create and Return find others on demand. Create
 * stamps the look on the soul, and Return reads it back to find the same pool.
 */
#include "abilities/experience/SoulsObjectsFactory.h"

#include "battle/session/SubLevelsController.h"
#include "gamedata/levels/UnitSettings.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Veltrane::App::Abilities {

void SoulsObjectsFactory::Construct(Platform::Container* container,
                                    std::shared_ptr<Scenes::Game::SubLevelsController> subLevelsController) {
    _container = container;
    _subLevelsController = std::move(subLevelsController);
}

std::string SoulsObjectsFactory::PoolId(SkinType skinType, UnitType unitType) {
    // Pools must be registered in the container under exactly this joined name.
    return Platform::Enums::ToString(skinType) + Platform::Enums::ToString(unitType);
}

void SoulsObjectsFactory::Initialize() {
    if (!_subLevelsController) {
        return;
    }
    for (const auto& unit : Scenes::Game::SubLevelsController::GetUniqueLevelData(_subLevelsController->LevelsGroup())) {
        if (unit) {
            PoolOf(unit->SkinType, unit->UnitType);
        }
    }
}

StackObjectsPool* SoulsObjectsFactory::PoolOf(SkinType skinType, UnitType unitType) {
    const std::pair key{skinType, unitType};
    if (const auto found = _pools.find(key); found != _pools.end()) {
        return found->second;
    }
    StackObjectsPool* pool = _container != nullptr ? _container->TryResolvePtr<StackObjectsPool>(PoolId(skinType, unitType)) : nullptr;
    // Only found pools are cached; a missing look is resolved again on each call, and _missing
    // keeps the warning to one per look.
    if (pool == nullptr) {
        if (_missing.insert(key).second) {
            Platform::Log::Warning("No soul pool for " + PoolId(skinType, unitType));
        }
        return nullptr;
    }
    _pools[key] = pool;
    return pool;
}

SoulObject* SoulsObjectsFactory::Create(const SoulInfo& info, const glm::vec3& position) {
    StackObjectsPool* pool = PoolOf(info.SkinType, info.UnitType);
    if (pool == nullptr) {
        return nullptr;
    }
    SoulObject& soul = pool->Spawn();
    soul.PreInitialize(info.SkinType, info.UnitType);
    // The last flight's scale curve may have left another size, and the progress bar takes the
    // current scale as its base.
    soul.GetTransform().SetLocalScale(glm::vec3(1.0f));
    soul.GetTransform().SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
    return &soul;
}

void SoulsObjectsFactory::Return(SoulObject& soul) {
    // Depends on TileInfo still holding the look given by Create.
    if (StackObjectsPool* pool = PoolOf(soul.TileInfo.SkinType, soul.TileInfo.UnitType)) {
        pool->Despawn(soul);
    }
    soul.Dispose();
}

} // namespace Veltrane::App::Abilities

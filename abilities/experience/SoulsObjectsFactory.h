#pragma once

#include "abilities/experience/SoulObject.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace Platform {
class Container;
class Transform;
} // namespace Platform
namespace Veltrane::App::Scenes::Game {
class SubLevelsController;
}

namespace Veltrane::App::Abilities {

class UIUnitsController;

// Hands out souls from one pool per unit look of the levels group.
class SoulsObjectsFactory final {
public:
    MG_TYPE_NAME(SoulsObjectsFactory, "Veltrane.App.Abilities");

    void Construct(Platform::Container* container, std::shared_ptr<Scenes::Game::SubLevelsController> subLevelsController);

    // The pool's name of a look.
    static std::string PoolId(SkinType skinType, UnitType unitType);
    // Keeps the pool of every look of the group and tells its waiting souls their look.
    void Initialize();

    // Null (logged once per look) for a look without a pool: such a kill still counts, unseen.
    SoulObject* Create(const SoulInfo& info, const glm::vec3& position);
    void Return(SoulObject& soul);

private:
    StackObjectsPool* PoolOf(SkinType skinType, UnitType unitType);

    std::map<std::pair<SkinType, UnitType>, StackObjectsPool*> _pools;
    std::set<std::pair<SkinType, UnitType>> _missing;
    Platform::Container* _container = nullptr;
    std::shared_ptr<Scenes::Game::SubLevelsController> _subLevelsController;
};

} // namespace Veltrane::App::Abilities

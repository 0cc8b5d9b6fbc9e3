#pragma once

#include "battle/board/BoardController.h"
#include "battle/fx/FXObject.h"
#include "battle/pooled/KindPools.h"
#include "gamedata/vocabularies/FXType.h"
#include "platform/async/Lifetime.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App {
class FxConfig;
}

namespace Veltrane::App::Scenes::Game {

class FXPool final : public Platform::ComponentPool<FXObject> {
public:
    MG_TYPE_NAME(FXPool, "Veltrane.App.Scenes.Game");
};

// Hands out battle effects from one pool per kind and takes them back when they end.
class FXFactory final : public Platform::IFactory<FXObject*, FXType, glm::vec3> {
public:
    MG_TYPE_NAME(FXFactory, "Veltrane.App.Scenes.Game");

public:
    void Construct(Platform::Container* container, Platform::Ref<BoardController> boardController, std::shared_ptr<FxConfig> fxConfig);

    // Once the battle's pools are bound.
    void Initialize();
    // A kind without a pool throws KeyNotFoundException.
    FXObject* Create(FXType fxType, glm::vec3 position) override;
    void Return(FXObject& fxObject);
    bool Has(FXType fxType) const { return _pools.Has(fxType); }

private:
    KindPools<FXType, FXPool> _pools;
    Platform::Container* _container = nullptr;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<FxConfig> _fxConfig;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

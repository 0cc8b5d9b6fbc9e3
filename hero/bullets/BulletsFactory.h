#pragma once

#include "battle/board/BoardController.h"
#include "battle/pooled/KindPools.h"
#include "gamedata/vocabularies/BulletType.h"
#include "hero/bullets/Bullet.h"
#include "platform/async/Lifetime.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App {
class BulletsConfig;
}

namespace Veltrane::App::Scenes::Game {

class BulletPool final : public Platform::ComponentPool<Bullet> {
public:
    MG_TYPE_NAME(BulletPool, "Veltrane.App.Scenes.Game");
};

// Hands out bullets from one pool per kind and takes them back when their flight ends.
class BulletsFactory final : public Platform::IFactory<Bullet*, BulletType, glm::vec3> {
public:
    MG_TYPE_NAME(BulletsFactory, "Veltrane.App.Scenes.Game");

    void Construct(Platform::Container* container, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<BulletsConfig> bulletsConfig);

    // Once the battle's pools are bound.
    void Initialize();
    // A kind without a pool throws KeyNotFoundException.
    Bullet* Create(BulletType bulletType, glm::vec3 position) override;
    void Return(Bullet& bullet);

private:
    KindPools<BulletType, BulletPool> _pools;
    Platform::Container* _container = nullptr;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<BulletsConfig> _bulletsConfig;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

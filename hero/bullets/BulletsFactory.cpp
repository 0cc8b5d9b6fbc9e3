/*
 * Joins the configured bullet kinds to their pools and runs the round trip of each bullet.
 * Initialize must resolve the pools first; Create then spawns, initialises and hooks up a bullet,
 * and the hook leads back to Return when the flight finishes.
 */
#include "hero/bullets/BulletsFactory.h"

#include "gamedata/configs/BulletsConfig.h"

namespace Veltrane::App::Scenes::Game {

void BulletsFactory::Construct(Platform::Container* container, Platform::Ref<BoardController> boardController,
                               std::shared_ptr<BulletsConfig> bulletsConfig) {
    _container = container;
    _boardController = std::move(boardController);
    _bulletsConfig = std::move(bulletsConfig);
}

void BulletsFactory::Initialize() {
    if (_bulletsConfig == nullptr || _container == nullptr) {
        return;
    }
    for (const BulletSettings& settings : _bulletsConfig->BulletSettingsList()) {
        // A bullet whose template the build does not register has no pool.
        if (settings.Bullet().IsSet()) {
            _pools.TryResolve(*_container, settings.BulletType());
        }
    }
}

Bullet* BulletsFactory::Create(BulletType bulletType, glm::vec3 position) {
    BoardController* board = _boardController.Get();
    auto& bullet = _pools.Spawn<Bullet>(bulletType, board != nullptr ? board->BulletsContainer() : nullptr, position);
    bullet.Initialize();
    // The weak handle lets a bullet finish after the factory is gone; the callback then does
    // nothing.
    bullet.OnDisableAction = [self = _life.Weak(this)](Bullet& done) {
        if (self) {
            self->Return(done);
        }
    };
    return &bullet;
}

void BulletsFactory::Return(Bullet& bullet) {
    // Unhooked first, so that nothing done while despawning can return the bullet a second time.
    bullet.OnDisableAction = nullptr;
    if (_pools.Despawn(bullet.BulletType(), bullet)) {
        bullet.Dispose();
    }
}

} // namespace Veltrane::App::Scenes::Game

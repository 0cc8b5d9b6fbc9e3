/*
 * Keeps one pool per effect kind and lends effects out of them until they end. Construct must come
 * before Initialize, which builds the pools that Create draws from. An ending effect raises the
 * handler set in Create, which leads to Return and back into the pool of its kind.
 */
#include "battle/fx/FXFactory.h"

#include "battle/board/BoardController.h"
#include "gamedata/configs/FxConfig.h"

namespace Veltrane::App::Scenes::Game {

void FXFactory::Construct(Platform::Container* container, Platform::Ref<BoardController> boardController,
                          std::shared_ptr<FxConfig> fxConfig) {
    _container = container;
    _boardController = std::move(boardController);
    _fxConfig = std::move(fxConfig);
}

void FXFactory::Initialize() {
    if (_fxConfig == nullptr || _container == nullptr) {
        return;
    }
    for (const FXSettings& settings : _fxConfig->FxSettingsList()) {
        // Kinds without a template get no pool.
        if (settings.FxObject().IsSet()) {
            _pools.Resolve(*_container, settings.FxType());
        }
    }
}

FXObject* FXFactory::Create(FXType fxType, glm::vec3 position) {
    BoardController* board = _boardController.Get();
    auto& effect = _pools.Spawn<FXObject>(fxType, board != nullptr ? board->FXContainer() : nullptr, position);
    effect.Initialize();
    // The weak handle lets an effect that outlives the factory end without touching it.
    effect.OnDisableAction = [self = _life.Weak(this)](FXObject& done) {
        if (self) {
            self->Return(done);
        }
    };
    return &effect;
}

void FXFactory::Return(FXObject& fxObject) {
    // Cleared first, so an end raised while the effect goes back finds no handler.
    fxObject.OnDisableAction = nullptr;
    fxObject.Dispose();
    _pools.Despawn(fxObject.FXType(), fxObject);
}

} // namespace Veltrane::App::Scenes::Game

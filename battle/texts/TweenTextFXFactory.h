#pragma once

#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "battle/pooled/KindPools.h"
#include "battle/texts/TweenTextObject.h"
#include "gamedata/vocabularies/TextFXType.h"
#include "platform/async/Lifetime.h"
#include "platform/di/ComponentPool.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>

namespace Veltrane::App {
class TextFxConfig;
}

namespace Veltrane::App::Scenes::Game {

class TweenTextFxPool final : public Platform::ComponentPool<TweenTextObject> {
public:
    MG_TYPE_NAME(TweenTextFxPool, "Veltrane.App.Scenes.Game");
};

// Hands out floating texts from one pool per kind (bound per battle under the kind's name) and
// takes them back when their animation ends.
class TweenTextFXFactory final : public Platform::IFactory<TweenTextObject*, TextFXType, glm::vec3> {
public:
    MG_TYPE_NAME(TweenTextFXFactory, "Veltrane.App.Scenes.Game");

public:
    // The texts face the battle camera when there is one (else each label looks for a camera
    // every frame, which walks the scenes).
    void Construct(Platform::Container* container, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<TextFxConfig> textFxConfig,
                   std::optional<Platform::Ref<CamerasController>> camerasController = std::nullopt);

    // Once the battle's pools are bound.
    void Initialize();
    // A kind without a pool throws KeyNotFoundException.
    TweenTextObject* Create(TextFXType fxType, glm::vec3 position) override;
    void Return(TweenTextObject& text);

private:
    KindPools<TextFXType, TweenTextFxPool> _pools;
    Platform::Container* _container = nullptr;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<TextFxConfig> _textFxConfig;
    Platform::Ref<CamerasController> _camerasController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

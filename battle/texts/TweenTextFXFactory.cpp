/*
 * Hands out floating texts from one pool per kind and gets them back through a callback set on
 * each text. Initialize resolves the pools from the configuration, so it has to run after
 * Construct and before Create. Create spawns a text, aligns it with the game camera and sets the
 * callback, which leads to Return.
 */
#include "battle/texts/TweenTextFXFactory.h"

#include "battle/board/BoardController.h"
#include "battle/camera/CamerasController.h"
#include "gamedata/configs/TextFxConfig.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace Veltrane::App::Scenes::Game {

void TweenTextFXFactory::Construct(Platform::Container* container, Platform::Ref<BoardController> boardController,
                                   std::shared_ptr<TextFxConfig> textFxConfig,
                                   std::optional<Platform::Ref<CamerasController>> camerasController) {
    // With no cameras controller the reference stays empty, and Create skips the camera setup.
    _camerasController = camerasController ? std::move(*camerasController) : Platform::Ref<CamerasController>();
    _container = container;
    _boardController = std::move(boardController);
    _textFxConfig = std::move(textFxConfig);
}

void TweenTextFXFactory::Initialize() {
    if (_textFxConfig == nullptr || _container == nullptr) {
        return;
    }
    for (const TextFXSettings& settings : _textFxConfig->TextFXSettingsList()) {
        // Kinds without a template get no pool.
        if (settings.TweenTextObject().IsSet()) {
            _pools.Resolve(*_container, settings.Type());
        }
    }
}

TweenTextObject* TweenTextFXFactory::Create(TextFXType fxType, glm::vec3 position) {
    BoardController* board = _boardController.Get();
    // Without a board the text is spawned with no parent.
    auto& text = _pools.Spawn<TweenTextObject>(fxType, board != nullptr ? board->FXContainer() : nullptr, position);
    if (CamerasController* cameras = _camerasController.Get()) {
        if (Platform::Canvas* canvas = text.GetGameObject().GetComponentInChildren<Platform::Canvas>(true);
            canvas != nullptr && canvas->WorldCamera() == nullptr) {
            // Set only when the canvas has no camera yet, so a reused text keeps the one it has.
            canvas->SetWorldCamera(cameras->_gameCamera.Get());
        }
        // Turned as the camera is, so the text reads left to right instead of mirrored.
        if (const Platform::Camera* camera = cameras->_gameCamera.Get()) {
            text.GetTransform().SetRotation(camera->GetTransform().Rotation());
        }
    }
    // The weak handle covers a text that outlives the factory: its callback then does nothing.
    text.OnDisableAction = [self = _life.Weak(this)](TweenTextObject& done) {
        if (self) {
            self->Return(done);
        }
    };
    return &text;
}

void TweenTextFXFactory::Return(TweenTextObject& text) {
    // Cleared first, so that nothing triggered by the calls below can enter Return again for the
    // same text.
    text.OnDisableAction = nullptr;
    if (_pools.Despawn(text.TextFXType, text)) {
        text.Dispose();
    }
}

} // namespace Veltrane::App::Scenes::Game

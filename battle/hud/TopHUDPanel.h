#pragma once

#include "battle/time/TimeScaleManager.h"
#include "core/panels/Panel.h"
#include "gamedata/GameData.h"
#include "hero/bullets/CartridgesController.h"
#include "hero/bullets/ReloadingTimer.h"
#include "hero/ranges/DistanceController.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

#include <memory>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// Tells when the pointer comes over its object and leaves it (true on enter, false on exit).
class PointerHover final : public Platform::Component, public Platform::IPointerEnterHandler, public Platform::IPointerExitHandler {
    MG_TYPE_NAME(PointerHover, "Veltrane.App.Scenes.Game");

public:
    const Platform::Subject<bool>& Hover() const noexcept { return _hover; }
    void OnPointerEnter(Platform::PointerEventData&) override { _hover.OnNext(true); }
    void OnPointerExit(Platform::PointerEventData&) override { _hover.OnNext(false); }

private:
    Platform::Subject<bool> _hover;
};

// The battle's top bar: the level, the magazine with its reload countdown and the battle timer;
// resting on the magazine counter shows the hero's range.
class TopHUDPanel final : public Core::Panel {
    MG_CLASS(TopHUDPanel, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<CartridgesController> cartridgesController, std::shared_ptr<DistanceController> distanceController,
                   std::shared_ptr<GameData> gameData, std::shared_ptr<TimeScaleManager> timeScaleManager) {
        _cartridgesController = std::move(cartridgesController);
        _distanceController = std::move(distanceController);
        _gameData = std::move(gameData);
        _timeScaleManager = std::move(timeScaleManager);
    }

    // Authored.
    Platform::Ref<Platform::Text> TimerText;
    Platform::Ref<Platform::Button> CartridgesCountButton;
    Platform::Ref<Platform::Text> _bulletsCountText;
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<ReloadingTimer> _reloadingTimer;

    void Initialize() override;

private:
    void BulletsCountChange(std::pair<int, int> count);

    std::shared_ptr<CartridgesController> _cartridgesController;
    std::shared_ptr<DistanceController> _distanceController;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Wires the top bar once: hovering over the cartridge button drives the range view, and the
 * cartridges controller's streams drive the reload timer and the count text. The level label is
 * written here and not updated afterwards. Widgets that are absent are skipped, but the
 * constructed controllers are used unchecked, so Construct must run first.
 */
#include "battle/hud/TopHUDPanel.h"

#include "platform/base/Format.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

void TopHUDPanel::Initialize() {
    Panel::Initialize();
    if (Platform::Button* button = CartridgesCountButton.Get()) {
        PointerHover* hover = button->GetGameObject().GetComponent<PointerHover>();
        // A hover component already on the button is reused, so a second one is not added.
        if (hover == nullptr) {
            hover = &button->GetGameObject().AddComponent<PointerHover>();
        }
        hover->Hover().Subscribe(*this, [this](bool inside) {
            if (inside) {
                _distanceController->ShowPlayerAttackDistance(true);
            } else {
                _distanceController->HideDistanceView();
            }
        });
    }
    _cartridgesController->StartReloading().Subscribe(*this, [this](float seconds) {
        // The timer is looked up at each reload, so one that has gone is skipped.
        if (ReloadingTimer* timer = _reloadingTimer.Get()) {
            timer->StartTask(timer->StartTimer(seconds, _timeScaleManager->DeltaTime));
        }
    });
    _cartridgesController->BulletsCountChange().Subscribe(*this, [this](std::pair<int, int> count) { BulletsCountChange(count); });
    if (Platform::Text* level = _levelText.Get()) {
        level->SetText(Platform::Format("Lv.{0}", _gameData->CurrentLevelNumber()));
    }
}

void TopHUDPanel::BulletsCountChange(std::pair<int, int> count) {
    if (Platform::Text* text = _bulletsCountText.Get()) {
        // A count of {3, 8} reads "3/8".
        text->SetText(Platform::Format("{0}/{1}", count.first, count.second));
    }
}

} // namespace Veltrane::App::Scenes::Game

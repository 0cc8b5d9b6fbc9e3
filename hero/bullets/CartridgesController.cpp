/*
 * Counts shots against the magazine and refills it after a timed wait. RemoveBullet spends a
 * bullet and starts Reload when none is left; the reloading flag then turns further removals away
 * until the magazine is full.
 */
#include "hero/bullets/CartridgesController.h"

#include "battle/time/GameUtils.h"

#include <tuple>

namespace Veltrane::App::Scenes::Game {

void CartridgesController::Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::shared_ptr<PlayerData> playerData,
                                     std::shared_ptr<Equipment::EquipmentController> equipmentController) {
    _timeScaleManager = std::move(timeScaleManager);
    _playerData = std::move(playerData);
    _equipmentController = std::move(equipmentController);
}

void CartridgesController::Initialize() {
    const GunsType gun = _playerData->CurrentGunType;
    // Index 3 of both tuples is added up: a base of 10 and a bonus of 2 give 12. The size stays
    // fixed until the next Initialize.
    _startBulletsCount =
        std::get<3>(_equipmentController->GetGunBaseValues(gun)) + std::get<3>(_equipmentController->GetGunUpgradeBonusValues(gun));
    _currentBulletsCount = _startBulletsCount;
    _bulletsCountChange.OnNext({_startBulletsCount, _startBulletsCount});
}

void CartridgesController::RemoveBullet() {
    if (_reloadingInProgress) {
        return;
    }
    --_currentBulletsCount;
    _bulletsCountChange.OnNext({_currentBulletsCount, _startBulletsCount});
    if (_currentBulletsCount <= 0) {
        _life.StartTask(Reload());
    }
}

Platform::Task<> CartridgesController::Reload() {
    _reloadingInProgress = true;
    _startReloading.OnNext(_reloadingTimeSec);
    co_await GameUtils::Wait(_reloadingTimeSec, _timeScaleManager->DeltaTime);
    _currentBulletsCount = _startBulletsCount;
    // Cleared before the full count goes out, so a listener that shoots in answer is not turned
    // away.
    _reloadingInProgress = false;
    _bulletsCountChange.OnNext({_startBulletsCount, _startBulletsCount});
}

} // namespace Veltrane::App::Scenes::Game

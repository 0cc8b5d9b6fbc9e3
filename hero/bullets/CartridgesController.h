#pragma once

#include "battle/time/TimeScaleManager.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"

#include <memory>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// The hero's magazine: sized by the equipped gun, one bullet a shot, and an empty magazine
// reloads for 4 s of battle time, during which neither attack shoots.
class CartridgesController final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(CartridgesController, "Veltrane.App.Scenes.Game");

    static constexpr float ReloadingTimeSec = 4.0f;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<Equipment::EquipmentController> equipmentController);

    void Initialize() override;
    void RemoveBullet();

    bool IsReloadingInProgress() const noexcept { return _reloadingInProgress; }
    int CurrentBulletsCount() const noexcept { return _currentBulletsCount; }
    int StartBulletsCount() const noexcept { return _startBulletsCount; }
    // The reload's length in seconds, when a reload starts.
    const Platform::Subject<float>& StartReloading() const noexcept { return _startReloading; }
    // (current, magazine size) after each change; a late subscriber gets the last one.
    const Platform::ReplaySubject<std::pair<int, int>>& BulletsCountChange() const noexcept { return _bulletsCountChange; }

private:
    Platform::Task<> Reload();

    std::shared_ptr<Equipment::EquipmentController> _equipmentController;
    std::shared_ptr<PlayerData> _playerData;
    int _currentBulletsCount = 0;
    int _startBulletsCount = 0;
    bool _reloadingInProgress = false;
    float _reloadingTimeSec = ReloadingTimeSec;
    Platform::Subject<float> _startReloading;
    Platform::ReplaySubject<std::pair<int, int>> _bulletsCountChange;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

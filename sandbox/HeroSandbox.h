#pragma once

#include "battle/camera/CamerasController.h"
#include "battle/fx/FXFactory.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "hero/AttackUtility.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/PlayerController.h"
#include "hero/PlayerHoldingAttackController.h"
#include "hero/PlayerView.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "platform/di/Container.h"
#include "sandbox/BattleSandbox.h"

#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The hero on a battle world's board, wired by hand as the battle scene's container will wire
// it: its step machine, both attacks, the magazine, the bullets, the hit effects and the floating
// texts, with their pools. For the sandbox scene, the tests and the bench.
class HeroWorld {
public:
    HeroWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities);
    ~HeroWorld();
    HeroWorld(const HeroWorld&) = delete;
    HeroWorld& operator=(const HeroWorld&) = delete;

    PlayerController& Player() { return *_container.Resolve<PlayerController>(); }
    PlayerView& View() { return *_view; }
    PlayerAutoAttackController& AutoAttack() { return *_container.Resolve<PlayerAutoAttackController>(); }
    PlayerHoldingAttackController& HoldingAttack() { return *_container.Resolve<PlayerHoldingAttackController>(); }
    CartridgesController& Magazine() { return *_container.Resolve<CartridgesController>(); }
    BulletsFactory& Bullets() { return *_container.Resolve<BulletsFactory>(); }
    FXFactory& Effects() { return *_container.Resolve<FXFactory>(); }
    TweenTextFXController& Texts() { return *_container.Resolve<TweenTextFXController>(); }
    AttackUtility& Attack() { return *_container.Resolve<AttackUtility>(); }
    UnitDamageFeedback& Feedback() { return *_container.Resolve<UnitDamageFeedback>(); }
    CamerasController& Cameras() { return *_cameras; }
    // The level is won: both attacks stop.
    void CompleteLevel();

    // What the hero did, in battle time, for the checks and the traces.
    struct Event {
        double time;
        std::string what;
    };
    const std::vector<Event>& Events() const noexcept { return _events; }
    std::vector<double> ShotTimes() const;

private:
    void Note(std::string what);

    BattleWorld& _world;
    Platform::CancellationTokenSource _sceneCancellation;
    Platform::Container _container;
    PlayerView* _view = nullptr;
    CamerasController* _cameras = nullptr;
    std::vector<Event> _events;
    Platform::CompositeDisposable _watch;
};

} // namespace Veltrane::App::Scenes::Game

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
#include "hero/bullets/ReloadingTimer.h"
#include "platform/di/Container.h"
#include "platform/scene/Engine.h"
#include "sandbox/BattleSandbox.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The hero on a battle world's board, wired by hand as the battle scene's container will wire
// it: its step machine, both attacks, the magazine, the bullets, the hit effects and the floating
// texts, with their pools. For the sandbox scene, the tests and the bench.
class HeroWorld {
public:
    // The hero's gun as the hero shoots it: magazine size and seconds between shots, grades included.
    struct Gun {
        int magazine = 0;
        float cooldown = 0.0f;
    };
    // With a gun, the equipped gun's record of this battle's content is set so that the hero shoots
    // those numbers; the game's content files are left as they are.
    HeroWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities, std::optional<Gun> gun = std::nullopt);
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
    // The top bar's reload countdown, off screen: from now on each second it shows is an event.
    void WatchCountdown();
    // The level is won: both attacks stop.
    void CompleteLevel();

    // What the hero did, for the checks and the traces: in battle time, and in seconds of play
    // since the hero came (which a pause does not stop).
    struct Event {
        double time;
        std::string what;
        double playTime = 0.0;
    };
    const std::vector<Event>& Events() const noexcept { return _events; }
    std::vector<double> ShotTimes() const;

private:
    void Note(std::string what);

    BattleWorld& _world;
    Platform::Engine& _engine;
    Platform::CancellationTokenSource _sceneCancellation;
    Platform::Container _container;
    PlayerView* _view = nullptr;
    ReloadingTimer* _countdown = nullptr;
    std::string _countdownShown;
    double _startTime = 0.0;
    CamerasController* _cameras = nullptr;
    // The world's units that were handed the damage feedback: units are only ever added.
    int _fedUnits = 0;
    std::vector<Event> _events;
    Platform::CompositeDisposable _watch;
};

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "hero/boosters/ActiveBoosters.h"
#include "hero/boosters/BoosterObject.h"
#include "hero/boosters/BoostersController.h"
#include "hero/boosters/LightningBoosterController.h"
#include "platform/async/Disposable.h"
#include "platform/di/Container.h"
#include "sandbox/BattleSandbox.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::App {
class BoostersConfig;
}

namespace Veltrane::App::Scenes::Game {

// The eight active boosters on a battle world's board, wired by hand as the battle scene's
// container wires them: their object pools and factory, the ball bullets and their effects. The
// owned abilities and their collectors come from `abilities`. For the sandbox scene, the tests and
// the bench.
class BoostersWorld {
public:
    // Without a boosters configuration the game's own is read.
    BoostersWorld(Platform::Runtime& run, BattleWorld& world, Platform::Container& abilities,
                  std::shared_ptr<App::BoostersConfig> boostersConfig = nullptr);
    ~BoostersWorld();
    BoostersWorld(const BoostersWorld&) = delete;
    BoostersWorld& operator=(const BoostersWorld&) = delete;

    // In the order the drone tries them.
    const std::vector<std::shared_ptr<IBoosterController>>& Boosters() const noexcept { return _boosters; }
    IBoosterController& Booster(App::AbilityType type) const;
    template <class T>
    T& Get() {
        return *_container.Resolve<T>();
    }
    // What the boosters controller does with a ready booster: read its cooldown, use it, start
    // its reload. False when it is not ready (or its cooldown cannot be read).
    bool Fire(App::AbilityType type);
    // Why the last refused Fire was refused.
    const std::string& LastRefusal() const noexcept { return _refusal; }
    // Idle objects in the pool of a booster's objects; -1 with no pool.
    int IdleObjects(App::AbilityType type);
    int ActiveObjects(App::AbilityType type);
    int TotalObjects(App::AbilityType type);
    BoosterObjectPool* Pool(App::AbilityType type);
    // Every time a booster's show began and ended, in battle time.
    struct Event {
        double time;
        App::AbilityType type;
        bool started;
    };
    const std::vector<Event>& Events() const noexcept { return _events; }

private:
    BattleWorld& _world;
    Platform::CancellationTokenSource _sceneCancellation;
    Platform::Container _container;
    std::vector<std::shared_ptr<IBoosterController>> _boosters;
    std::map<App::AbilityType, bool> _showing;
    // The reload of each booster runs on a button of its own, as on the HUD.
    std::map<App::AbilityType, Platform::Ref<BoosterButton>> _buttons;
    std::vector<Event> _events;
    std::string _refusal;
    Platform::CompositeDisposable _watch;
};

} // namespace Veltrane::App::Scenes::Game

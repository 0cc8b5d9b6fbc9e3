#pragma once

#include "hero/boosters/IBoosterController.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace Platform {
class PhysicsWorld;
class Random;
} // namespace Platform
namespace Veltrane::App::Abilities {
class SessionAbilitiesController;
class SessionAcceleratedActiveAbilityCollector;
} // namespace Veltrane::App::Abilities

namespace Veltrane::App::Scenes::Game {

class BoardController;
class BoostersObjectsFactory;
class TimeScaleManager;
class IActiveUnits;
class UnitsController;

// What the active boosters share: readiness, the reload on the booster's button and where on the
// board a booster strikes.
class ActiveBoosterControllerBase : public IBoosterController, public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(ActiveBoosterControllerBase, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<IBoosterController>;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::shared_ptr<UnitsController> unitsController,
                   std::shared_ptr<IActiveUnits> unitsContainersController, std::shared_ptr<BoostersObjectsFactory> boostersObjectsFactory,
                   Platform::Ref<BoardController> boardController,
                   std::shared_ptr<Abilities::SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<Abilities::SessionAcceleratedActiveAbilityCollector> acceleratedActiveAbilityCollector,
                   Platform::Random& random, Platform::PhysicsWorld& physics);

    void Initialize() override {}
    // The battle scene ends: every show and reload of the booster stops with it.
    void Dispose() override { _life.End(); }

    const std::optional<Platform::CancellationTokenSource>& VisualizingCancellationTokenSource() const final { return _visualizingCts; }
    // Free of its last show, not reloading, a unit in the abilities area and the battle running.
    bool IsReadyToUse() override;
    // The cooldown given is the booster's own, already shortened by the accelerated share; the
    // reload takes the share off it once more.
    void StartReloading(BoosterButton* boosterButton, float cooldown) final;
    bool IsReloading() const final { return _isReloading; }
    glm::vec3 Target() const final { return _target; }
    void Cancel() final;

    // The run of `size` lanes from the nearest unit's lane upwards, shifted down to stay on the board.
    std::vector<int> GetRandomSequentialGroup(int end, int size) const;
    // The lane of the unit nearest the wall; no unit throws.
    int GetMostFrequentWay() const;
    glm::vec3 GetPosition(const std::vector<int>& affectedWays) const;
    // Up to positionsCount points ahead of the wall, drawn by how many units each would catch.
    bool CalculateAttackPosition(float radius, int positionsCount, std::vector<glm::vec3>& attackPoints) const;
    void GetStepPositions(std::vector<glm::vec3>& attackPoints) const;
    // Whether CalculateAttackPosition would find a point, without drawing any.
    bool HasAttackPosition(float radius) const;
    // Where balls, waves and the saws' path start: the drone's muzzle.
    glm::vec3 DroneAttackPoint() const;
    // Where saws are spawned: the drone itself.
    glm::vec3 DronePosition() const;

protected:
    void OnReloadingComplete(App::AbilityType) { _isReloading = false; }
    void SetTarget(const glm::vec3& target) { _target = target; }
    // Ends with the booster, and with it the battle scene.
    const Platform::Lifetime& Life() const noexcept { return _life; }
    Platform::CancellationToken BattleToken() const noexcept { return _life.Token(); }

    std::shared_ptr<Game::TimeScaleManager> TimeScaleManager;
    std::shared_ptr<Game::UnitsController> UnitsController;
    std::shared_ptr<Game::IActiveUnits> UnitsContainersController;
    std::shared_ptr<Game::BoostersObjectsFactory> BoostersObjectsFactory;
    Platform::Ref<Game::BoardController> BoardController;
    std::shared_ptr<Abilities::SessionAbilitiesController> SessionAbilitiesController;
    std::shared_ptr<Abilities::SessionAcceleratedActiveAbilityCollector> AcceleratedActiveAbilityCollector;
    Platform::Random* Random = nullptr;
    Platform::PhysicsWorld* Physics = nullptr;
    std::optional<Platform::CancellationTokenSource> _visualizingCts;

private:
    struct Candidate {
        glm::vec3 point;
        int weight;
    };
    std::vector<Candidate> AttackCandidates(float radius) const;
    glm::vec3 NoDronePosition() const;

    bool _isReloading = false;
    glm::vec3 _target{0.0f};
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

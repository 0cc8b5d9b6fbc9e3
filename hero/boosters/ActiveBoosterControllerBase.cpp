/*
 * Decides when an active booster may fire, runs its reload and picks where on the board it
 * strikes. StartReloading makes IsReadyToUse answer false until the button's timer calls back.
 * Strike points come from AttackCandidates, which counts units in spheres ahead of the wall, and
 * CalculateAttackPosition then draws among them by weight. Construct must run first, since the
 * strike queries use the board, physics and random pointers without a check.
 */
#include "hero/boosters/ActiveBoosterControllerBase.h"

#include "abilities/collectors/PassiveCollectors.h"
#include "battle/board/BoardController.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IActiveUnits.h"
#include "battle/units/UnitView.h"
#include "battle/units/UnitsController.h"
#include "hero/boosters/BoostersController.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Random.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void ActiveBoosterControllerBase::Construct(
    std::shared_ptr<Game::TimeScaleManager> timeScaleManager, std::shared_ptr<Game::UnitsController> unitsController,
    std::shared_ptr<Game::IActiveUnits> unitsContainersController, std::shared_ptr<Game::BoostersObjectsFactory> boostersObjectsFactory,
    Platform::Ref<Game::BoardController> boardController, std::shared_ptr<Abilities::SessionAbilitiesController> sessionAbilitiesController,
    std::shared_ptr<Abilities::SessionAcceleratedActiveAbilityCollector> acceleratedActiveAbilityCollector, Platform::Random& random,
    Platform::PhysicsWorld& physics) {
    TimeScaleManager = std::move(timeScaleManager);
    UnitsController = std::move(unitsController);
    UnitsContainersController = std::move(unitsContainersController);
    BoostersObjectsFactory = std::move(boostersObjectsFactory);
    BoardController = std::move(boardController);
    SessionAbilitiesController = std::move(sessionAbilitiesController);
    AcceleratedActiveAbilityCollector = std::move(acceleratedActiveAbilityCollector);
    // Random and Physics are borrowed: both must outlive this controller, which never frees them.
    Random = &random;
    Physics = &physics;
}

bool ActiveBoosterControllerBase::IsReadyToUse() {
    if (Visualizing() || _isReloading) {
        return false;
    }
    IUnitController* target = nullptr;
    if (!UnitsController || !UnitsController->TryGetAbilitiesTarget(target)) {
        return false;
    }
    return !TimeScaleManager->IsPause.Value();
}

void ActiveBoosterControllerBase::StartReloading(BoosterButton* boosterButton, float cooldown) {
    _isReloading = true;
    auto* timer = dynamic_cast<IButtonWithTimer*>(boosterButton);
    if (timer == nullptr) {
        return;
    }
    // The cooldown given is the booster's own, already shortened by the accelerated share; the
    // reload shortens it once more, so a share p makes it c x (1 - p)^2.
    const float duration = AcceleratedActiveAbilityCollector ? AcceleratedActiveAbilityCollector->GetCooldownTime(cooldown) : cooldown;
    // The timer can call back after this controller is gone, so the callback holds a weak handle
    // and does nothing when the controller has died.
    auto self = _life.Weak(this);
    _life.StartTask(timer->StartTimer(AbilityType(), duration,
                                      [self](App::AbilityType type) {
                                          if (auto* live = self.Get()) {
                                              live->OnReloadingComplete(type);
                                          }
                                      },
                                      {}));
}

void ActiveBoosterControllerBase::Cancel() {
    // Sends the cancel to the running show and drops the source, so a second Cancel, or one with
    // no show running, does nothing.
    if (_visualizingCts) {
        _visualizingCts->Cancel();
    }
    _visualizingCts.reset();
}

int ActiveBoosterControllerBase::GetMostFrequentWay() const {
    std::vector<IUnitController*> units =
        UnitsContainersController ? UnitsContainersController->GetActiveControllers() : std::vector<IUnitController*>{};
    if (units.empty()) {
        throw Platform::ArgumentException("Список юнитов не должен быть пустым");
    }
    // The stable sort keeps the list's order for equal distances, so two units equally near give
    // the lane of the one listed first.
    std::stable_sort(units.begin(), units.end(), [](IUnitController* a, IUnitController* b) {
        return a->GetView()->GetDistanceToTarget() < b->GetView()->GetDistanceToTarget();
    });
    return units.front()->GetWay();
}

// Lanes are returned in the order they were taken, not sorted: with start 3, end 5 and size 4 the
// run goes 3, 4, then 4 - 2 = 2 and 4 - 3 = 1. A size that covers the board returns all lanes and
// needs no unit; a smaller one goes through GetMostFrequentWay, which throws when no unit is
// active.
std::vector<int> ActiveBoosterControllerBase::GetRandomSequentialGroup(int end, int size) const {
    std::vector<int> group;
    if (size >= end) {
        for (int lane = 0; lane < end; ++lane) {
            group.push_back(lane);
        }
        return group;
    }
    const int start = GetMostFrequentWay();
    group.push_back(start);
    for (int k = 1; k < size; ++k) {
        if (start + k < end) {
            group.push_back(start + k);
        } else {
            group.push_back(*std::max_element(group.begin(), group.end()) - k);
        }
    }
    return group;
}

glm::vec3 ActiveBoosterControllerBase::GetPosition(const std::vector<int>& affectedWays) const {
    const Game::BoardController& board = *BoardController;
    const glm::ivec2 size{board.WayCount(), 5};
    float x = board.GetUnitSpawnPosition({affectedWays.front(), 0}, size).x;
    if (affectedWays.size() > 1) {
        x = (x + board.GetUnitSpawnPosition({affectedWays.back(), 0}, size).x) * 0.5f;
    }
    // Targets is indexed by lane, so the list must not be empty and its first lane must have a
    // target.
    const float z = board.Targets()[static_cast<size_t>(affectedWays.front())]->Position().z;
    return {x, 0.0f, z};
}

std::vector<ActiveBoosterControllerBase::Candidate> ActiveBoosterControllerBase::AttackCandidates(float radius) const {
    const Game::BoardController& board = *BoardController;
    // Centres stand one radius apart, up to n - 1 of them ahead of each target: a distance of 10
    // and a radius of 2 give n = 5 and centres at 2, 4, 6 and 8. A radius of 0 or less gives n = 0
    // and so no candidates, without dividing by it.
    const int n = radius > 0.0f ? static_cast<int>(board.AbilitiesDistance / radius) : 0;
    const std::vector<IUnitController*> units =
        UnitsContainersController ? UnitsContainersController->GetActiveControllers() : std::vector<IUnitController*>{};
    const float height = units.empty() ? 0.0f : units.front()->GetView()->GetTransform().Position().y;
    std::vector<Candidate> candidates;
    std::vector<UnitView*> found;
    for (const auto& target : board.Targets()) {
        const glm::vec3 t = target->Position();
        for (int i = 1; i < n; ++i) {
            const glm::vec3 point{t.x, height, t.z - static_cast<float>(i) * radius};
            GameUtils::TryGetObjectsSphere(*Physics, point, {0.0f, 0.0f, 1.0f}, radius, 0.0f, found);
            // Empty spheres are dropped, so each weight is at least 1. Neighbouring spheres
            // overlap, so one unit may be counted in several.
            if (!found.empty()) {
                candidates.push_back({point, static_cast<int>(found.size())});
            }
        }
    }
    return candidates;
}

// Runs the same physics queries as the drawing but takes no random number, so asking about
// readiness leaves the run's sequence untouched.
bool ActiveBoosterControllerBase::HasAttackPosition(float radius) const { return !AttackCandidates(radius).empty(); }

glm::vec3 ActiveBoosterControllerBase::DroneAttackPoint() const {
    const Game::BoardController* board = BoardController.Get();
    if (board != nullptr) {
        if (const Platform::Transform* drone = board->DroneView.Get()) {
            const Platform::Transform* muzzle = drone->Find("AttackPoint");
            return muzzle != nullptr ? muzzle->Position() : drone->Position();
        }
    }
    return NoDronePosition();
}

glm::vec3 ActiveBoosterControllerBase::DronePosition() const {
    const Game::BoardController* board = BoardController.Get();
    if (board != nullptr) {
        if (const Platform::Transform* drone = board->DroneView.Get()) {
            return drone->Position();
        }
    }
    return NoDronePosition();
}

glm::vec3 ActiveBoosterControllerBase::NoDronePosition() const {
    // A board without a drone (a sandbox): above the hero, or above the middle of the wall.
    const Game::BoardController* board = BoardController.Get();
    if (board == nullptr) {
        return glm::vec3(0.0f);
    }
    if (const Platform::Transform* player = board->PlayerView.Get()) {
        return player->Position() + glm::vec3(0.0f, 2.0f, 0.0f);
    }
    glm::vec3 centre(0.0f);
    for (const auto& target : board->Targets()) {
        // Each position is divided inside the loop, so with no targets nothing is divided by zero
        // and the centre stays at the origin.
        centre += target->Position() / static_cast<float>(board->Targets().size());
    }
    return centre + glm::vec3(0.0f, 2.0f, 0.0f);
}

bool ActiveBoosterControllerBase::CalculateAttackPosition(float radius, int positionsCount, std::vector<glm::vec3>& attackPoints) const {
    attackPoints.clear();
    std::vector<Candidate> candidates = AttackCandidates(radius);
    if (candidates.empty()) {
        return false;
    }
    // Drawn on the run's generator, so a seeded battle strikes the same points every time.
    while (static_cast<int>(attackPoints.size()) < positionsCount && !candidates.empty()) {
        int total = 0;
        for (const Candidate& c : candidates) {
            total += c.weight;
        }
        // The draw is weighted by units caught. With weights 3, 1 and 2 the total is 6: r from 0
        // to 2 takes the first point, 3 the second, 4 and 5 the third.
        const int r = Random->Next(total);
        int running = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            running += candidates[i].weight;
            if (running > r) {
                attackPoints.push_back(candidates[i].point);
                // A candidate is removed once taken, so it is not drawn twice and the loop ends
                // early when there are fewer candidates than positionsCount.
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // True means candidates existed, not that points were drawn: a positionsCount of 0 gives true
    // with an empty list, so callers test both.
    return true;
}

void ActiveBoosterControllerBase::GetStepPositions(std::vector<glm::vec3>& attackPoints) const {
    attackPoints.clear();
    for (const auto& target : BoardController->Targets()) {
        const glm::vec3 t = target->Position();
        // Ten points per target, 2 to 20 units ahead of it: a target at z = 30 gives 28, 26 and on
        // down to 10.
        for (int d = 2; d <= 20; d += 2) {
            attackPoints.push_back({t.x, 0.0f, t.z - static_cast<float>(d)});
        }
    }
}

} // namespace Veltrane::App::Scenes::Game

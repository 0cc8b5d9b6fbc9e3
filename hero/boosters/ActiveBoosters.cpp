/*
 * Carries out the active boosters: balls, blast wave, hyper attack, freeze and saws. Each Use
 * reads the ability's values from its collector, works out where to strike and creates its bullet
 * or effect objects, which then act through callbacks and coroutines. Boosters with a show call
 * PrepareVisualize before starting it, since the show takes its cancellation source, and
 * FinishVisualize when it ends; the balls call neither. Work that outlasts Use holds weak handles
 * or runs under Life(), so it ends with the battle. GetCooldownTime throws when the ability is not
 * owned, while Use returns quietly.
 */
#include "hero/boosters/ActiveBoosters.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/board/BoardController.h"
#include "battle/fx/FXFactory.h"
#include "battle/fx/FXObject.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IActiveUnits.h"
#include "battle/units/UnitSteps.h"
#include "battle/units/UnitView.h"
#include "battle/units/UnitsController.h"
#include "core/audio/AudioServant.h"
#include "core/audio/MixerGroup.h"
#include "gamedata/configs/BoostersConfig.h"
#include "hero/boosters/BlastWaveEffectView.h"
#include "hero/boosters/BoosterGeometry.h"
#include "hero/boosters/BoosterObject.h"
#include "hero/boosters/BoosterViews.h"
#include "hero/bullets/Bullet.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <algorithm>
#include <cmath>

namespace Veltrane::App::Scenes::Game {

namespace {

[[noreturn]] void NotOwned(App::AbilityType type) {
    throw Platform::ArgumentException(std::string(Platform::Enums::TextOf(type).value_or("")) + " cant get abilityController");
}

// For callers that cannot go on without the ability: a missing controller or an ability not in the
// session throws instead of returning null.
Abilities::IAbilityController& Owned(const std::shared_ptr<Abilities::SessionAbilitiesController>& abilities, App::AbilityType type) {
    Abilities::IAbilityController* ability = abilities ? abilities->TryGetAbility(type) : nullptr;
    if (ability == nullptr) {
        NotOwned(type);
    }
    return *ability;
}

// Units of the views in a sphere, at most the query's thirty.
std::vector<IUnitController*> UnitsAround(const Platform::PhysicsWorld& physics, const glm::vec3& point, float radius) {
    std::vector<UnitView*> views;
    std::vector<IUnitController*> units;
    // A radius of 0 or less hits nobody and skips the physics query.
    if (radius <= 0.0f) {
        return units;
    }
    GameUtils::TryGetObjectsSphere(physics, point, {0.0f, 0.0f, 1.0f}, radius, 0.0f, views);
    for (UnitView* view : views) {
        // A view may have no controller; such a view is left out, so callers can use each pointer
        // unchecked.
        if (IUnitController* unit = view->GetUnitController()) {
            units.push_back(unit);
        }
    }
    return units;
}

} // namespace

void ShowingBoosterController::Construct(std::shared_ptr<App::BoostersConfig> boostersConfig,
                                         std::optional<std::shared_ptr<Core::AudioServant>> audioServant) {
    BoostersConfig = std::move(boostersConfig);
    AudioServant = audioServant.value_or(nullptr);
}

void ShowingBoosterController::PrepareVisualize() {
    // An unfinished show keeps its completion source, so whoever already waits on it is still
    // answered. The cancellation source is replaced each time, because Cancel and FinishVisualize
    // both drop it.
    if (!_visualizing) {
        _visualizing.emplace();
    }
    _visualizingCts.emplace();
}

void ShowingBoosterController::FinishVisualize() {
    if (_visualizing) {
        // Copied and cleared before completing, so code resumed by the result finds no show in
        // progress. A second call finds _visualizing empty and completes nothing, which matters to
        // the hyper attack, as each rocket calls this at its end.
        Platform::TaskCompletionSource<> done = *_visualizing;
        _visualizing.reset();
        done.TrySetResult();
    }
    _visualizingCts.reset();
}

// Balls.

template <class TCollector, class TShot>
void BallBoosterController<TCollector, TShot>::Construct(std::shared_ptr<TCollector> collector,
                                                         std::shared_ptr<BulletsFactory> bulletsFactory,
                                                         std::optional<std::shared_ptr<FXFactory>> fxFactory) {
    Collector = std::move(collector);
    Bullets = std::move(bulletsFactory);
    Effects = fxFactory.value_or(nullptr);
}

template <class TCollector, class TShot>
bool BallBoosterController<TCollector, TShot>::IsReadyToUse() {
    if (!ActiveBoosterControllerBase::IsReadyToUse()) {
        return false;
    }
    // The base check has already found a unit when nothing is excluded, so a second search is
    // needed only for balls that skip some units.
    const std::vector<std::type_index> excluded = ExcludedSteps();
    if (excluded.empty()) {
        return true;
    }
    // With every unit excluded nothing would fly: not ready, so no reload is spent.
    IUnitController* target = nullptr;
    return UnitsController->TryGetAbilitiesTarget(target, excluded);
}

template <class TCollector, class TShot>
void BallBoosterController<TCollector, TShot>::Use(App::AbilityType abilityType) {
    // An ability not owned, or a type meant for another booster, is ignored without an error.
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    if (ability == nullptr || abilityType != this->AbilityType()) {
        return;
    }
    // Taken at launch: a ball still in flight when the next one leaves keeps its own values.
    const TShot shot = Shot(*ability);
    IUnitController* target = nullptr;
    // The target is looked up again with the same exclusions, because units may have changed since
    // IsReadyToUse answered.
    if (!UnitsController->TryGetAbilitiesTarget(target, ExcludedSteps()) || target == nullptr || !Bullets) {
        return;
    }
    Bullet* bullet = nullptr;
    try {
        // The bullet type is computed from the ability type, so the ball entries of both enums
        // must keep the same order and a distance of 104. A bullet that cannot be created is
        // logged and the attack is given up.
        bullet = Bullets->Create(static_cast<BulletType>(static_cast<int>(abilityType) - 104), DroneAttackPoint());
    } catch (const std::exception& e) {
        Platform::Log::Warning(std::string("No ball to fire: ") + e.what());
    }
    SetTarget(target->GetView()->GetTransform().Position());
    if (bullet == nullptr) {
        return;
    }
    // Both callbacks may run after this controller is gone. The shot is captured by value and
    // physics as a plain pointer, so the damage needs no controller; only the miss effect goes
    // through the weak handle.
    auto self = Life().Weak(this);
    const Platform::PhysicsWorld* physics = Physics;
    bullet->MoveBullet(
        target, Speed(),
        [shot](IUnitController* unit) {
            if (unit != nullptr) {
                shot.Hit(*unit);
            }
        },
        [self, shot, physics](glm::vec3 position) {
            // Compiled only for shots that have a Miss method; for the others a missed ball ends
            // without effect.
            if constexpr (requires { &TShot::Miss; }) {
                // A ball of radius 0 that misses does nothing where it fell.
                if (!shot.HurtsOnMiss()) {
                    return;
                }
                if (auto* live = self.Get()) {
                    live->MissEffect(position);
                }
                for (IUnitController* unit : UnitsAround(*physics, position, shot.radius)) {
                    shot.Miss(*unit);
                }
            }
        });
}

template <class TCollector, class TShot>
void BallBoosterController<TCollector, TShot>::MissEffect(const glm::vec3& position) const {
    if (!Effects) {
        return;
    }
    const FXType type =
        this->AbilityType() == App::AbilityType::IceBall ? FXType::IceBallBulletGlobalImpact : FXType::FireballBulletGlobalImpact;
    if (!Effects->Has(type)) {
        return;
    }
    if (auto* fx = dynamic_cast<AttackPositionFXObject*>(Effects->Create(type, position))) {
        fx->ApplyAttackPoint({0.0f, 1.0f, 0.0f});
    }
}

// The value comes with the accelerated share already taken off once.
// AcceleratedActiveAbilityCollector must be set here, unlike in StartReloading, which accepts a
// null one.
template <class TCollector, class TShot>
float BallBoosterController<TCollector, TShot>::GetCooldownTime() {
    Abilities::IAbilityController& ability = Owned(SessionAbilitiesController, this->AbilityType());
    return AcceleratedActiveAbilityCollector->GetCooldownTime(Shot(ability).cooldown);
}

FireBallShot FireBallController::Shot(const Abilities::IAbilityController& ability) const {
    return FireBallShot::From(Collector->GetValues(ability));
}
float FireBallController::Speed() const { return BoostersConfig ? BoostersConfig->FireBallSpeed : 3.0f; }

IceBallShot IceBallController::Shot(const Abilities::IAbilityController& ability) const {
    return IceBallShot::From(Collector->GetValues(ability));
}
// Units already in a freeze step are not aimed at; when every unit is in one, the ball reports not
// ready.
std::vector<std::type_index> IceBallController::ExcludedSteps() const { return {typeid(FreezeBoosterUnitStep)}; }
float IceBallController::Speed() const { return BoostersConfig ? BoostersConfig->IceBallSpeed : 3.0f; }

ToxicBallShot ToxicBallController::Shot(const Abilities::IAbilityController& ability) const {
    return ToxicBallShot::From(Collector->GetValues(ability), BoostersConfig ? BoostersConfig->ToxicBallDamageDelay : 3.0f);
}
float ToxicBallController::Speed() const { return BoostersConfig ? BoostersConfig->ToxicBallSpeed : 3.0f; }

// The template bodies live in this file, so each ball must be instantiated here for other files to
// link against it. A new ball needs its own line.
template class BallBoosterController<Abilities::SessionFireBallCollector, FireBallShot>;
template class BallBoosterController<Abilities::SessionIceBallCollector, IceBallShot>;
template class BallBoosterController<Abilities::SessionToxicBallCollector, ToxicBallShot>;

// Blast wave.

void BlastWaveBoosterController::Construct(std::shared_ptr<Abilities::SessionBlastWaveCollector> blastWaveCollector) {
    _blastWaveCollector = std::move(blastWaveCollector);
}

float BlastWaveBoosterController::GetCooldownTime() {
    // Index 3 is the cooldown in the tuple that Use unpacks; a change to the order of the values
    // has to be made in both places.
    return AcceleratedActiveAbilityCollector->GetCooldownTime(
        std::get<3>(_blastWaveCollector->GetValues(Owned(SessionAbilitiesController, AbilityType()))));
}

void BlastWaveBoosterController::Use(App::AbilityType abilityType) {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    if (ability == nullptr || abilityType != AbilityType()) {
        return;
    }
    const auto [damage, throwDistance, waysAffected, cooldown, grade] = _blastWaveCollector->GetValues(*ability);
    const int lanes = BoardController->WayCount();
    // A width of 0 would find no look: at least one lane, at most the board.
    const int width = BoosterGeometry::BandWidth(waysAffected, lanes);
    // The band starts at the nearest unit's lane. When it is narrower than the board and no unit
    // is active, the choice of lanes throws before anything is created.
    _band = GetRandomSequentialGroup(lanes, width);
    const glm::vec3 start = GetPosition(_band);
    SetTarget(start);
    auto* view = dynamic_cast<BlastWaveEffectView*>(&BoostersObjectsFactory->Create(App::AbilityType::BlastWave, start));
    if (view == nullptr) {
        return;
    }
    // BeginShow comes before the units get their steps, since each step receives the view.
    view->BeginShow();
    _view = view;
    for (IUnitController* unit : UnitsContainersController->GetActiveControllers()) {
        if (std::find(_band.begin(), _band.end(), unit->GetWay()) != _band.end()) {
            unit->BlastWaveBoosterStep(view, damage, throwDistance, 0.0f);
        }
    }
    // Creates the _visualizingCts that Show is given below; before this call it may be empty.
    PrepareVisualize();
    // The sound callback captures the audio service itself, not the controller, so it still plays
    // if the controller is gone.
    std::shared_ptr<Core::AudioServant> audio = AudioServant;
    view->OnWaveStart = [audio] {
        if (audio) {
            audio->PlayOneShot(Core::SoundsType::BlastWaveMove, Core::MixerGroup::AbilitySounds, 0.0f, 10);
        }
    };
    auto self = Life().Weak(this);
    // The task is tied to the view's destroy token. When the show ends, _view is cleared before
    // FinishVisualize, so nothing here keeps pointing at a finished effect.
    Platform::StartTask(view->DestroyToken(), view->Show(width, DroneAttackPoint(), start, *_visualizingCts, [self] {
        if (auto* live = self.Get()) {
            live->_view = nullptr;
            live->FinishVisualize();
        }
    }));
}

// Hyper attack.

void HyperAttackBoosterController::Construct(std::shared_ptr<Abilities::SessionHyperAttackCollector> sessionHyperAttackCollector) {
    _sessionHyperAttackCollector = std::move(sessionHyperAttackCollector);
}

float HyperAttackBoosterController::GetCooldownTime() {
    return AcceleratedActiveAbilityCollector->GetCooldownTime(
        std::get<4>(_sessionHyperAttackCollector->GetValues(Owned(SessionAbilitiesController, AbilityType()))));
}

bool HyperAttackBoosterController::IsReadyToUse() {
    if (!ActiveBoosterControllerBase::IsReadyToUse()) {
        return false;
    }
    // No spot with a unit: nothing would fall, so the reload is not spent.
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(AbilityType());
    // Index 2 is the radius. The same search is repeated in Use, so a true answer means only that
    // a spot exists at this moment.
    return ability != nullptr && HasAttackPosition(std::get<2>(_sessionHyperAttackCollector->GetValues(*ability)));
}

void HyperAttackBoosterController::Use(App::AbilityType abilityType) {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    if (ability == nullptr || abilityType != AbilityType()) {
        return;
    }
    const auto [damage, explosionsCount, radius, count, cooldown, grade] = _sessionHyperAttackCollector->GetValues(*ability);
    std::vector<glm::vec3> points;
    // No rocket to send (a count of 0 or less) shows nothing: the booster would wait for a salvo
    // that never ends.
    if (!CalculateAttackPosition(radius, count, points) || points.empty()) {
        return;
    }
    PrepareVisualize();
    SetTarget(points.front());
    auto self = Life().Weak(this);
    for (const glm::vec3& point : points) {
        auto* view = dynamic_cast<HyperAttackEffectView*>(&BoostersObjectsFactory->Create(App::AbilityType::HyperAttack, point));
        if (view == nullptr) {
            continue;
        }
        if (AudioServant) {
            std::shared_ptr<Core::AudioServant> audio = AudioServant;
            Platform::Random* random = Random;
            view->OnExplosion = [audio, random] {
                // Picks 0, 1 or 2 and adds it to RocketsExplosion01, so the three explosion sounds
                // must be consecutive enum values.
                const int pick = random->Next(3);
                audio->PlayOneShot(static_cast<Core::SoundsType>(static_cast<int>(Core::SoundsType::RocketsExplosion01) + pick),
                                   Core::MixerGroup::AbilitySounds, 0.0f, 1);
            };
        }
        const float start = BoostersConfig ? BoostersConfig->HyperAttackStartDelay : 1.0f;
        const float finish = BoostersConfig ? BoostersConfig->HyperAttackFinishDelay : 1.6f;
        const float step = BoostersConfig ? BoostersConfig->HyperAttackDamageDelay : 0.25f;
        const int d = damage;
        const float r = radius;
        const int g = grade;
        Platform::StartTask(view->DestroyToken(), view->UseRocketAttack(
                                                      start, finish, explosionsCount, step, radius, *_visualizingCts,
                                                      [self, point, d, r, g] {
                                                          if (auto* live = self.Get()) {
                                                              live->OnTakeDamage(point, d, r, g);
                                                          }
                                                      },
                                                      [self] {
                                                          if (auto* live = self.Get()) {
                                                              live->FinishVisualize();
                                                          }
                                                      }));
    }
}

// Units are looked up at each call, not when the rockets were sent, so those who have walked into
// the radius are hit and those who left are spared.
void HyperAttackBoosterController::OnTakeDamage(const glm::vec3& point, int damage, float radius, int grade) {
    for (IUnitController* unit : UnitsAround(*Physics, point, radius)) {
        unit->TakeDamageUnitStep(App::DamageType::HyperAttack, damage, grade, 0.0f, false, false);
    }
}

// Freeze.

void FreezeBoosterController::Construct(std::shared_ptr<Abilities::SessionFreezeCollector> sessionFreezeCollector) {
    _sessionFreezeCollector = std::move(sessionFreezeCollector);
}

float FreezeBoosterController::GetCooldownTime() {
    return AcceleratedActiveAbilityCollector->GetCooldownTime(
        std::get<4>(_sessionFreezeCollector->GetValues(Owned(SessionAbilitiesController, AbilityType()))));
}

void FreezeBoosterController::Use(App::AbilityType abilityType) {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    if (ability == nullptr || abilityType != AbilityType()) {
        return;
    }
    const auto [damage, duration, radius, count, cooldown, grade] = _sessionFreezeCollector->GetValues(*ability);
    std::vector<glm::vec3> positions;
    if (!CalculateAttackPosition(radius, count, positions) || positions.empty()) {
        return;
    }
    PrepareVisualize();
    _vortexes.clear();
    SetTarget(positions.front());
    // Fires when the show is cancelled or the battle ends, whichever comes first.
    Platform::CancellationTokenSource linked = Platform::CancellationTokenSource::CreateLinked({_visualizingCts->Token(), BattleToken()});
    const float scale = BoosterGeometry::FreezeScale(radius, BoostersConfig ? BoostersConfig->FreezeScaleMultiplier : 1.0f);
    for (const glm::vec3& p : positions) {
        if (auto* view = dynamic_cast<FreezeBoosterView*>(&BoostersObjectsFactory->Create(App::AbilityType::Freeze, {p.x, 0.0f, p.z}))) {
            _vortexes.emplace_back(view);
        }
    }
    for (const auto& vortex : _vortexes) {
        vortex->Show(duration, scale, _visualizingCts->Token());
    }
    for (const auto& vortex : _vortexes) {
        // Every vortex runs its own strike loop, all for the same duration. The first to end calls
        // VisualizingFinished, which takes back all of them.
        Life().StartTask(StartChecking(vortex, duration, damage, grade, radius, linked.Token()));
    }
    if (AudioServant) {
        AudioServant->PlaySoundLooped(Core::SoundsType::Freeze, Core::MixerGroup::AbilitySounds, linked.Token(), 1);
    }
    std::vector<glm::vec3> steps;
    for (size_t i = 0; i < positions.size() && i < _vortexes.size(); ++i) {
        // The list is rebuilt and shuffled for each vortex, so each has its own route over the
        // board. The first point is then overwritten with the strike position, so that the route
        // begins there and not at a random spot.
        GetStepPositions(steps);
        Random->Shuffle(steps);
        if (!steps.empty()) {
            steps[0] = {positions[i].x, 0.0f, positions[i].z};
        }
        Life().StartTask(MoveAlongPoints(_vortexes[i], steps, linked.Token()));
    }
}

Platform::Task<> FreezeBoosterController::StartChecking(Platform::Ref<FreezeBoosterView> view, float duration, int damage, int grade,
                                                        float radius, Platform::CancellationToken token) {
    try {
        std::vector<UnitView*> found;
        // Strikes at once and then after every interval: a duration of 2 with an interval of 0.5
        // would give four strikes, at 0, 0.5, 1 and 1.5. A duration of 0 gives none.
        for (float remaining = duration; remaining > 0.0f; remaining -= BoosterGeometry::FreezeStrikeInterval) {
            // The view is resolved again at each pass, as it may be destroyed during the wait; the
            // loop then keeps counting time without striking.
            if (FreezeBoosterView* live = view.Get()) {
                live->OnStrike();
                GameUtils::TryGetObjectsSphere(*Physics, live->GetTransform().Position(), {0.0f, 0.0f, 1.0f}, radius, 0.0f, found);
                for (UnitView* unit : found) {
                    if (IUnitController* controller = unit->GetUnitController()) {
                        controller->FreezeBoosterUnitStep(damage, grade, BoosterGeometry::FreezeStrikeInterval);
                    }
                }
            }
            co_await GameUtils::Wait(BoosterGeometry::FreezeStrikeInterval, TimeScaleManager->DeltaTime, token);
        }
        if (AudioServant) {
            AudioServant->StopSound(Core::SoundsType::Freeze);
        }
        // The sound stops first and the vortices stay for FreezeLinger before they go back.
        co_await GameUtils::Wait(BoosterGeometry::FreezeLinger, TimeScaleManager->DeltaTime, token);
    } catch (...) {
        // Cancelled: the vortices still go back below.
    }
    // After the battle has ended nothing more is touched; otherwise a finished and a cancelled
    // show are closed in the same way.
    if (!BattleToken().IsCancellationRequested()) {
        VisualizingFinished();
    }
}

Platform::Task<> FreezeBoosterController::MoveAlongPoints(Platform::Ref<FreezeBoosterView> view, std::vector<glm::vec3> points,
                                                          Platform::CancellationToken token) {
    if (points.size() < 2 || view.Get() == nullptr) {
        co_return;
    }
    const float top = view->MovingSpeed;
    // Speeds up and brakes at twice the top speed per second. With a top speed of 4, a is 8 and
    // the braking distance is 16 / 16 = 1: the vortex reaches full speed in half a second and
    // starts to brake 1 unit before the end. A top speed of 0 skips the division.
    const float a = 2.0f * top;
    float v = 0.0f;
    const float braking = a > 0.0f ? top * top / (2.0f * a) : 0.0f;
    const float total = BoosterGeometry::PathLength(points);
    float covered = 0.0f;
    size_t segment = 0;
    // Two points in the same place give a zero direction instead of a division by zero.
    auto direction = [&](size_t i) {
        const glm::vec3 d = points[i + 1] - points[i];
        const float length = glm::length(d);
        return length > 1e-5f ? d / length : glm::vec3(0.0f);
    };
    glm::vec3 start = points[0];
    glm::vec3 dir = direction(0);
    float length = glm::distance(points[0], points[1]);
    float progress = 0.0f;
    try {
        while (segment + 1 < points.size()) {
            const float dt = TimeScaleManager->DeltaTime.Value();
            // Braking is judged by the distance left on the whole path, not on the segment, so the
            // vortex does not slow down for corners.
            if (v < top && braking < total - covered) {
                v = std::min(v + a * dt, top);
            } else if (v > 0.0f && braking >= total - covered) {
                v = std::max(v - a * dt, 0.0f);
            }
            covered += v * dt;
            progress += v * dt;
            glm::vec3 position = start + dir * progress;
            if (progress >= length) {
                ++segment;
                if (segment + 1 < points.size()) {
                    // The distance run past the corner is carried into the next segment: 2.3
                    // covered on a segment of 2 starts the next one 0.3 in.
                    progress -= length;
                    start = points[segment];
                    dir = direction(segment);
                    length = glm::distance(points[segment], points[segment + 1]);
                    position = start + dir * progress;
                } else {
                    position = points.back();
                }
            }
            FreezeBoosterView* live = view.Get();
            if (live == nullptr) {
                co_return;
            }
            live->GetTransform().SetPosition(position);
            co_await Platform::NextFrame(token);
            // FinishVisualize may have run during the wait; the vortices have then been returned
            // and must not be moved on.
            if (!_visualizing) {
                co_return;
            }
        }
        if (FreezeBoosterView* live = view.Get()) {
            live->GetTransform().SetPosition(points.back());
        }
    } catch (const Platform::OperationCanceledException&) {}
}

void FreezeBoosterController::VisualizingFinished() {
    // The list is moved out first, so a second call finds it empty and returns no vortex twice.
    std::vector<Platform::Ref<FreezeBoosterView>> vortexes = std::move(_vortexes);
    _vortexes.clear();
    for (const auto& vortex : vortexes) {
        if (FreezeBoosterView* live = vortex.Get()) {
            live->Return();
        }
    }
    if (AudioServant) {
        AudioServant->StopSound(Core::SoundsType::Freeze);
    }
    FinishVisualize();
}

// Saws.

void SawBoosterController::Construct(std::shared_ptr<Abilities::SessionSawCollector> sessionSawCollector) {
    _sessionSawCollector = std::move(sessionSawCollector);
}

float SawBoosterController::GetCooldownTime() {
    const auto [damage, sawCount, cooldown, grade] = _sessionSawCollector->GetValues(Owned(SessionAbilitiesController, AbilityType()));
    const float c = AcceleratedActiveAbilityCollector->GetCooldownTime(cooldown);
    const float spawnDelay = BoostersConfig ? BoostersConfig->SawSpawnDelay : 0.5f;
    const float moving = BoostersConfig ? BoostersConfig->MovingDuration : 4.0f;
    // Unlike for the other boosters, the time the show takes goes into the cooldown: spawn delay,
    // saw count and moving time are passed along with the reduced value. The fallbacks 0.5 and 4
    // are repeated in Run and have to stay equal to those there.
    return BoosterGeometry::SawCooldown(c, spawnDelay, sawCount, moving);
}

std::vector<glm::vec3> SawBoosterController::GenerateZigzagWaypoints(bool isReverse, float yPos) const {
    const auto [bottomRight, bottomLeft, topRight, topLeft] = BoardController->GetCorners();
    return BoosterGeometry::ZigzagWaypoints(bottomRight, bottomLeft, topLeft, DroneAttackPoint(), isReverse, yPos);
}

void SawBoosterController::Use(App::AbilityType abilityType) {
    Abilities::IAbilityController* ability = SessionAbilitiesController->TryGetAbility(abilityType);
    if (ability == nullptr || abilityType != AbilityType()) {
        return;
    }
    const auto [damage, sawCount, cooldown, grade] = _sessionSawCollector->GetValues(*ability);
    PrepareVisualize();
    Platform::CancellationTokenSource linked = Platform::CancellationTokenSource::CreateLinked({_visualizingCts->Token(), BattleToken()});
    if (AudioServant) {
        AudioServant->PlaySoundLooped(Core::SoundsType::SawIdle, Core::MixerGroup::AbilitySounds, linked.Token(), 10);
    }
    Life().StartTask(Run(damage, sawCount, grade, DronePosition(), linked));
}

Platform::Task<> SawBoosterController::Run(int damage, int sawCount, int grade, glm::vec3 start, Platform::CancellationTokenSource linked) {
    const float spawnDelay = BoostersConfig ? BoostersConfig->SawSpawnDelay : 0.5f;
    const float moving = BoostersConfig ? BoostersConfig->MovingDuration : 4.0f;
    std::vector<Platform::Task<>> runs;
    try {
        for (int i = 0; i < sawCount; ++i) {
            auto* saw = dynamic_cast<SawBoosterView*>(&BoostersObjectsFactory->Create(App::AbilityType::Saw, start));
            // Saws 0, 2 and 4 take the reversed path and the odd ones the other, so consecutive
            // saws alternate.
            const std::vector<glm::vec3> path = GenerateZigzagWaypoints(i % 2 == 0, BoosterGeometry::SawHeight);
            if (saw == nullptr) {
                continue;
            }
            runs.push_back(saw->StartMoving(path, damage, moving, grade, linked));
            // Each saw starts one spawn delay after the last, while earlier ones are already
            // moving. With three saws and a delay of 0.5 they start at 0, 0.5 and 1.
            co_await GameUtils::Wait(spawnDelay, TimeScaleManager->DeltaTime, linked.Token());
        }
        // Holds the show open until the last saw is done; the saws share one source, so a single
        // cancel reaches all of them.
        co_await Platform::WhenAll(runs, linked.Token());
    } catch (...) {
        // Cancelled: the saws went back where they stood.
    }
    // Reached after a normal end as well as a cancel or a failure, so while the battle lasts the
    // sound is stopped and the show is closed in each case.
    if (!BattleToken().IsCancellationRequested()) {
        VisualizingFinished();
    }
}

void SawBoosterController::VisualizingFinished() {
    if (AudioServant) {
        AudioServant->StopSound(Core::SoundsType::SawIdle);
    }
    FinishVisualize();
}

} // namespace Veltrane::App::Scenes::Game

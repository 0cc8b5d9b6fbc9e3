#pragma once

#include "abilities/IAbilityController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "battle/fx/FXFactory.h"
#include "core/audio/AudioServant.h"
#include "gamedata/configs/BoostersConfig.h"
#include "hero/boosters/ActiveBoosterControllerBase.h"
#include "hero/boosters/BlastWaveEffectView.h"
#include "hero/boosters/BoosterViews.h"
#include "hero/boosters/balls/BallShots.h"
#include "hero/bullets/BulletsFactory.h"

#include <typeindex>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace Veltrane::Core {
class AudioServant;
}
namespace Veltrane::App {
class BoostersConfig;
}
namespace Veltrane::App::Abilities {
class SessionBlastWaveCollector;
class SessionFireBallCollector;
class SessionFreezeCollector;
class SessionHyperAttackCollector;
class SessionIceBallCollector;
class SessionSawCollector;
class SessionToxicBallCollector;
} // namespace Veltrane::App::Abilities

namespace Veltrane::App::Scenes::Game {

class BulletsFactory;
class FXFactory;
class FreezeBoosterView;
class BlastWaveEffectView;

// What every booster with a show keeps: the show's completion and the sounds.
class ShowingBoosterController : public ActiveBoosterControllerBase {
public:
    MG_TYPE_NAME(ShowingBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ActiveBoosterControllerBase;

    void Construct(std::shared_ptr<App::BoostersConfig> boostersConfig, std::optional<std::shared_ptr<Core::AudioServant>> audioServant);
    const std::optional<Platform::TaskCompletionSource<>>& Visualizing() const final { return _visualizing; }

protected:
    // A fresh completion (unless one is pending) and a fresh cancellation for a show.
    void PrepareVisualize();
    void FinishVisualize();

    std::shared_ptr<App::BoostersConfig> BoostersConfig;
    std::shared_ptr<Core::AudioServant> AudioServant;
    std::optional<Platform::TaskCompletionSource<>> _visualizing;
};

// A homing ball from the drone at one unit; the shot's values are taken at launch.
template <class TCollector, class TShot>
class BallBoosterController : public ShowingBoosterController {
public:
    using InjectBase = ShowingBoosterController;

    void Construct(std::shared_ptr<TCollector> collector, std::shared_ptr<BulletsFactory> bulletsFactory,
                   std::optional<std::shared_ptr<FXFactory>> fxFactory);
    void Use(App::AbilityType abilityType) override;
    float GetCooldownTime() override;
    bool IsReadyToUse() override;

protected:
    virtual TShot Shot(const Abilities::IAbilityController& ability) const = 0;
    virtual std::vector<std::type_index> ExcludedSteps() const { return {}; }
    virtual float Speed() const = 0;
    virtual void MissEffect(const glm::vec3& position) const;

    std::shared_ptr<TCollector> Collector;
    std::shared_ptr<BulletsFactory> Bullets;
    std::shared_ptr<FXFactory> Effects;
};

class FireBallController final : public BallBoosterController<Abilities::SessionFireBallCollector, FireBallShot> {
public:
    MG_TYPE_NAME(FireBallController, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBoosterController<Abilities::SessionFireBallCollector, FireBallShot>;
    App::AbilityType AbilityType() const override { return App::AbilityType::FireBall; }

protected:
    FireBallShot Shot(const Abilities::IAbilityController& ability) const override;
    float Speed() const override;
};

// Never at a unit the freeze holds, while another is there: with none, it is not ready.
class IceBallController final : public BallBoosterController<Abilities::SessionIceBallCollector, IceBallShot> {
public:
    MG_TYPE_NAME(IceBallController, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBoosterController<Abilities::SessionIceBallCollector, IceBallShot>;
    App::AbilityType AbilityType() const override { return App::AbilityType::IceBall; }

protected:
    IceBallShot Shot(const Abilities::IAbilityController& ability) const override;
    std::vector<std::type_index> ExcludedSteps() const override;
    float Speed() const override;
};

class ToxicBallController final : public BallBoosterController<Abilities::SessionToxicBallCollector, ToxicBallShot> {
public:
    MG_TYPE_NAME(ToxicBallController, "Veltrane.App.Scenes.Game");
    using InjectBase = BallBoosterController<Abilities::SessionToxicBallCollector, ToxicBallShot>;
    App::AbilityType AbilityType() const override { return App::AbilityType::ToxicBall; }

protected:
    ToxicBallShot Shot(const Abilities::IAbilityController& ability) const override;
    float Speed() const override;
};

// A wave over a band of lanes from the nearest unit's lane, throwing back every unit of them.
class BlastWaveBoosterController final : public ShowingBoosterController {
public:
    MG_TYPE_NAME(BlastWaveBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ShowingBoosterController;

    void Construct(std::shared_ptr<Abilities::SessionBlastWaveCollector> blastWaveCollector);
    App::AbilityType AbilityType() const override { return App::AbilityType::BlastWave; }
    void Use(App::AbilityType abilityType) override;
    float GetCooldownTime() override;
    // The band of the last use.
    const std::vector<int>& LastBand() const noexcept { return _band; }
    // The view of the running show; none between shows.
    BlastWaveEffectView* View() const { return _view.Get(); }

private:
    std::shared_ptr<Abilities::SessionBlastWaveCollector> _blastWaveCollector;
    std::vector<int> _band;
    Platform::Ref<BlastWaveEffectView> _view;
};

// Rocket salvos on the crowded spots; not ready while no spot has a unit.
class HyperAttackBoosterController final : public ShowingBoosterController {
public:
    MG_TYPE_NAME(HyperAttackBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ShowingBoosterController;

    void Construct(std::shared_ptr<Abilities::SessionHyperAttackCollector> sessionHyperAttackCollector);
    App::AbilityType AbilityType() const override { return App::AbilityType::HyperAttack; }
    void Use(App::AbilityType abilityType) override;
    float GetCooldownTime() override;
    bool IsReadyToUse() override;

private:
    void OnTakeDamage(const glm::vec3& point, int damage, float radius, int grade);
    std::shared_ptr<Abilities::SessionHyperAttackCollector> _sessionHyperAttackCollector;
};

// Ice vortices on the crowded spots, drifting over the lanes and freezing every half second.
class FreezeBoosterController final : public ShowingBoosterController {
public:
    MG_TYPE_NAME(FreezeBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ShowingBoosterController;

    void Construct(std::shared_ptr<Abilities::SessionFreezeCollector> sessionFreezeCollector);
    App::AbilityType AbilityType() const override { return App::AbilityType::Freeze; }
    void Use(App::AbilityType abilityType) override;
    float GetCooldownTime() override;
    const std::vector<Platform::Ref<FreezeBoosterView>>& Vortexes() const noexcept { return _vortexes; }

private:
    Platform::Task<> StartChecking(Platform::Ref<FreezeBoosterView> view, float duration, int damage, int grade, float radius,
                                   Platform::CancellationToken token);
    Platform::Task<> MoveAlongPoints(Platform::Ref<FreezeBoosterView> view, std::vector<glm::vec3> points,
                                     Platform::CancellationToken token);
    void VisualizingFinished();

    std::shared_ptr<Abilities::SessionFreezeCollector> _sessionFreezeCollector;
    std::vector<Platform::Ref<FreezeBoosterView>> _vortexes;
};

// Saws one after another over the whole board's zigzag and back.
class SawBoosterController final : public ShowingBoosterController {
public:
    MG_TYPE_NAME(SawBoosterController, "Veltrane.App.Scenes.Game");
    using InjectBase = ShowingBoosterController;

    void Construct(std::shared_ptr<Abilities::SessionSawCollector> sessionSawCollector);
    App::AbilityType AbilityType() const override { return App::AbilityType::Saw; }
    void Use(App::AbilityType abilityType) override;
    // Never shorter than the show: the last saw is back before the next use.
    float GetCooldownTime() override;
    std::vector<glm::vec3> GenerateZigzagWaypoints(bool isReverse, float yPos) const;

private:
    Platform::Task<> Run(int damage, int sawCount, int grade, glm::vec3 start, Platform::CancellationTokenSource linked);
    void VisualizingFinished();

    std::shared_ptr<Abilities::SessionSawCollector> _sessionSawCollector;
};

} // namespace Veltrane::App::Scenes::Game

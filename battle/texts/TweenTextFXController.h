#pragma once

#include "battle/texts/TweenTextFXFactory.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>

namespace Veltrane::App::Scenes::Game {

// Decides which floating texts a hit or a kill shows: the damage number of every hit, and
// "Combo" when kills follow each other closely (the second kill of a streak always, then at most
// one a second). The streak ends 2 s of battle time after the last kill, or when the wall is hit.
class TweenTextFXController final {
public:
    MG_TYPE_NAME(TweenTextFXController, "Veltrane.App.Scenes.Game");

public:
    static constexpr const char* DamageFormat = "-{0}";
    static constexpr const char* StreakText = "Combo";

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, std::shared_ptr<TweenTextFXFactory> factory);

    void OnUnitTakeDamage(const glm::vec3& position, bool isCritical, int damage);
    void OnUnitDie(const glm::vec3& position);
    // The wall was hit.
    void ClearProgress();

    int KillsCount() const noexcept { return _killsCount; }
    // Streak words shown so far.
    int StreaksShown() const noexcept { return _streaksShown; }

private:
    void ShowDamageEffect(const glm::vec3& position, bool isCritical, int damage);
    void ShowStreakEffect(const glm::vec3& position);
    Platform::Task<> TryResetKills(Platform::CancellationToken token);
    Platform::Task<> AwaitNextStreakEffect();

    float _resetDelay = 2.0f;
    float _nextStreakDelay = 1.0f;
    std::shared_ptr<TweenTextFXFactory> _factory;
    int _killsCount = 0;
    int _streaksShown = 0;
    bool _nextStreakEffect = true;
    Platform::CancellationTokenSource _cancellationTokenSource;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Ref<TweenTextObject> _streakText;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

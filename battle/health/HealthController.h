#pragma once

#include "battle/texts/TweenTextFXController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <utility>

namespace Platform {
class Slider;
class Text;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class IPlayerHealthCollector;
class IPlayerRepairCollector;
class SessionManager;
class TimeScaleManager;

enum class HealthUpdateType : int32_t { Initialize = 0, ReviveLives = 1, Healing = 2 };

// The wall's health as a number and a bar.
class HealthPanel : public Platform::Component {
public:
    MG_TYPE_NAME(HealthPanel, "Veltrane.App.Scenes.Game");

    void UpdateProgress(float currentLives, float maxLives);

    Platform::Ref<Platform::Text> _livesText;
    Platform::Ref<Platform::Slider> _progressSlider;
};

// The wall's one health value: struck by units, failing the level once at zero, regenerating a
// while after the last strike, following its maximum, refilled in part by a revive.
class HealthController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(HealthController, "Veltrane.App.Scenes.Game");
    static constexpr float HealInterval = 0.1f;

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::CancellationToken cancellationToken,
                   std::optional<Platform::Ref<HealthPanel>> healthPanel, std::shared_ptr<SessionManager> sessionManager,
                   std::shared_ptr<IPlayerHealthCollector> sessionPlayerHealthCollector,
                   std::shared_ptr<IPlayerRepairCollector> sessionPlayerRepairCollector,
                   std::optional<std::shared_ptr<TweenTextFXController>> tweenTextFXController = std::nullopt);

    // A saved health is outside input: absent or 0 and below is a full wall, more than the
    // maximum is the maximum.
    void Initialize(std::optional<float> initialHealth);
    void AddHealth(HealthUpdateType healthUpdateType, float count, bool isExtra = false);
    // A strike, after reflection. A wall already at 0 ignores it: the level fails once.
    void RemoveLives(int count);

    float MaxLiveValue() const;
    bool IsHealing() const noexcept { return _isHealing; }

    Platform::ReactiveProperty<float> Health{0.0f};
    // Each initialisation and addition, with the new health.
    const Platform::Subject<std::pair<HealthUpdateType, float>>& LivesUpdated() const noexcept { return _livesUpdated; }

    void Dispose() override;

private:
    void OnMaxChanged();
    void Show(float value);
    void StartHealTimer();
    Platform::Task<> HealTimer(Platform::CancellationToken token);
    Platform::Task<> Heal(Platform::CancellationToken token);

    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::CancellationToken _sceneToken;
    Platform::Ref<HealthPanel> _healthPanel;
    std::shared_ptr<SessionManager> _sessionManager;
    std::shared_ptr<IPlayerHealthCollector> _healthCollector;
    std::shared_ptr<IPlayerRepairCollector> _repairCollector;
    std::shared_ptr<TweenTextFXController> _tweenTextFXController;
    float _cachedMaxHealth = 0.0f;
    std::optional<Platform::CancellationTokenSource> _healCancellationTokenSource;
    bool _isHealing = false;
    Platform::Subject<std::pair<HealthUpdateType, float>> _livesUpdated;
    Platform::Disposable _maxSubscription;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/window/AbilityInGameUpgradingWindowResult.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Lifecycle.h"
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace Veltrane::App::Scenes {
class AnalyticsController;
}
namespace Veltrane::App::Scenes::Game {
class GameSceneWindowsController;
class TimeScaleManager;
} // namespace Veltrane::App::Scenes::Game

namespace Veltrane::App::Abilities {

class SessionAbilitiesController;

// Where the player picks one card: the choice window over the dimming background.
class IAbilitiesChoice {
public:
    MG_TYPE_NAME(IAbilitiesChoice, "Veltrane.App.Abilities");
    virtual ~IAbilitiesChoice() = default;
    virtual void ShowBackground() = 0;
    virtual void HideBackground() = 0;
    // One window: its result once the player picked a card or asked for a refresh.
    virtual Platform::Task<AbilityInGameUpgradingWindowResult> Choose(
        std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows,
        std::vector<SessionAbilitiesUpgradingData> offers, int32_t refreshCount) = 0;
};

// The battle's level-ups: one queue that a single running loop drains, so two windows never stand
// together and no card is applied twice. The loop holds the battle clock paused while it runs.
class AbilitiesUpgradingLoop final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(AbilitiesUpgradingLoop, "Veltrane.App.Abilities");
    static constexpr const char* WindowName = "AbilitiesUpgradingWindow";

    void Construct(std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager,
                   std::shared_ptr<Scenes::Game::GameSceneWindowsController> windowsController,
                   std::shared_ptr<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController,
                   std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                   std::shared_ptr<IAbilitiesChoice> choice,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController);

    // Adds levels to choose for; starts the loop unless it runs.
    void ShowAbilitiesUpgradingWindow(int32_t addedStages);

    // Levels gained and not chosen yet.
    int32_t Pending() const noexcept { return _pending; }
    bool IsRunning() const noexcept { return _running; }
    // Ends at once when no loop runs.
    Platform::Task<> WaitIdle();

    void Dispose() override;

private:
    Platform::Task<> Drain();
    Platform::Task<> DrainSteps();

    std::shared_ptr<Scenes::Game::TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Scenes::Game::GameSceneWindowsController> _windowsController;
    std::shared_ptr<SessionAbilitiesUpgradingController> _upgrading;
    std::shared_ptr<SessionAbilitiesController> _abilities;
    std::shared_ptr<IAbilitiesChoice> _choice;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    int32_t _pending = 0;
    bool _running = false;
    std::optional<Platform::TaskCompletionSource<>> _idle;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Abilities

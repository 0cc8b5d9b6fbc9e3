#pragma once

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/window/AbilityInGameUpgradingWindowResult.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App {
class LevelProgressData;
}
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
    virtual Platform::Task<AbilityInGameUpgradingWindowResult>
    Choose(std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows, std::vector<SessionAbilitiesUpgradingData> offers,
           int32_t refreshCount) = 0;
};

// The battle's level-ups. Each level-up is a sequence of its own (one choice per level it gained,
// its own pause of the battle clock, its own "session_upgrade_screen_open" and refresh count); a
// level-up that comes while another is open waits behind it, paused from the start, so two windows
// never stand together and no card is applied twice.
class AbilitiesUpgradingLoop final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(AbilitiesUpgradingLoop, "Veltrane.App.Abilities");
    static constexpr const char* WindowName = "AbilitiesUpgradingWindow";

    void Construct(std::shared_ptr<Scenes::Game::TimeScaleManager> timeScaleManager,
                   std::shared_ptr<Scenes::Game::GameSceneWindowsController> windowsController,
                   std::shared_ptr<SessionAbilitiesUpgradingController> sessionAbilitiesUpgradingController,
                   std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController, std::shared_ptr<IAbilitiesChoice> choice,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController,
                   std::optional<std::shared_ptr<LevelProgressData>> levelProgressData = std::nullopt);

    // A level-up of `addedStages` levels: its sequence pauses the battle at once and runs once
    // those before it are done.
    void ShowAbilitiesUpgradingWindow(int32_t addedStages);

    // Levels gained and not chosen yet.
    int32_t Pending() const noexcept;
    // Sequences begun or waiting.
    size_t Sequences() const noexcept { return _sequences.size(); }
    // After the cards on screen changed and after a card was taken (the offered cards are in the
    // level's progress then): the battle saves its progress, so a restart shows the same cards
    // and keeps a card taken.
    Platform::Observable<Platform::Unit> ProgressChanged() const { return _progressChanged.AsObservable(); }
    bool IsRunning() const noexcept { return _running; }
    // Ends at once when no loop runs.
    Platform::Task<> WaitIdle();

    void Dispose() override;

private:
    struct Sequence {
        int32_t stages = 0;
        Scenes::Game::PauseHandle pause;
    };
    Platform::Task<> Drain();
    Platform::Task<> RunSequence(Sequence& sequence);
    // The cards a killed game left on screen, when they still fit the abilities owned.
    bool TakeSavedOffers(std::vector<SessionAbilitiesUpgradingData>& offers);
    void NoteOffers(const std::vector<SessionAbilitiesUpgradingData>& offers);

    std::shared_ptr<Scenes::Game::TimeScaleManager> _timeScaleManager;
    std::shared_ptr<Scenes::Game::GameSceneWindowsController> _windowsController;
    std::shared_ptr<SessionAbilitiesUpgradingController> _upgrading;
    std::shared_ptr<SessionAbilitiesController> _abilities;
    std::shared_ptr<IAbilitiesChoice> _choice;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::deque<Sequence> _sequences;
    Platform::Subject<Platform::Unit> _progressChanged;
    bool _running = false;
    std::optional<Platform::TaskCompletionSource<>> _idle;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Abilities

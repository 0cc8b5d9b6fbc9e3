/*
 * Shows how far the battle has come, with a scene component that draws the numbers and a
 * controller that feeds it. The controller takes the stage sizes from the sublevels controller,
 * sets up the panel at each stage start and forwards removed units through AddUnit. Initialize
 * must run before units are counted, because it sets the panel's targets.
 */
#pragma once

#include "battle/session/SubLevelsController.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class Slider;
class Text;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// The running stage ("Wave {0}/{1}"), its kills against its target and a slider of its progress.
class StagesProgressPanel : public Platform::Component {
public:
    MG_TYPE_NAME(StagesProgressPanel, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::Slider> _progressSlider;
    Platform::Ref<Platform::Text> _waveStageText;
    Platform::Ref<Platform::Text> _currentWaveProgressText;
    Platform::Ref<Platform::Text> _targetWaveProgressText;

    // Kills and target are running totals over the stages played, and currentStage counts from 1.
    void InitializeTargetsPanel(int32_t currentKills, int32_t targetKills, int32_t currentStage, int32_t maxStage);
    // Takes the number of new kills, not a total.
    void UpdateProgress(int32_t count);
    void SetCurrentWaveNumberText(int32_t current, int32_t max);

    // 0 at the stage's start and 1 at its target; it is not clamped. A stage of no units gives 1
    // at its first update.
    float Progress() const noexcept { return _progress; }
    const std::string& WaveText() const noexcept { return _waveText; }
    int32_t CurrentKills() const noexcept { return _currentKillsProgress; }
    int32_t TargetKills() const noexcept { return _targetKills; }

private:
    // Subtracted from both kills and target, so the slider starts afresh with each stage.
    int32_t _stageInitKills = 0;
    int32_t _currentKillsProgress = 0;
    int32_t _targetKills = 0;
    int32_t _maxStage = 0;
    float _progress = 0.0f;
    std::string _waveText;
};

// Counts the kills of the stages played since the battle was entered against their targets.
class StagesProgressController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(StagesProgressController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    void Construct(std::shared_ptr<SubLevelsController> subLevelsController,
                   std::optional<Platform::Ref<StagesProgressPanel>> stagesProgressPanel);

    // After the first stage is prepared; `subLevelStarted` tells of the later stage starts.
    void Initialize(Platform::Observable<Platform::Unit> subLevelStarted);
    // May be called again from within a panel update; the nested count waits its turn.
    void AddUnit(int32_t count);

    void Dispose() override { _life.End(); }

private:
    void OnSubLevelStarted();
    int32_t StageTotal(int32_t index) const;

    std::shared_ptr<SubLevelsController> _subLevelsController;
    // Empty when the scene has no panel; counting goes on without it.
    Platform::Ref<StagesProgressPanel> _panel;
    // Planned units by stage index from 0, rebuilt by Initialize.
    std::map<int32_t, int32_t> _enemiesPerStage;
    // Kills at the start of the shown stage, not raised by each single kill; _nextKills is the
    // total at its end.
    int32_t _currentKills = 0;
    int32_t _nextKills = 0;
    // Tells a real stage change from a repeated signal, and names the stage whose total is added
    // on leaving it.
    int32_t _shownStage = 0;
    std::deque<int32_t> _updateProgressQueue;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Turns removed units into the panel's texts and slider. The controller sums the units of each
 * stage up front, carries the kill totals over from stage to stage and passes each count to the
 * panel through a queue. The panel and its widgets may be missing: each is looked up at use and
 * skipped when null, while the numbers are still kept.
 */
#include "battle/stages/StagesProgressController.h"

#include "platform/base/Format.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Veltrane::App::Scenes::Game {

void StagesProgressPanel::InitializeTargetsPanel(int32_t currentKills, int32_t targetKills, int32_t currentStage, int32_t maxStage) {
    // The kills at the stage's start become the zero point of the slider, while the texts go on
    // showing running totals.
    _stageInitKills = _currentKillsProgress = currentKills;
    _targetKills = targetKills;
    _maxStage = maxStage;
    _progress = 0.0f;
    if (Platform::Slider* slider = _progressSlider.Get()) {
        slider->SetValue(0.0f);
    }
    if (Platform::Text* text = _currentWaveProgressText.Get()) {
        text->SetText(std::to_string(currentKills));
    }
    if (Platform::Text* text = _targetWaveProgressText.Get()) {
        text->SetText(std::to_string(targetKills));
    }
    SetCurrentWaveNumberText(currentStage, _maxStage);
}

// For a stage that starts at 10 kills with a target of 25, the span is 15; one more kill after 14
// gives (1 + 14 - 10) / 15, a third of the slider.
void StagesProgressPanel::UpdateProgress(int32_t count) {
    const int32_t span = _targetKills - _stageInitKills;
    // A stage of no units is done as soon as it starts.
    _progress = span > 0 ? static_cast<float>(count + _currentKillsProgress - _stageInitKills) / static_cast<float>(span) : 1.0f;
    if (Platform::Slider* slider = _progressSlider.Get()) {
        slider->SetValue(_progress);
    }
    // Added after the fraction, which already includes count; adding it earlier would count these
    // kills twice.
    _currentKillsProgress += count;
    if (Platform::Text* text = _currentWaveProgressText.Get()) {
        text->SetText(std::to_string(_currentKillsProgress));
    }
}

void StagesProgressPanel::SetCurrentWaveNumberText(int32_t current, int32_t max) {
    _waveText = Platform::Format("Wave {0}/{1}", current, max);
    if (Platform::Text* text = _waveStageText.Get()) {
        text->SetText(_waveText);
    }
}

void StagesProgressController::Construct(std::shared_ptr<SubLevelsController> subLevelsController,
                                         std::optional<Platform::Ref<StagesProgressPanel>> stagesProgressPanel) {
    _subLevelsController = std::move(subLevelsController);
    _panel = stagesProgressPanel ? std::move(*stagesProgressPanel) : Platform::Ref<StagesProgressPanel>();
}

// An index without an entry counts as a stage of no units.
int32_t StagesProgressController::StageTotal(int32_t index) const {
    auto it = _enemiesPerStage.find(index);
    return it != _enemiesPerStage.end() ? it->second : 0;
}

void StagesProgressController::Initialize(Platform::Observable<Platform::Unit> subLevelStarted) {
    _enemiesPerStage.clear();
    const auto& group = _subLevelsController->LevelsGroup();
    for (size_t i = 0; i < group.size(); ++i) {
        int32_t total = 0;
        for (const auto& entry : group[i].UnitSettings) {
            total += entry->Count;
        }
        _enemiesPerStage[static_cast<int32_t>(i)] = total;
    }
    const int32_t running = _subLevelsController->CurrentLevelIndex();
    _shownStage = running;
    // Kills count from this entry, even when resuming: with stages of 10, 15 and 20 units and a
    // start at index 1, the panel shows 0 of 15 and wave 2/3.
    _currentKills = 0;
    _nextKills = StageTotal(running);
    if (StagesProgressPanel* panel = _panel.Get()) {
        panel->InitializeTargetsPanel(0, _nextKills, running + 1, _subLevelsController->LevelsCount());
    }
    // Each call adds a subscription, so this method is meant to run once per battle.
    subLevelStarted.Subscribe(_life, [this](Platform::Unit) { OnSubLevelStarted(); });
}

void StagesProgressController::OnSubLevelStarted() {
    const int32_t running = _subLevelsController->CurrentLevelIndex();
    // A signal for the stage already shown is ignored, otherwise its total would be added twice.
    if (running >= _subLevelsController->LevelsCount() || running == _shownStage) {
        return;
    }
    // Adds the planned total of the stage left behind. Going from a stage of 10 to one of 15 moves
    // the panel from 0 of 10 to 10 of 25.
    _currentKills += StageTotal(_shownStage);
    _nextKills += StageTotal(running);
    _shownStage = running;
    if (StagesProgressPanel* panel = _panel.Get()) {
        panel->InitializeTargetsPanel(_currentKills, _nextKills, running + 1, _subLevelsController->LevelsCount());
    }
}

void StagesProgressController::AddUnit(int32_t count) {
    // The count stays in the queue while the panel handles it, so a nested call finds two entries
    // and returns, and the outer loop shows its count next, in order.
    _updateProgressQueue.push_back(count);
    if (_updateProgressQueue.size() > 1) {
        return;
    }
    while (!_updateProgressQueue.empty()) {
        if (StagesProgressPanel* panel = _panel.Get()) {
            panel->UpdateProgress(_updateProgressQueue.front());
        }
        _updateProgressQueue.pop_front();
    }
}

} // namespace Veltrane::App::Scenes::Game

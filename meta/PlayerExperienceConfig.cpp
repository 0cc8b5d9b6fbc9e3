/*
 * Turns a table of cumulative experience values into player levels, and tells what a balance
 * stands for and what a won level pays. OnLoaded checks the records and derives a range for each
 * stage, which the range getters and GetStageByValue need. StateForBalance builds on
 * GetStageByValue, while GetCompletionXp combines GetDeltaXp with GetTargetStages.
 */
#include "meta/PlayerExperienceConfig.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrane::App {

void PlayerExperienceConfig::OnLoaded() {
    // A second call keeps the ranges already built, even if ExperienceStages has changed since.
    if (_experienceStages) {
        return;
    }
    // The whole table is checked before _experienceStages is filled, so a throw leaves it unset.
    for (size_t i = 0; i < ExperienceStages.size(); ++i) {
        const PlayerExperienceStage& stage = ExperienceStages[i];
        if (stage.StageNumber != static_cast<int32_t>(i)) {
            throw Platform::ArgumentException(Platform::Format("PlayerExperienceConfig: stage {0} is numbered {1}", i, stage.StageNumber));
        }
        if (stage.Value < 0 || (i > 0 && stage.Value <= ExperienceStages[i - 1].Value)) {
            throw Platform::ArgumentException(
                Platform::Format("PlayerExperienceConfig: stage {0} ends at {1}, not above the stage before", i, stage.Value));
        }
    }
    auto& stages = _experienceStages.emplace();
    for (size_t i = 0; i < ExperienceStages.size(); ++i) {
        // Values of 100, 250 and 450 give the ranges 0 to 100, 101 to 250 and 251 to 450, without
        // gap or overlap.
        const int64_t min = i == 0 ? 0 : stages[static_cast<int32_t>(i - 1)].second + 1;
        stages[static_cast<int32_t>(i)] = {min, ExperienceStages[i].Value};
    }
}

std::optional<int64_t> PlayerExperienceConfig::GetMinExpCount(int32_t stageNumber) const {
    if (_experienceStages) {
        if (auto it = _experienceStages->find(stageNumber); it != _experienceStages->end()) {
            return it->second.first;
        }
    }
    Platform::Log::Error(Platform::Format("Can't find {0} stage in PlayerExperienceConfig", stageNumber));
    return std::nullopt;
}

std::optional<int64_t> PlayerExperienceConfig::GetMaxExpCount(int32_t stageNumber) const {
    if (_experienceStages) {
        if (auto it = _experienceStages->find(stageNumber); it != _experienceStages->end()) {
            return it->second.second;
        }
    }
    Platform::Log::Error(Platform::Format("Can't find {0} stage in PlayerExperienceConfig", stageNumber));
    return std::nullopt;
}

int64_t PlayerExperienceConfig::GetDeltaXp(int32_t level) const {
    if (level < 0 || static_cast<size_t>(level) + 1 >= ExperienceStages.size()) {
        return 0;
    }
    return ExperienceStages[static_cast<size_t>(level) + 1].Value - ExperienceStages[static_cast<size_t>(level)].Value;
}

int32_t PlayerExperienceConfig::GetTargetStages(int32_t level) const {
    // Walks from the back, so with brackets starting at 0, 5 and 10, level 7 gets the one from 5.
    // This relies on the list being sorted by StartLevel.
    for (auto it = stageBrackets.rbegin(); it != stageBrackets.rend(); ++it) {
        if (it->StartLevel <= level) {
            return it->TargetStages;
        }
    }
    return 1;
}

std::optional<int32_t> PlayerExperienceConfig::GetStageByValue(int64_t value) const {
    if (!_experienceStages || value < 0) {
        return std::nullopt;
    }
    // The ranges follow one another, so the first stage whose top is not below the value holds it.
    const auto found = std::lower_bound(ExperienceStages.begin(), ExperienceStages.end(), value,
                                        [](const PlayerExperienceStage& stage, int64_t v) { return stage.Value < v; });
    if (found == ExperienceStages.end()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(found - ExperienceStages.begin());
}

ExperienceState PlayerExperienceConfig::StateForBalance(int64_t balance) const {
    if (ExperienceStages.empty()) {
        return {};
    }
    // With tops of 100, 250 and 450, a balance of 99 gives stage 0 at 99, 100 gives stage 1 at
    // 101, and 450 or more gives stage 2 at 450.
    const PlayerExperienceStage& last = ExperienceStages.back();
    if (balance >= last.Value) {
        return {static_cast<int32_t>(ExperienceStages.size() - 1), last.Value};
    }
    // A negative balance counts as 0. Stage 0 is the fallback when OnLoaded has not built the
    // ranges.
    const int32_t stage = GetStageByValue(std::max<int64_t>(balance, 0)).value_or(0);
    const int64_t exp = std::max<int64_t>(balance, 0);
    if (exp == ExperienceStages[static_cast<size_t>(stage)].Value) {
        // On the top of a stage that is not the last: the next one, from its minimum.
        return {stage + 1, exp + 1};
    }
    return {stage, exp};
}

int64_t PlayerExperienceConfig::GetCompletionXp(int32_t stage) const {
    const double delta = static_cast<double>(GetDeltaXp(stage));
    int32_t targetStages = GetTargetStages(stage);
    if (targetStages < 1) {
        // An authored bracket of 0 levels would divide by zero.
        Platform::Log::Error("PlayerExperienceConfig: TargetStages below 1 at level " + std::to_string(stage));
        targetStages = 1;
    }
    // A span of 130 over 4 levels is 32.5, or 6.5 fives, which rounds to 6 and pays 30. A span of
    // 150 is 7.5 fives, which rounds to 8 and pays 40.
    const double fifths = std::nearbyint(delta / targetStages / 5.0); // the default rounding is to even
    return static_cast<int64_t>(fifths) * 5;
}

} // namespace Veltrane::App

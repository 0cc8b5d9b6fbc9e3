#include "meta/PlayerExperienceConfig.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

void PlayerExperienceConfig::OnLoaded() {
    if (_experienceStages) {
        return;
    }
    auto& stages = _experienceStages.emplace();
    for (size_t i = 0; i < ExperienceStages.size(); ++i) {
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
    for (auto it = stageBrackets.rbegin(); it != stageBrackets.rend(); ++it) {
        if (it->StartLevel <= level) {
            return it->TargetStages;
        }
    }
    return 1;
}

} // namespace Veltrane::App

#include "meta/PlayerExperienceServant.h"

#include "platform/base/Log.h"

#include <cmath>

namespace Veltrane::App {

void PlayerExperienceServant::Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig,
                                        std::shared_ptr<PlayerData> playerData) {
    _playerExperienceConfig = std::move(playerExperienceConfig);
    _playerData = std::move(playerData);
}

int64_t PlayerExperienceServant::GetCompletionXp() const {
    const int32_t stage = _playerData->PlayerExperienceState.Value().StageNumber;
    const double delta = static_cast<double>(_playerExperienceConfig->GetDeltaXp(stage));
    int32_t targetStages = _playerExperienceConfig->GetTargetStages(stage);
    if (targetStages < 1) {
        // An authored bracket of 0 levels would divide by zero.
        Platform::Log::Error("PlayerExperienceConfig: TargetStages below 1 at level " + std::to_string(stage));
        targetStages = 1;
    }
    const double fifths = std::nearbyint(delta / targetStages / 5.0); // the default rounding is to even
    return static_cast<int64_t>(fifths) * 5;
}

} // namespace Veltrane::App

#pragma once

#include "core/startup/Servant.h"
#include "gamedata/PlayerData.h"
#include "meta/PlayerExperienceConfig.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App {

// The player's permanent level, kept in PlayerData.
class PlayerExperienceServant final : public Core::Servant {
public:
    MG_SERVANT(PlayerExperienceServant, "Veltrane.App");

    void Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig, std::shared_ptr<PlayerData> playerData);

    // The player experience a won level gives at the current level: the level's experience span
    // shared over the levels it takes, rounded to a multiple of 5 (halves to even); 0 at the top.
    int64_t GetCompletionXp() const;

private:
    std::shared_ptr<PlayerExperienceConfig> _playerExperienceConfig;
    std::shared_ptr<PlayerData> _playerData;
};

} // namespace Veltrane::App

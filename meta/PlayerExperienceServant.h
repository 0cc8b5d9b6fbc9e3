#pragma once

#include "core/startup/Servant.h"
#include "economy/CurrencyServant.h"
#include "gamedata/PlayerData.h"
#include "meta/PlayerExperienceConfig.h"
#include "platform/base/Decimal.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App {

// The player's permanent level, kept in PlayerData. The wallet's "player_experience" balance is
// its one truth: every change of that balance (credits, a set, an old save) is turned into the
// level it stands for and saved before the wallet's call returns, and a start recomputes it, so a
// game killed between the two files comes back with the level its wallet holds.
class PlayerExperienceServant final : public Core::Servant {
public:
    MG_SERVANT(PlayerExperienceServant, "Veltrane.App");
    using DependsOn = Platform::TypeList<CurrencyServant>;

    void Construct(std::shared_ptr<PlayerExperienceConfig> playerExperienceConfig, std::shared_ptr<PlayerData> playerData,
                   std::optional<std::shared_ptr<CurrencyServant>> currencyServant = std::nullopt,
                   std::optional<std::shared_ptr<CurrenciesData>> currenciesData = std::nullopt);

    // The player experience a won level gives at the current level: the level's experience span
    // shared over the levels it takes, rounded to a multiple of 5 (halves to even); 0 at the top.
    int64_t GetCompletionXp() const;

    // Credits `value` to the wallet; true when that saved a new level state. Nothing below 1 is
    // credited (experience is never taken away), and at the top a credit changes nothing.
    bool TryAddPlayerExperience(int32_t value);
    void AddPlayerExperience(int32_t value) { TryAddPlayerExperience(value); }
    // The debug level buttons: the balance becomes the next (or the previous) stage's minimum; on
    // the last stage the next is its top.
    void ForceAddPlayerExperienceStage();
    void ForceRemovePlayerExperienceStage();

    // Writes the state and saves PlayerData.
    void Save(ExperienceState finalState);

protected:
    Platform::Task<> InitializeAsync() override;

private:
    // Follows a balance: saves its state when it differs from the saved one.
    bool Recompute(Platform::Decimal balance);
    void SetBalance(int64_t balance);

    std::shared_ptr<PlayerExperienceConfig> _playerExperienceConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<CurrenciesData> _currenciesData;
    bool _savedByLastChange = false;
};

} // namespace Veltrane::App

/*
 * Decides what a battle pays before it is fought. Initialize turns the stages' unit lists into
 * counts per reward class, rolls them against the reward table with the stored seed, and keeps the
 * win and lose lists that GetRewards hands out, so it must run first. ApplyRewards credits
 * whatever list it is given and keeps no note of it, so a second call with the same list pays
 * again.
 */
#include "battle/rewards/SessionRewardsController.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Scenes::Game {

std::optional<UnitDifficultType> UnitDifficultExt::ToUnitDifficultType(UnitType unitType) {
    switch (unitType) {
    case UnitType::Default:
    case UnitType::SnowMan:
    case UnitType::ToxicMan:
    case UnitType::Bomberman:
    case UnitType::Digger: return UnitDifficultType::Grunt;
    case UnitType::HelmetMan:
    case UnitType::BigGuy:
    case UnitType::ShowMan:
    case UnitType::HelmetDigger: return UnitDifficultType::Elite;
    // Initialize logs a warning for a type without a class and leaves its units out of the roll.
    default: return std::nullopt;
    }
}

void SessionRewardsController::Construct(std::shared_ptr<GameData> gameData, std::shared_ptr<LevelProgressData> levelProgressData,
                                         std::shared_ptr<PlayerExperienceServant> playerExperienceServant,
                                         std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<RewardsConfig> rewardsConfig,
                                         Platform::IClock& clock) {
    _gameData = std::move(gameData);
    _levelProgressData = std::move(levelProgressData);
    _playerExperienceServant = std::move(playerExperienceServant);
    _currencyServant = std::move(currencyServant);
    _rewardsConfig = std::move(rewardsConfig);
    _clock = &clock;
}

void SessionRewardsController::Initialize(const std::vector<LevelData>& levelsData) {
    // The clock is read only when no seed is stored; a later Initialize on the same progress data
    // reuses the stored one.
    if (!_levelProgressData->RewardSeed) {
        _levelProgressData->RewardSeed = static_cast<int32_t>(_clock->UtcNow().ToUnixSeconds());
        _levelProgressData->Save();
    }
    const int32_t seed = *_levelProgressData->RewardSeed;

    // The completion and guaranteed amounts stay 0 here, so what is rolled comes from the units
    // alone. Entries are kept in stage order, which decides the draws each unit gets.
    LevelDefinition definition;
    for (const LevelData& level : levelsData) {
        for (const auto& entry : level.UnitSettings) {
            if (auto type = UnitDifficultExt::ToUnitDifficultType(entry->UnitType)) {
                definition.Enemies.push_back({*type, entry->Count});
            } else {
                Platform::Log::Warning("SessionRewardsController: no reward class for " + Platform::Enums::ToString(entry->UnitType));
            }
        }
    }
    const RewardTable defaults;
    // A config without a table falls back to the default one, held in a named local so that the
    // reference stays valid during the roll.
    const RewardTable& table = _rewardsConfig->RewardTable ? *_rewardsConfig->RewardTable : defaults;
    const PreRolledReward rolled = Roll(definition, table, seed);

    std::vector<Reward> win;
    // A rolled amount of 0 adds no entry, so the win list names only rolled currencies that pay
    // something.
    if (rolled.Coins >= 1) {
        win.emplace_back(CurrenciesType::Coins, rolled.Coins);
    }
    if (rolled.Experience >= 1) {
        win.emplace_back(CurrenciesType::Experience, rolled.Experience);
    }
    if (rolled.Scrolls >= 1) {
        win.emplace_back(CurrenciesType::Scrolls, rolled.Scrolls);
    }
    if (rolled.Diamonds >= 1) {
        win.emplace_back(CurrenciesType::Diamonds, rolled.Diamonds);
    }
    // Player experience does not come from the roll and is added without a check for 0.
    win.emplace_back(CurrenciesType::PlayerExperience, static_cast<int32_t>(_playerExperienceServant->GetCompletionXp()));
    std::vector<Reward> lose{{CurrenciesType::Coins, 50}, {CurrenciesType::Experience, 70}, {CurrenciesType::PlayerExperience, 20}};
    _rewardsData = RewardsData(std::move(win), std::move(lose));
}

const std::vector<Reward>& SessionRewardsController::GetRewards(bool isWin) const {
    return isWin ? _rewardsData.WinRewards : _rewardsData.LoseRewards;
}

void SessionRewardsController::ApplyRewards(const std::vector<Reward>& rewards) {
    for (const Reward& reward : rewards) {
        _currencyServant->AddResource(reward.CurrenciesType, Platform::Decimal(reward.Quantity));
    }
}

PreRolledReward SessionRewardsController::Roll(const LevelDefinition& lvl, const RewardTable& tbl, int32_t seed) {
    // The cast through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295, not the largest 64-bit value.
    Platform::Random random(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    return Roll(lvl, tbl, random);
}

PreRolledReward SessionRewardsController::Roll(const LevelDefinition& lvl, const RewardTable& tbl, Platform::Random& random) {
    // The values go by position, so they must follow the field order of PreRolledReward, with
    // experience before coins. Guaranteed cards count as scrolls.
    PreRolledReward reward{lvl.CompletionExperience, lvl.CompletionCoins, lvl.DiamondsGuaranteed, lvl.CardsGuaranteed};
    for (const EnemyCount& enemy : lvl.Enemies) {
        const RewardProfile* profile = nullptr;
        // The lookup throws for a missing row. Such a class takes no draws, so the units after it
        // get the numbers it would have used.
        try {
            profile = &tbl[enemy.Type];
        } catch (const Platform::KeyNotFoundException&) {
            // A table without the class's row pays nothing for it rather than stopping the battle.
            Platform::Log::Error("RewardTable has no row for " + Platform::Enums::ToString(enemy.Type));
            continue;
        }
        // Coins and experience do not depend on chance: 5 gold per kill and a count of 3 add 15.
        reward.Coins += profile->GoldPerKill * enemy.Count;
        reward.Experience += profile->XpPerKill * enemy.Count;
        // Each unit takes two draws whether it wins or not, so 3 units use 6 numbers. Skipping or
        // reordering a draw would change the results of all later units for the same seed.
        for (int32_t i = 0; i < enemy.Count; ++i) {
            if (random.NextDouble() < profile->CrystalChance) {
                ++reward.Diamonds;
            }
            if (random.NextDouble() < profile->CardChance) {
                ++reward.Scrolls;
            }
        }
    }
    return reward;
}

} // namespace Veltrane::App::Scenes::Game

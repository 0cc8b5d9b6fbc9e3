#pragma once

#include "economy/CurrencyServant.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/configs/RewardTable.h"
#include "gamedata/configs/RewardsConfig.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/Reward.h"
#include "gamedata/levels/RewardsData.h"
#include "gamedata/vocabularies/UnitDifficultType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "meta/PlayerExperienceServant.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

struct EnemyCount {
    UnitDifficultType Type = UnitDifficultType::Grunt;
    int32_t Count = 0;
};

// What a pre-roll is computed from: the group's units by reward class and base amounts.
struct LevelDefinition {
    std::vector<EnemyCount> Enemies;
    int32_t CompletionCoins = 0;
    int32_t CompletionExperience = 0;
    int32_t DiamondsGuaranteed = 0;
    int32_t CardsGuaranteed = 0;
};

struct PreRolledReward {
    int32_t Experience = 0;
    int32_t Coins = 0;
    int32_t Diamonds = 0;
    int32_t Scrolls = 0;

    bool operator==(const PreRolledReward&) const = default;
};

struct UnitDifficultExt {
    // Every spawnable kind has a class; kinds that never spawn (and values outside the kinds)
    // have none.
    static std::optional<UnitDifficultType> ToUnitDifficultType(UnitType unitType);
};

// The level's rewards, fixed when its battle starts: the win list pre-rolled from the group's
// units with a seed kept in the mid-level state, so a continued battle pays the same; the lose
// list is fixed.
class SessionRewardsController : public Platform::IDisposable {
public:
    MG_TYPE_NAME(SessionRewardsController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    // The currencies the extra reward multiplies.
    static constexpr std::array<CurrenciesType, 2> DoubleRewardedCurrenciesTypes{CurrenciesType::Coins, CurrenciesType::Experience};

    void Construct(std::shared_ptr<GameData> gameData, std::shared_ptr<LevelProgressData> levelProgressData,
                   std::shared_ptr<PlayerExperienceServant> playerExperienceServant, std::shared_ptr<CurrencyServant> currencyServant,
                   std::shared_ptr<RewardsConfig> rewardsConfig, Platform::IClock& clock);

    // The levels are the group's stages as the battle plays them.
    void Initialize(const std::vector<LevelData>& levelsData);
    const std::vector<Reward>& GetRewards(bool isWin) const;
    void ApplyRewards(const std::vector<Reward>& rewards);

    // Draws alternate diamond, scroll per unit in list order: the same seed and group give the
    // same result on every build (the platform's generator is written out).
    static PreRolledReward Roll(const LevelDefinition& lvl, const RewardTable& tbl, int32_t seed);
    static PreRolledReward Roll(const LevelDefinition& lvl, const RewardTable& tbl, Platform::Random& random);

    void Dispose() override {}

private:
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<PlayerExperienceServant> _playerExperienceServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<RewardsConfig> _rewardsConfig;
    Platform::IClock* _clock = nullptr;
    RewardsData _rewardsData;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Builds reward values by type, amount and day. The creators go through Make and differ in how
 * they reach the rarity: coins and gems by GetRarityByAmount, experience by steps of its own,
 * special rewards by a constant. The two list builders lay seven such rewards out in day order. No
 * state is kept, so calls do not affect one another.
 */
#include "economy/timed/RewardFactory.h"

#include <utility>

namespace Veltrane::App::TimeBased {

namespace {

DailyReward Make(std::string name, int amount, RewardType type, RewardRarity rarity, int day) {
    DailyReward reward(std::move(name), amount, type);
    reward.rarity = rarity;
    reward.requiredDay = day;
    return reward;
}

} // namespace

// Each limit belongs to the higher band: 99 is Common, 100 Uncommon, 5000 Legendary. Zero and
// negative amounts come out Common.
RewardRarity RewardFactory::GetRarityByAmount(int amount) {
    if (amount < 100) {
        return RewardRarity::Common;
    }
    if (amount < 500) {
        return RewardRarity::Uncommon;
    }
    if (amount < 1000) {
        return RewardRarity::Rare;
    }
    if (amount < 5000) {
        return RewardRarity::Epic;
    }
    return RewardRarity::Legendary;
}

DailyReward RewardFactory::CreateCoinReward(int amount, int day) {
    return Make("Монеты", amount, RewardType::Coins, GetRarityByAmount(amount), day);
}

// Ten gems are rated as 100 and so come out Uncommon, while the reward still holds 10.
DailyReward RewardFactory::CreateGemReward(int amount, int day) {
    // A gem weighs ten coins.
    return Make("Кристаллы", amount, RewardType::Gems, GetRarityByAmount(amount * 10), day);
}

DailyReward RewardFactory::CreateExperienceReward(int amount, int day) {
    // Stands only when the amount misses every limit below, that is from 10000 up.
    RewardRarity rarity = RewardRarity::Legendary;
    if (amount < 200) {
        rarity = RewardRarity::Common;
    } else if (amount < 1000) {
        rarity = RewardRarity::Uncommon;
    } else if (amount < 2000) {
        rarity = RewardRarity::Rare;
    } else if (amount < 10000) {
        rarity = RewardRarity::Epic;
    }
    return Make("Опыт", amount, RewardType::Experience, rarity, day);
}

// Epic whatever the amount, so a single chest is not rated Common for its amount of 1.
DailyReward RewardFactory::CreateSpecialReward(std::string name, int amount, RewardType type, int day) {
    DailyReward reward = Make(std::move(name), amount, type, RewardRarity::Epic, day);
    reward.isSpecialReward = true;
    return reward;
}

std::vector<DailyReward> RewardFactory::CreateWeeklyRewards() {
    return {
        CreateCoinReward(100, 1),
        CreateGemReward(10, 2),
        CreateCoinReward(200, 3),
        CreateExperienceReward(500, 4),
        CreateCoinReward(300, 5),
        CreateGemReward(25, 6),
        CreateSpecialReward("Легендарный сундук", 1, RewardType::Chest, 7),
    };
}

std::vector<DailyReward> RewardFactory::CreateProgressiveRewards(int baseAmount) {
    std::vector<DailyReward> rewards;
    for (int day = 1; day <= 7; ++day) {
        // Days 1, 4 and 7 give coins, 2 and 5 experience, 3 and 6 gems.
        const RewardType type = day % 3 == 1 ? RewardType::Coins : day % 3 == 2 ? RewardType::Experience : RewardType::Gems;
        // With a base of 100, day 4 gives 400 coins, Uncommon, and day 7 gives 700, Rare.
        const int amount = baseAmount * day;
        rewards.push_back(Make(GetRewardNameByType(type), amount, type, GetRarityByAmount(amount), day));
    }
    return rewards;
}

std::string RewardFactory::GetRewardNameByType(RewardType type) {
    switch (type) {
    case RewardType::Coins: return "Монеты";
    case RewardType::Gems: return "Кристаллы";
    case RewardType::Experience: return "Опыт";
    case RewardType::Lives: return "Жизни";
    case RewardType::Energy: return "Энергия";
    case RewardType::Chest: return "Сундук";
    default: return "Награда";
    }
}

} // namespace Veltrane::App::TimeBased

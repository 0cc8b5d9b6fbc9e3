/*
 * Checks the plain data side of the timed rewards, with no scene or running clock: how a reward
 * formats, validates, colours and serialises itself, how the factory derives rarity, names and
 * whole series from amounts and types, and how time stamps are written and read. Many checks are
 * tables with values on both sides of a threshold, so a moved boundary fails on its own row and
 * prints the amount.
 */
#include "economy/timed/DailyReward.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/TimedRecords.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

namespace Veltrane::App::TimeBased {
namespace {

TEST(DailyReward, FormatsItsAmountWithTheInvariantSuffixes) {
    // The suffix is chosen from the amount before rounding: 999,999 is still below a million, so
    // it is divided by a thousand and rounds up to "1000.0K" rather than becoming "1.0M". Amounts
    // below 1000 carry no decimals.
    const struct {
        int amount;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {999'999, "1000.0K"}, {1'000'000, "1.0M"}, {2'500'000, "2.5M"}};
    for (const auto& c : cases) {
        DailyReward reward("Монеты", c.amount, RewardType::Coins);
        EXPECT_EQ(reward.GetFormattedAmount(), c.text) << c.amount;
    }
    // The reward text uses the shortened amount, while ToString adds the type's name in brackets.
    EXPECT_EQ(DailyReward("Опыт", 1500, RewardType::Experience).GetRewardText(), "Опыт x1.5K");
    EXPECT_EQ(DailyReward("Опыт", 15, RewardType::Experience).ToString(), "Опыт (Experience): 15");
}

TEST(DailyReward, IsValidOnlyWithANameAndAPositiveAmount) {
    // A default reward is valid, so its defaults must keep a name and a positive amount. Zero
    // already fails, as the next check shows.
    EXPECT_TRUE(DailyReward().IsValid());
    EXPECT_FALSE(DailyReward("Монеты", 0, RewardType::Coins).IsValid());
    EXPECT_FALSE(DailyReward("Монеты", -5, RewardType::Coins).IsValid());
    EXPECT_FALSE(DailyReward("", 10, RewardType::Coins).IsValid());
}

TEST(DailyReward, RarityColours) {
    DailyReward reward;
    // Legendary's green and blue are byte values over 255, about 0.92 and 0.016.
    const std::pair<RewardRarity, Platform::Color> cases[] = {{RewardRarity::Common, {1, 1, 1, 1}},
                                                              {RewardRarity::Uncommon, {0, 1, 0, 1}},
                                                              {RewardRarity::Rare, {0, 0, 1, 1}},
                                                              {RewardRarity::Epic, {1, 0, 1, 1}},
                                                              {RewardRarity::Legendary, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}}};
    for (const auto& [rarity, color] : cases) {
        // One reward is reused for all rows, so the colour has to follow the current rarity and
        // cannot be fixed at construction.
        reward.rarity = rarity;
        EXPECT_EQ(reward.GetRarityColor(), color);
    }
}

TEST(DailyReward, ItsJsonHoldsTheFieldsInOrderWithEnumsAsNumbersAndTheColourAsAnObject) {
    DailyReward reward("Кристаллы", 25, RewardType::Gems, "Timed/Icons/Gems");
    reward.rarity = RewardRarity::Rare;
    const std::string text = Platform::Json::ToText(reward);
    // The whole text is compared, so a renamed or reordered field or a renumbered enum value fails
    // here: Gems is written as 1 and Rare as 2. The stored rewardColor stays white although the
    // rarity is Rare, because it is a separate field from the colour GetRarityColor returns.
    EXPECT_EQ(text,
              R"({"rewardName":"Кристаллы","rewardAmount":25,"rewardType":1,"rewardIcon":"Timed/Icons/Gems",)"
              R"("rewardColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"rarity":2,"description":"","isSpecialReward":false,"requiredDay":1})");
    // Reading the text back must give an equal reward, which covers the reading side as well.
    EXPECT_EQ(Platform::Json::FromText<DailyReward>(text), reward);
}

TEST(RewardFactory, RaritiesFollowTheAmounts) {
    EXPECT_EQ(RewardFactory::CreateCoinReward(50, 1).rarity, RewardRarity::Common);
    // A gem weighs ten coins: 50 gems are rare.
    EXPECT_EQ(RewardFactory::CreateGemReward(50, 1).rarity, RewardRarity::Rare);
    // Each threshold belongs to the higher rarity: 99 is Common and 100 is Uncommon, and likewise
    // at 500, 1000 and 5000.
    const std::pair<int, RewardRarity> coins[] = {{99, RewardRarity::Common}, {100, RewardRarity::Uncommon},  {499, RewardRarity::Uncommon},
                                                  {500, RewardRarity::Rare},  {999, RewardRarity::Rare},      {1000, RewardRarity::Epic},
                                                  {4999, RewardRarity::Epic}, {5000, RewardRarity::Legendary}};
    for (const auto& [amount, rarity] : coins) {
        EXPECT_EQ(RewardFactory::GetRarityByAmount(amount), rarity) << amount;
    }
    // Experience steps lie at twice the coin amounts, 200, 1000, 2000 and 10000, so two points of
    // experience weigh as much as one coin.
    const std::pair<int, RewardRarity> experience[] = {
        {199, RewardRarity::Common}, {200, RewardRarity::Uncommon}, {999, RewardRarity::Uncommon}, {1000, RewardRarity::Rare},
        {1999, RewardRarity::Rare},  {2000, RewardRarity::Epic},    {9999, RewardRarity::Epic},    {10000, RewardRarity::Legendary}};
    for (const auto& [amount, rarity] : experience) {
        EXPECT_EQ(RewardFactory::CreateExperienceReward(amount, 3).rarity, rarity) << amount;
    }
    // By its amount of 1 this reward would be Common; a special reward is Epic whatever the small
    // count says. The last argument is the day.
    const DailyReward special = RewardFactory::CreateSpecialReward("Сундук", 1, RewardType::Chest, 4);
    EXPECT_TRUE(special.isSpecialReward);
    EXPECT_EQ(special.rarity, RewardRarity::Epic);
    EXPECT_EQ(special.requiredDay, 4);
}

TEST(RewardFactory, TheWeekAndTheProgressiveRewards) {
    const std::vector<DailyReward> week = RewardFactory::CreateWeeklyRewards();
    // Stops the test here on a wrong size, because the loop below indexes seven entries.
    ASSERT_EQ(week.size(), 7u);
    // The rarities follow the weighted amounts: 10 gems count as 100 coins, 25 gems as 250 and 500
    // experience as 250, all of them Uncommon. The chest on the seventh day is Epic because it is
    // a special reward.
    const struct {
        const char* name;
        int amount;
        RewardType type;
        RewardRarity rarity;
    } days[] = {
        {"Монеты", 100, RewardType::Coins, RewardRarity::Uncommon},      {"Кристаллы", 10, RewardType::Gems, RewardRarity::Uncommon},
        {"Монеты", 200, RewardType::Coins, RewardRarity::Uncommon},      {"Опыт", 500, RewardType::Experience, RewardRarity::Uncommon},
        {"Монеты", 300, RewardType::Coins, RewardRarity::Uncommon},      {"Кристаллы", 25, RewardType::Gems, RewardRarity::Uncommon},
        {"Легендарный сундук", 1, RewardType::Chest, RewardRarity::Epic}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(week[i].rewardName, days[i].name);
        EXPECT_EQ(week[i].rewardAmount, days[i].amount);
        EXPECT_EQ(week[i].rewardType, days[i].type);
        EXPECT_EQ(week[i].rarity, days[i].rarity) << i + 1;
        // Days count from 1 while the list counts from 0.
        EXPECT_EQ(week[i].requiredDay, i + 1);
    }
    EXPECT_TRUE(week[6].isSpecialReward);

    const std::vector<DailyReward> progressive = RewardFactory::CreateProgressiveRewards(100);
    // The types repeat in the order coins, experience, gems, so the seventh day is coins again.
    const RewardType types[] = {RewardType::Coins,      RewardType::Experience, RewardType::Gems, RewardType::Coins,
                                RewardType::Experience, RewardType::Gems,       RewardType::Coins};
    ASSERT_EQ(progressive.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(progressive[i].rewardType, types[i]);
        // The base amount is multiplied by the day: 100 on day 1, 700 on day 7.
        EXPECT_EQ(progressive[i].rewardAmount, 100 * (i + 1));
        EXPECT_EQ(progressive[i].rewardName, RewardFactory::GetRewardNameByType(types[i]));
        // Here rarity comes from the bare amount, without the weights for gems and experience. The
        // 300 gems of day 3 are Uncommon, though weighted as 3000 coins they would be Epic, and
        // the 500 experience of day 5 is Rare, though weighted as 250 it would be Uncommon.
        EXPECT_EQ(progressive[i].rarity, i < 4 ? RewardRarity::Uncommon : RewardRarity::Rare) << i + 1;
    }
}

TEST(RewardFactory, NamesByType) {
    // Types without a name of their own share one fallback, and the cast of 42 shows that a number
    // outside the enum gets it too.
    const std::pair<RewardType, const char*> names[] = {{RewardType::Coins, "Монеты"},
                                                        {RewardType::Gems, "Кристаллы"},
                                                        {RewardType::Experience, "Опыт"},
                                                        {RewardType::Items, "Награда"},
                                                        {RewardType::Lives, "Жизни"},
                                                        {RewardType::Energy, "Энергия"},
                                                        {RewardType::Tokens, "Награда"},
                                                        {RewardType::Premium, "Награда"},
                                                        {RewardType::Booster, "Награда"},
                                                        {RewardType::Chest, "Сундук"},
                                                        {static_cast<RewardType>(42), "Награда"}};
    for (const auto& [type, name] : names) {
        EXPECT_EQ(RewardFactory::GetRewardNameByType(type), name);
    }
}

TEST(TimedRecords, StampsAreSevenDigitUtcAndOffsetsReadIntoUtc) {
    const Platform::DateTime at(2025, 3, 1, 9, 30, 0, Platform::DateTimeKind::Utc);
    EXPECT_EQ(TimedRecords::Stamp(at), "2025-03-01T09:30:00.0000000Z");
    EXPECT_EQ(TimedRecords::ReadStamp("2025-03-01T09:30:00.0000000Z"), at);
    // 12:30 at three hours ahead of UTC is 09:30 UTC, the same moment as above.
    EXPECT_EQ(TimedRecords::ReadStamp("2025-03-01T12:30:00+03:00"), at);
    // Text that is no stamp, and empty text too, give no value instead of some default date.
    EXPECT_FALSE(TimedRecords::ReadStamp("yesterday"));
    EXPECT_FALSE(TimedRecords::ReadStamp(""));
    // Calendar dates are counted, not spans of 24 hours: 14.5 hours that cross midnight make one
    // day, and nearly the same span ending at 23:59:59 makes none.
    EXPECT_EQ(TimedRecords::DaysBetween(at, Platform::DateTime(2025, 3, 2, 0, 0, 1, Platform::DateTimeKind::Utc)), 1);
    EXPECT_EQ(TimedRecords::DaysBetween(at, Platform::DateTime(2025, 3, 1, 23, 59, 59, Platform::DateTimeKind::Utc)), 0);
}

} // namespace
} // namespace Veltrane::App::TimeBased

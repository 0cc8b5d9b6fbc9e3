// The debug menu's rules that a scenario cannot see well: the set-level walk over the shipped
// packs' layout, the shake filter, and the support-grade buttons at their ends.
#include "tests/core/support/RunWorld.h"
#include "tests/gamedata/LevelsFixture.h"

#include "flows/debug/DebugMenu.h"
#include "flows/debug/OpenDebugMenu.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane;
using namespace Veltrane::App;

namespace {

// The shipped layout: the main pack's 30 groups and the loop pack's 10, three levels each.
std::vector<int> Groups(int count) { return std::vector<int>(static_cast<size_t>(count), 3); }

// The target is a level number counted across both packs, and completed is how many groups the
// walk finishes on the way. The group is an index within its pack from 0; -1 marks a walk that
// ends past both packs, where the pack name is not compared.
struct SetLevelCase {
    int32_t target;
    int32_t completed;
    std::string pack;
    int32_t group;
};

TEST(DebugMenuSetLevel, TheWalkMakesTheGroupOfTheTargetLevelCurrentAndEndsAfterBothPacks) {
    // With three levels to a group, levels 1 to 3 need no group completed and level 4 needs one.
    // Level 90 is the last of the main pack's 30 groups, after 29 completed, and level 91 opens
    // the loop pack after 30. A million runs into the limit of 40.
    const std::vector<SetLevelCase> cases{
        {0, 0, "main", 0}, {1, 0, "main", 0},    {3, 0, "main", 0},   {4, 1, "main", 1},
        {7, 2, "main", 2}, {90, 29, "main", 29}, {91, 30, "loop", 0}, {1000000, 40, "", -1},
    };
    for (const SetLevelCase& each : cases) {
        // A fresh world for each case, because the walk completes groups and would leave the next
        // case further along.
        Testing::PacksWorld packs(Groups(30), Groups(10));
        const int32_t limit = packs.Pack("main").LevelsGroupsCount.Value() + packs.Pack("loop").LevelsGroupsCount.Value();
        ASSERT_EQ(limit, 40);
        int walked = 0;
        // The walk sees the game only through two callbacks: one gives the size of the current
        // group, the other completes it and so moves on to the next. Counting the second one
        // checks that the returned number matches what was really completed.
        const int32_t completed = DebugMenu::WalkToLevel(
            each.target, limit,
            [&] {
                const auto levels = packs.progression->GetCurrentGroupLevels();
                // No current levels counts as a group of size 0, which ends the walk.
                return levels ? static_cast<int32_t>(levels->size()) : 0;
            },
            [&] {
                ++walked;
                packs.progression->CompleteLevelGroup();
            });
        EXPECT_EQ(completed, each.completed) << "target " << each.target;
        EXPECT_EQ(walked, each.completed) << "target " << each.target;
        if (each.group >= 0) {
            const auto [pack, group] = packs.progression->GetCurrentGroupInfo();
            EXPECT_EQ(pack, each.pack) << "target " << each.target;
            EXPECT_EQ(group, each.group) << "target " << each.target;
        } else {
            // Past both packs: the loop pack's shuffled chain, never walked for ever.
            EXPECT_EQ(packs.progression->GetCurrentPackName(), "loop");
        }
    }
}

TEST(DebugMenuSetLevel, AGroupWithoutLevelsStopsTheWalk) {
    // Target 7 lies past the first three levels, so group 0 is completed. The empty group then
    // stops the walk at index 1, well before the limit of 10, and is not itself completed.
    const std::vector<int32_t> sizes{3, 0, 3};
    size_t current = 0;
    const int32_t completed = DebugMenu::WalkToLevel(
        7, 10, [&] { return current < sizes.size() ? sizes[current] : 0; }, [&] { ++current; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(current, 1u);
}

TEST(DebugMenuFields, NumbersThatDoNotParseCountAsZero) {
    EXPECT_EQ(DebugMenu::ParseField("999"), 999);
    EXPECT_EQ(DebugMenu::ParseField(" 12 "), 12);
    EXPECT_EQ(DebugMenu::ParseField("-3"), -3);
    // The whole text has to be an integer: "1.5" is not cut to 1, and a number too large for 32
    // bits becomes 0 instead of the largest value.
    for (const char* text : {"", "abc", "1.5", "99999999999", "1e3x"}) {
        EXPECT_EQ(DebugMenu::ParseField(text), 0) << text;
    }
}

struct ShakeCase {
    const char* what;
    glm::vec3 reading;
    bool opens;
};

TEST(DebugMenuShake, AJoltOpensWhenItStandsTwoFromTheFilteredValue) {
    // After its update the filtered value has moved 1/60 of the way, so a reading stands
    // (1 - 1/60) of its jump away from it.
    const float toTwo = 2.0f / (1.0f - 1.0f / 60.0f);
    const glm::vec3 rest{0.0f, 0.0f, -1.0f};
    // The jump that leaves a distance of 2 is 120/59, about 2.034; the small extra keeps float
    // rounding from deciding the case. The last row moves 0.75 of that on each of two axes, 1.5
    // away on either one but about 2.12 together, so the length of the difference is what counts.
    const std::vector<ShakeCase> cases{
        {"at rest", rest, false},
        {"a jolt standing 2 away", rest + glm::vec3(0.0f, toTwo + 1e-4f, 0.0f), true},
        {"a jolt of 2 (1.97 away)", rest + glm::vec3(0.0f, 2.0f, 0.0f), false},
        {"just below", rest + glm::vec3(0.0f, toTwo * 0.99f, 0.0f), false},
        {"on two axes", rest + glm::vec3(toTwo, toTwo, 0.0f) * 0.75f, true},
    };
    for (const ShakeCase& each : cases) {
        // Each case gets its own filter, so one jolt cannot shift the value the next is measured
        // from.
        ShakeFilter filter(1.0f / 60.0f, 1.0f, 2.0f);
        filter.Reset(rest);
        // These readings check that a resting device never opens the menu, and they leave the
        // filtered value at rest for the single reading that follows.
        for (int frame = 0; frame < 120; ++frame) {
            ASSERT_FALSE(filter.Shaken(rest)) << "a device at rest, frame " << frame;
        }
        EXPECT_EQ(filter.Shaken(each.reading), each.opens) << each.what;
    }
}

// A debug menu on a scene object of the world, with the sections it edits and a container that
// holds a support ability of two grades.
struct DebugMenuWorld : ::testing::Test {
    CoreUiTests::RunWorld world;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = std::make_shared<UpgradeSupportAbilitiesConfig>();
    Platform::Context context;
    DebugMenu* menu = nullptr;
    int saves = 0;
    // Declared after the player data and the counter, so the subscription is released before the
    // things it uses.
    Platform::Disposable saveCounter;

    void SetUp() override {
        UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup fireBall;
        // Two entries in the list make two grades, so the ability's stages are 0 and 1.
        for (int grade = 0; grade < 2; ++grade) {
            auto config = std::make_shared<FireBallGlobalUpgradeConfig>();
            config->AbilityType = AbilityType::FireBall;
            fireBall.AbilitiesList.push_back({config});
        }
        support->ConfigGroups.push_back(fireBall);
        support->Initialize();
        context.GetContainer().Bind<UpgradeSupportAbilitiesConfig>().FromInstance(support);
        context.Run();
        Platform::GameObject& object = world.Canvas().CreateChild("DebugMenu");
        menu = &object.AddComponent<DebugMenu>();
        // The support config is not passed directly; it is bound in the container, which is handed
        // over here. Several other services are left empty, as these buttons work without them.
        menu->Construct(std::nullopt, std::nullopt, std::make_shared<Core::AppData>(), std::make_shared<CurrenciesData>(),
                        std::make_shared<GameData>(), std::nullopt, context.GetContainer(),
                        std::make_shared<Core::LevelsGroupsProgressionServant>(), std::make_shared<CurrencyServant>(), std::nullopt, player,
                        std::make_shared<LevelProgressData>(), nullptr, world.Engine());
        saveCounter = player->OnSaveRequested().Subscribe([this](Core::DataModule*) { ++saves; });
    }
    int32_t Progress() const {
        // A missing entry reads as -1, so an ability never raised looks the same as one lowered
        // back to -1.
        const auto found = player->SupportAbilityProgress.find(AbilityType::FireBall);
        return found == player->SupportAbilityProgress.end() ? -1 : found->second;
    }
};

TEST_F(DebugMenuWorld, RaisingASupportAbilityAtItsLastStageOrLoweringItAtMinusOneOnlySaves) {
    menu->SelectAbilityExpType(AbilityType::FireBall);
    std::vector<int32_t> seen;
    // Starting from -1, two raises reach stage 1, the last one, and the third changes nothing. Two
    // lowerings go back to -1 and the third stays there.
    for (bool raise : {true, true, true, false, false, false}) {
        menu->AbilityExpLevel(raise);
        seen.push_back(Progress());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 1, 0, -1, -1}));
    EXPECT_EQ(saves, 6) << "every press saves, also the ones that change nothing";
    // An ability without support grades changes nothing either.
    menu->SelectAbilityExpType(AbilityType::Saw);
    menu->AbilityExpLevel(true);
    // Looks in the map directly, because Progress reads only the fire ball's entry; the press must
    // not create an entry for the saw.
    EXPECT_EQ(player->SupportAbilityProgress.count(AbilityType::Saw), 0u);
}

} // namespace

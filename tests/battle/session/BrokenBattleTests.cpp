// A battle whose spawner breaks leaves for the menu with the error logged instead of waiting on
// units that never come.
#include "LevelPlayFixture.h"

#include "battle/scenes/GameManager.h"
#include "battle/session/GameToken.h"
#include "battle/session/SessionManager.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/spawn/UnitsSpawnerController.h"
#include "core/startup/AddressablePanelData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"

#include "platform/base/Exceptions.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace LevelPlayTest;

namespace {

constexpr int Default = 1;

} // namespace

TEST_F(LevelPlay, ASpawnerRunThatThrowsEndsTheBattleInTheMenuWithTheErrorLogged) {
    WriteGroup({{{{Default, 4, 0}}, {2.0}, {2}}, {{{Default, 2, 0}}, {2.0}, {2}}, {{{Default, 2, 0}}, {2.0}, {2}}});
    Start();
    Platform::Container& battle = *Battle();
    auto progression = battle.Resolve<Veltrane::Core::LevelsGroupsProgressionServant>();
    const int32_t attempts = progression->GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value();
    auto manager = battle.Resolve<Scenes::GameManager>();
    auto spawner = battle.Resolve<UnitsSpawnerController>();
    // The look's pool goes before the first batch: its first unit cannot be made.
    battle.Resolve<DefaultUnitPool>(UnitPoolId(SkinType::SkinType1, UnitType::Default))->Group()->Destroy();
    run.RunFrames(1);
    Script("wait until text \"PLAY\" visible within 6s\n"
           "expect log \"UnitsSpawnerController: Spawn from a destroyed pool of DefaultUnitView\"\n"
           "expect log \"The battle could not go on: Spawn from a destroyed pool of DefaultUnitView\"\n"
           // Not the player's loss: the stage stays saved and no attempt is counted.
           "expect json datas/LevelProgressData.json CurrentStage == 0\n");
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(progression->GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value(), attempts);
}

TEST_F(LevelPlay, AStageWhoseCompletionBreaksEndsTheBattleInTheMenuWithTheErrorLogged) {
    WriteGroup({{{{Default, 2, 0}}, {2.0}, {2}}, {{{Default, 2, 0}}, {2.0}, {2}}});
    Start();
    Platform::Container& battle = *Battle();
    // The stage panel's template cannot be found, so the first stage's completion throws.
    battle.Resolve<Veltrane::Core::AddressablePanelData>("StageCompletePanel")->AssetReference =
        Platform::AssetReference("Panels/NoSuchPanel");
    Script("debug battle.autokill 0.2\n"
           "wait until text \"PLAY\" visible within 30s\n"
           "expect log \"SessionController: No asset has the key 'Panels/NoSuchPanel'\"\n"
           "expect log \"The battle could not go on: No asset has the key 'Panels/NoSuchPanel'\"\n");
    EXPECT_EQ(Battle(), nullptr);
}

TEST(BrokenBattle, AFaultEndsThePlayPhaseOnceAndEveryPhaseAfterIt) {
    SessionManager session;
    auto first = std::make_shared<GameToken>();
    session.Initialize(first);
    session.Fault(std::make_exception_ptr(std::runtime_error("broken")));
    session.Fault(std::make_exception_ptr(std::runtime_error("again")));
    EXPECT_TRUE(first->IsFinished());
    // The outcome is taken: a fail or a win afterwards changes nothing.
    EXPECT_FALSE(first->Finish(GameResult::WinLevel));
    EXPECT_EQ(Platform::Describe(first->Token().Exception()), "broken");

    // A revive cannot bring back a broken battle.
    auto second = std::make_shared<GameToken>();
    session.Continue(second);
    EXPECT_EQ(Platform::Describe(second->Token().Exception()), "broken");

    // A phase already won keeps its win.
    SessionManager won;
    auto winner = std::make_shared<GameToken>();
    won.Initialize(winner);
    won.Win();
    won.Fault(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_EQ(winner->Result(), GameResult::WinLevel);
    EXPECT_TRUE(winner->Token().Result());
}

// A kept groups index whose group holds no level once left every battle unable to start (and the
// bot bouncing off the menu): it is refused and moved aside, and the built-in index serves.
TEST_F(LevelPlay, AKeptIndexWithAnEmptyGroupIsRefusedAndTheBuiltInLevelsServe) {
    WriteGroup({});
    Start();
    Script("expect log \"The battle could not start: GameSceneStarter: the current levels group has no levels\" absent\n"
           "expect text \"Wave 1/3\" visible\n");
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "levels" / "main")) {
        if (entry.path().filename().string().starts_with("main_levels_groups_info.json.bad-")) {
            aside.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(aside.size(), 1u);
}

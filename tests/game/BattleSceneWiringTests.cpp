// The battle scene as the game builds it, headless: every booster and collector bound, in the
// order the drone and the offers read them, with their objects' pools.
#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "battle/scenes/GameInstaller.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "hero/boosters/BoosterObject.h"
#include "hero/boosters/BoostersController.h"
#include "hero/boosters/IBoosterController.h"
#include "hero/bullets/BulletsFactory.h"
#include "platform/base/LogSinks.h"
#include "platform/di/SceneContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkSteps.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;
using namespace Veltrane::App::Scenes::Game;

namespace {

// Starts the whole game without a display, waits until the battle scene is up, and inspects what
// its container has bound. Collectors and boosters are resolved as lists and compared position by
// position, because their order is part of what is checked; the object pools are then looked up by
// id. Finally each booster is selected in the running battle, and the test counts the different
// ones that report a use. The log recorded along the way must hold no message about a missing
// booster, a missing bullet or a failed shot.
TEST(BattleSceneWiring, TheBattleBindsEighteenCollectorsAndTheBoostersInTheirOrderWithTheirPools) {
    Platform::RuntimeOptions options;
    options.headless = true;
    // A fixed seed and a temporary data folder keep a run from depending on chance or on earlier
    // saves.
    options.seed = 5;
    options.temporaryDataDir = true;
    options.logToStdout = false;
    // The last loop reads the log back from this record, so it has to be on from the start.
    options.recordLog = true;
    options.defineSettings = MossgateRun::DefineSettings;
    Platform::Runtime run(options);
    Platform::NetworkSteps network(run);
    MossgateRun::Register(run);
    // The scene is loaded by name, so Register has to come first.
    run.GetEngine().Scenes().LoadScene(MossgateScenes::StartScene);
    Scenes::GameInstaller* installer = nullptr;
    // Loading takes a number of frames that is not fixed, so the test polls: up to 40 rounds of 10
    // frames, 400 in all, ending as soon as the installer turns up.
    for (int i = 0; i < 40 && installer == nullptr; ++i) {
        run.RunFrames(10);
        Platform::Scene game = run.GetEngine().Scenes().GetSceneByName("Game");
        // Until the battle has been loaded the scene handle is not valid, and searching it is
        // skipped.
        installer = game.IsValid() ? Platform::FindFirstComponentOfType<Scenes::GameInstaller>(game, true) : nullptr;
    }
    ASSERT_NE(installer, nullptr);
    // The installer can be found early in the scene's life; these frames let the battle get going
    // before its container is read.
    run.RunFrames(30);
    // The context is taken from the installer's own object, so this is the battle's container and
    // not that of the start scene.
    Platform::Container& battle = installer->GetGameObject().GetComponent<Platform::SceneContext>()->GetContainer();

    const std::vector<std::shared_ptr<ISessionCollector>> collectors = battle.ResolveAll<ISessionCollector>();
    const std::vector<const std::type_info*> expected{&typeid(SessionAcceleratedCooldownCollector),
                                                      &typeid(SessionAdditionalHealthCollector),
                                                      &typeid(SessionAdditionalDamageCollector),
                                                      &typeid(SessionCriticalDamageCollector),
                                                      &typeid(SessionCriticalDamageChanceCollector),
                                                      &typeid(SessionAcceleratedRepairCollector),
                                                      &typeid(SessionAcceleratedActiveAbilityCollector),
                                                      &typeid(SessionPlayerAttackDistanceCollector),
                                                      &typeid(SessionDamageReflectionCollector),
                                                      &typeid(SessionAcceleratedExperienceCollector),
                                                      &typeid(SessionFreezeCollector),
                                                      &typeid(SessionBlastWaveCollector),
                                                      &typeid(SessionSawCollector),
                                                      &typeid(SessionFireBallCollector),
                                                      &typeid(SessionIceBallCollector),
                                                      &typeid(SessionToxicBallCollector),
                                                      &typeid(SessionLightningCollector),
                                                      &typeid(SessionHyperAttackCollector)};
    // Stops on a different count, as the loop below indexes both lists by the same i.
    ASSERT_EQ(collectors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Dereferencing inside typeid gives the object's real class behind the interface. The
        // match is exact: a class derived from the expected one would fail.
        EXPECT_EQ(typeid(*collectors[i]), *expected[i]) << i;
    }

    // Holds the types in the order the container returns them; the same list drives the selection
    // and the final count further down.
    std::vector<AbilityType> boosters;
    for (const auto& booster : battle.ResolveAll<IBoosterController>()) {
        boosters.push_back(booster->AbilityType());
    }
    EXPECT_EQ(boosters,
              (std::vector<AbilityType>{AbilityType::Freeze, AbilityType::BlastWave, AbilityType::Saw, AbilityType::FireBall,
                                        AbilityType::IceBall, AbilityType::ToxicBall, AbilityType::Lightning, AbilityType::HyperAttack}));

    // Two saws ready, one of every other object; a pool of each ball.
    struct Pool {
        const char* id;
        // Compared with the pool's idle and active objects together, so an object already in use
        // does not upset the count: one saw out and one waiting still make 2.
        size_t idle;
    };
    for (const Pool& pool : {Pool{"Saw", 2}, Pool{"Freeze", 1}, Pool{"BlastWave", 1}, Pool{"HyperAttack", 1}}) {
        BoosterObjectPool* found = battle.TryResolvePtr<BoosterObjectPool>(pool.id);
        ASSERT_NE(found, nullptr) << pool.id;
        EXPECT_EQ(found->InactiveCount() + found->ActiveCount(), pool.idle) << pool.id;
    }
    // For the balls only the existence of a pool under each id is checked, not how many it holds.
    for (const char* ball : {"FireBall", "IceBall", "ToxicBall"}) {
        EXPECT_NE(battle.TryResolvePtr<BulletPool>(ball), nullptr) << ball;
    }
    // Every booster taken in the running battle fires by itself once units come near.
    auto owned = battle.Resolve<SessionAbilitiesController>();
    auto upgrading = battle.Resolve<SessionAbilitiesUpgradingController>();
    // Selecting all eight in one go runs no frame, so the subscription below is in place before
    // the battle moves on.
    for (AbilityType type : boosters) {
        upgrading->SelectAbility(upgrading->GetAbilitiesUpgradingData(type, 1));
    }
    // A set, because a booster that fires repeatedly must count once; otherwise eight shots of a
    // single booster would satisfy the test.
    std::set<AbilityType> used;
    // The returned handle is kept in a variable so that the subscription lasts to the end of the
    // test. The callback writes to the set by reference, and the set, declared earlier, outlives
    // the handle.
    Platform::Disposable watch = battle.Resolve<BoostersController>()->AbilityUsed().Subscribe(
        [&used](std::pair<AbilityType, glm::vec3> use) { used.insert(use.first); });
    // Allows up to 3000 frames for the boosters to fire, and stops early once all eight have been
    // seen.
    for (int i = 0; i < 300 && used.size() < boosters.size(); ++i) {
        run.RunFrames(10);
    }
    EXPECT_EQ(used.size(), boosters.size());
    // The record covers start-up as well as the fight, so a failed lookup at any point of the run
    // shows here with its full line.
    for (const std::string& line : run.LogRecord()->Texts()) {
        EXPECT_EQ(line.find("Can't find Boosters"), std::string::npos) << line;
        EXPECT_EQ(line.find("Can't find Bullets"), std::string::npos) << line;
        EXPECT_EQ(line.find("can't fire"), std::string::npos) << line;
    }
}

} // namespace

/*
 * Checks how energy refills with time, is spent, and is drawn on the bar. Start writes a wallet
 * file with a stamp measured back from the test clock, loads the wallet, then the energy servant
 * on top of it, so credit for an absence is already given when a test body begins. After that a
 * test moves the shared clock and draws frames, and reads the balance and the age of the stamp.
 * The bar test adds an engine scene and redraws by hand.
 */
#include "tests/core/data/DataTestSupport.h"

#include "economy/CurrencyServant.h"
#include "economy/EnergyBar.h"
#include "economy/EnergyServant.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/PlayerData.h"
#include "platform/json/Json.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Veltrane::App;
using Platform::DateTime;
using Platform::Decimal;
using Platform::TimeSpan;

namespace {

class EnergyServantTest : public DataTest::DataFolderTest {
protected:
    // A wallet saved with `energy` points stamped `age` ago.
    void Start(int energy, TimeSpan age, int restoreSec = 1800) {
        // The stamp is taken from the fixture's clock, so its age is exact. A negative age puts it
        // in the future, as after a clock set back: -180 minutes stamps three hours ahead.
        const DateTime stamp = clock.UtcNow() - age;
        Write(File("CurrenciesData"),
              R"({"Currencies":[{"$type":"Veltrane.App.EnergyCurrency, Mossgate","Name":"energy","Value":{"Value":)" +
                  std::to_string(energy) + R"(},"LastLifeLostTime":")" + stamp.ToIsoString() + "\"" +
                  R"(},{"$type":"Veltrane.App.DiamondsCurrency, Mossgate","Name":"diamonds","Value":{"Value":100}}]})");
        config = std::make_shared<ResourcesConfig>();
        config->LivesData.RestoreTimeSec = restoreSec;
        currencies = start.Add<CurrenciesData>();
        player = start.Add<PlayerData>();
        wallet = std::make_shared<CurrencyServant>();
        wallet->Construct(currencies, player, config);
        energyServant = std::make_shared<EnergyServant>();
        energyServant->Construct(wallet, config, currencies, clock);
        // The wallet's load is begun before the data start runs and ends during the frames below.
        // The task is kept in a member so that it outlives Start.
        walletLoad = wallet->Load();
        start.Run(Settings("1.0.0", false));
        Frame();
        Frame();
        // Energy waits for the wallet, as start-up orders them.
        ASSERT_TRUE(wallet->IsLoaded());
        energyLoad = energyServant->Load();
        Frame();
        ASSERT_TRUE(energyServant->IsLoaded());
        ASSERT_EQ(energyServant->State(), Veltrane::Core::ServantState::Ready);
    }

    // Time passes and the game draws a frame.
    void Pass(TimeSpan span) {
        // The whole span arrives as one jump followed by a single frame, so a test of many
        // intervals also checks that they are not counted per frame.
        clock.Advance(span);
        Frame();
    }
    double StampAgeSec() const { return (clock.UtcNow() - energyServant->LastLifeLostTime()).TotalSeconds(); }

    DataTest::DataStart start;
    std::shared_ptr<ResourcesConfig> config;
    std::shared_ptr<CurrenciesData> currencies;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<CurrencyServant> wallet;
    std::shared_ptr<EnergyServant> energyServant;
    Platform::Task<> walletLoad;
    Platform::Task<> energyLoad;
};

struct AbsenceCase {
    // Becomes the suffix of the test's name, so gtest accepts only letters, digits and
    // underscores, and no two cases may share one.
    const char* name;
    int energy;
    int ageMin;
    int after;
    double stampAgeSec; // below 0: not looked at
};

class EnergyAbsenceTest : public EnergyServantTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(EnergyAbsenceTest, AStartCreditsTheWholeIntervalsOfAnAbsenceAndKeepsThePartWaited) {
    const AbsenceCase& c = GetParam();
    Start(c.energy, TimeSpan::FromMinutes(c.ageMin));
    EXPECT_EQ(energyServant->CurrentLives(), c.after);
    // The capped case leaves the stamp open, because at the maximum no interval is being waited
    // for.
    if (c.stampAgeSec >= 0) {
        EXPECT_NEAR(StampAgeSec(), c.stampAgeSec, 0.5);
    }
}

// With 30-minute intervals, 130 minutes hold four, and 2 + 4 is cut to 5. 40 minutes hold one and
// leave 10 minutes, so the stamp is 600 seconds old. A full wallet keeps its old stamp, and a
// future stamp is moved to now.
INSTANTIATE_TEST_SUITE_P(Absences, EnergyAbsenceTest,
                         ::testing::Values(AbsenceCase{"TwoHoursTenCappedAtTheMaximum", 2, 130, 5, -1},
                                           AbsenceCase{"FortyMinutesOnePointTenWaited", 2, 40, 3, 600},
                                           AbsenceCase{"FullNothing", 5, 500, 5, 500 * 60},
                                           AbsenceCase{"ClockSetBackNothingANewInterval", 2, -180, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyServantTest, PlayingFromFullStampsNowAndOnePointComesBackAfterTheIntervalOfTheClock) {
    // The old stamp matters: if the debit kept it, five hours would already be waited and the
    // point would return at once.
    Start(5, TimeSpan::FromHours(5));
    ASSERT_TRUE(energyServant->TryRemoveLive(1));
    EXPECT_EQ(energyServant->CurrentLives(), 4);
    EXPECT_NEAR(StampAgeSec(), 0, 0.01);
    EXPECT_TRUE(energyServant->IsRestoring());
    // The debit and its stamp are one write.
    const auto saved = Open(File("CurrenciesData"));
    EXPECT_EQ(saved["Currencies"][0]["Value"]["Value"].get<double>(), 4);
    // 1799 seconds is one short of the interval, and the next second completes it, which pins the
    // boundary at exactly 1800.
    Pass(TimeSpan::FromSeconds(1799));
    EXPECT_EQ(energyServant->CurrentLives(), 4);
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(energyServant->CurrentLives(), 5);
    Frame();
    EXPECT_FALSE(energyServant->IsRestoring());
    // Time suspended counts: one jump of 40 min with one frame after it.
    ASSERT_TRUE(energyServant->TryRemoveLive(1));
    // Two points leave 3. The 40 minutes return one and count 10 minutes towards the next, so 20
    // of its 30 minutes remain.
    ASSERT_TRUE(energyServant->TryRemoveLive(1));
    Pass(TimeSpan::FromMinutes(40));
    EXPECT_EQ(energyServant->CurrentLives(), 4);
    EXPECT_NEAR(energyServant->RemainingSec(), 20 * 60, 0.5);
}

TEST_F(EnergyServantTest, TenBoughtAboveTheMaximumStopTheLoopAndAPlayThenKeepsItStopped) {
    Start(4, TimeSpan::FromMinutes(5));
    EXPECT_TRUE(energyServant->IsRestoring());
    // The points go in through the wallet, not the energy servant, which has to notice the new
    // balance by itself. 4 + 10 passes the maximum of 5 and is not cut back.
    wallet->AddResource(CurrenciesType::Energy, Decimal(10));
    Frame();
    EXPECT_EQ(energyServant->CurrentLives(), 14);
    EXPECT_FALSE(energyServant->IsRestoring());
    EXPECT_TRUE(energyServant->TryRemoveLive(1));
    Frame();
    EXPECT_EQ(energyServant->CurrentLives(), 13);
    EXPECT_FALSE(energyServant->IsRestoring());
}

TEST_F(EnergyServantTest, NothingPaysAtZeroAndInfiniteModeNeverSpends) {
    Start(0, TimeSpan::FromMinutes(1));
    EXPECT_FALSE(energyServant->TryRemoveLive(1));
    // Asking for no points is refused as well while the balance is 0.
    EXPECT_FALSE(energyServant->TryRemoveLive(0));
    energyServant->ChangeInfinityLivesState(true);
    EXPECT_TRUE(energyServant->TryRemoveLive(1));
    EXPECT_EQ(energyServant->CurrentLives(), 0);
}

TEST_F(EnergyServantTest, ARestoreTimeOfZeroReadsAsHalfAnHour) {
    // 31 minutes hold one interval of the fallback 1800 seconds, hence 3 + 1.
    Start(3, TimeSpan::FromMinutes(31), 0);
    EXPECT_EQ(energyServant->RestoreTimeSec(), 1800);
    EXPECT_EQ(energyServant->CurrentLives(), 4);
}

TEST_F(EnergyServantTest, TheBarRedrawsOnlyWhatChangedAndAStillFrameAllocatesNothing) {
    Start(3, TimeSpan::FromMinutes(5));
    Platform::Engine engine;
    Platform::GameObject& object = engine.Scenes().CreateScene("Bar").CreateGameObject("EnergyBar");
    auto& bar = object.AddComponent<EnergyBar>();
    bar._livesText = &object.CreateChild("Lives").AddComponent<Platform::Text>();
    bar._timerText = &object.CreateChild("Timer").AddComponent<Platform::Text>();
    bar.Construct(energyServant, std::nullopt);
    bar.UpdateUI();
    EXPECT_EQ(bar._livesText.Get()->GetText(), "3/5");
    EXPECT_EQ(bar._timerText.Get()->GetText(), "25:00");

    // Within one shown second nothing is formatted again.
    EXPECT_EQ(TestSupport::AllocationsDuring([&] {
                  for (int i = 0; i < 50; ++i) {
                      bar.UpdateUI();
                  }
              }),
              0);
    // Only the clock moves here, without a frame, so the new text comes from the bar's own reading
    // of the time left.
    clock.Advance(TimeSpan::FromSeconds(1));
    bar.UpdateUI();
    EXPECT_EQ(bar._timerText.Get()->GetText(), "24:59");
    // 5:01 was waited already. 25 minutes more make 30:01, which is one interval and one second.
    Pass(TimeSpan::FromMinutes(25));
    bar.UpdateUI();
    EXPECT_EQ(bar._livesText.Get()->GetText(), "4/5");
}

} // namespace

// The counters' fly-in names and targets: the spawner names of the three place tables, and a
// counter target that shares one count between overlapping fly-ins.
#include "core/flyin/FlyInTemplates.h"
#include "core/flyin/RefilingServant.h"
#include "core/widgets/UiKit.h"
#include "economy/DefaultSpawnPositionItem.h"
#include "economy/RefillPlaceTypeExt.h"
#include "economy/RefillingAttractor.h"
#include "platform/base/Exceptions.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Veltrane::App;
using Veltrane::Core::RefilingServant;
using Veltrane::Core::RefillTransaction;
using Veltrane::Core::UiKit;

namespace {

// Checks the names that tie a fly-in's start to its counter, then runs whole fly-ins against a
// real counter. A spawner name is the spawn place, a dash and the currency's place in the chosen
// table, so Coins end in "shop_coins" or "coins_panel_default" depending on the table. The counter
// tests rely on that name: the spawned item and the queued transactions must arrive at the same
// one. A currency that the table lacks throws and gives no name.
TEST(RefillPlaceTypeExt, SpawnerNamesJoinTheSpawnPlaceAndTheCurrencysPlace) {
    struct Case {
        CurrenciesType currency;
        RefillSpawnPlace place;
        RefillPlaceTypeExt::PlaceTypes table;
        const char* name;
    };
    const Case cases[] = {
        {CurrenciesType::Diamonds, RefillSpawnPlace::InGameExtraRewardPanel, RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes(),
         "in_game_extra_reward_panel-in_game_diamonds"},
        {CurrenciesType::Energy, RefillSpawnPlace::Default, RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes(),
         "default-energy_panel_default"},
        {CurrenciesType::PlayerExperience, RefillSpawnPlace::InGameBaseRewardPanel,
         RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes(), "in_game_base_reward_panel-in_game_player_experience"},
        {CurrenciesType::Coins, RefillSpawnPlace::Shop, RefillPlaceTypeExt::GetShopWindowAttractorPlaceTypes(), "shop_window-shop_coins"},
        {CurrenciesType::Coins, RefillSpawnPlace::Default, RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes(),
         "default-coins_panel_default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefillPlaceTypeExt::GetSpawnerName(c.currency, c.place, c.table), c.name);
    }
    EXPECT_THROW(RefillPlaceTypeExt::GetSpawnerName(CurrenciesType::Revives, RefillSpawnPlace::Default,
                                                    RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes()),
                 Platform::KeyNotFoundException);
}

// A coins counter wired to a servant as its fly-in target. The world is declared first, so it is
// destroyed last, after the servant that was constructed with its engine.
struct CounterTargetTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::RectTransform& spawnersRoot = UiKit::MakeStretched(canvas, "SpawnersRoot");
    std::shared_ptr<RefilingServant> servant = std::make_shared<RefilingServant>();
    RefillingAttractor* target = nullptr;
    Platform::Text* count = nullptr;

    // The order matters: the prefabs are registered and the servant constructed before use, and
    // the target gets its place and its text before it is handed to the servant.
    void SetUp() override {
        Veltrane::Core::FlyInTemplates::Register(world.Engine().Prefabs());
        servant->Construct({Platform::Ref<Platform::Transform>(&spawnersRoot)}, world.Engine());
        auto& rect = UiKit::MakeRect(canvas, "CoinsCounter", {200, 100}, {300, 800});
        count = &UiKit::MakeLabel(rect.GetGameObject(), "", 40.0f, Veltrane::Core::Theme::TitleText, {200, 100});
        target = &rect.GetGameObject().AddComponent<RefillingAttractor>();
        target->_place = AttractorPlaceType::CoinsPanelDefault;
        target->_counter = count;
        servant->InitializeResource(*target);
    }
    void Spawn(CurrenciesType currency) {
        auto& item = UiKit::MakeRect(canvas, "Spawn", {100, 100}, {0, -300}).GetGameObject();
        item.AddComponent<DefaultSpawnPositionItem>().Initialize(currency, RefillSpawnPlace::Default, *servant,
                                                                 RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes());
    }
    // One fly-in that takes the count from `initial` to `initial + added`. The first name is the
    // one Spawn gives for Coins, the second the target's place.
    void Queue(int initial, int added) {
        servant->AddRefillTransaction(
            std::make_shared<RefillTransaction>("default-coins_panel_default", "coins_panel_default", initial, added,
                                                UiKit::Sprite(Platform::Testing::RunSprites(), Veltrane::Core::Theme::DotSprite)));
    }
    // The label starts empty and std::stoi throws on text without a number, so call this only
    // after a transaction has been queued.
    int Shown() const { return std::stoi(count->GetText()); }
};

TEST_F(CounterTargetTest, OverlappingFlyInsCountFromTheLowestStartToTheHighestEndAndALaterOneFromItsOwn) {
    Spawn(CurrenciesType::Coins);
    Queue(100, 50);
    Queue(150, 20);
    // The lower start wins as soon as both are queued: 100, not 150.
    EXPECT_EQ(Shown(), 100);
    EXPECT_TRUE(target->IsPending());
    Platform::Task<> show = servant->ShowRefillingAsync({});
    int most = 0;
    ASSERT_TRUE(world.FramesUntil([&] {
        // Sampled on every check, the last one included, so a brief overshoot while counting is
        // caught as well.
        most = std::max(most, Shown());
        return show.IsCompleted();
    }));
    EXPECT_LE(most, 170);
    // The highest end is 150 + 20 = 170. The target stops being pending only when both fly-ins are
    // done.
    EXPECT_EQ(Shown(), 170);
    EXPECT_FALSE(target->IsPending());

    Spawn(CurrenciesType::Coins);
    // Nothing is pending now, so the count starts afresh at 40 and ends at 40 + 20 = 60; the
    // earlier 170 has no effect.
    Queue(40, 20);
    EXPECT_EQ(Shown(), 40);
    Platform::Task<> again = servant->ShowRefillingAsync({});
    ASSERT_TRUE(world.FramesUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(Shown(), 60);
}

} // namespace

/*
 * Checks what a gun's selector cell and the level reset window show for given data. Each test
 * registers the equipment templates with its own run's prefab registry and then instantiates by
 * key under the canvas, so registration has to come first. Gun data comes from GunRecord, whose
 * player, config and availability objects go into every record it makes. The cell is set up with a
 * record and then fed a new record or a fresh availability, while the window is taken through
 * Construct, Initialize and Setup in that order.
 */
#include "core/flyin/RefilingServant.h"
#include "meta/equipment/EquipmentSelectorItem.h"
#include "meta/equipment/EquipmentTemplates.h"
#include "meta/equipment/EquipmentUpgradeResetWindow.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Equipment;

namespace {

// A gun of `grades` grades with its icon, made into a record the way the screens make one.
struct GunRecord {
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    IconsConfig icons;
    std::shared_ptr<GunConfig> config = std::make_shared<GunConfig>();
    // Handed to each record by pointer. A test sets IsHaveUpdate here before calling Make; the
    // status is overwritten by Make itself.
    std::shared_ptr<GunAvailableUpgradeData> available =
        std::make_shared<GunAvailableUpgradeData>(GunsType::Gun02, false, EquipmentStatusType::NotAvailable);

    // The grades keep their default content, since only their number matters here. The icon
    // carries the same gun type as the config, and its colour is the one the cell's background is
    // compared with.
    explicit GunRecord(size_t grades) {
        config->GunType = GunsType::Gun02;
        config->Title = "Long rifle";
        config->GunUpgradeConfigs.resize(grades);
        GunIconConfig icon;
        icon.Type = GunsType::Gun02;
        icon.BgColor = {0.2f, 0.4f, 0.6f, 1.0f};
        icons.GunsIconConfigs.push_back(icon);
    }
    // Progress is the zero-based index of the last bought grade, -1 for none. It is written to the
    // player first, because UpdateUpgradeProgress then brings the record in line with it.
    std::shared_ptr<GunEquipmentData> Make(int32_t progress, EquipmentStatusType status) {
        player->GunsProgress[GunsType::Gun02] = progress;
        available->EquipmentStatusType = status;
        auto record =
            std::make_shared<GunEquipmentData>(player, icons, config, EquipmentExtension::GetEquipmentState(status), status, available);
        record->UpdateUpgradeProgress();
        return record;
    }
};

// A reference that holds nothing counts as not active, so an expected false also passes for an
// unset object, while an expected true needs a real one.
bool Active(const Platform::Ref<Platform::GameObject>& object) { return object.Get() != nullptr && object.Get()->ActiveSelf(); }

} // namespace

// One cell goes through all rows in order, so each row also checks that nothing of the previous
// record is left showing.
TEST(EquipmentCells, LevelTextPointsAndBadgesFollowTheRecord) {
    CoreUiTests::RunWorld world;
    EquipmentTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& canvas = world.Canvas();
    auto& cell = world.Engine().Prefabs().Instantiate<GunsEquipmentSelectorItem>(EquipmentTemplates::GunSelectorItemKey, &canvas);
    GunRecord gun(5);
    struct Case {
        int32_t progress;
        EquipmentStatusType status;
        bool ready;
        const char* level;
        bool badge;
        int points;
        EquipmentItemsStatesType look;
    };
    // Level text and points both come from progress + 1: progress 2 gives "3" and three points, -1
    // gives "0" and none. With five grades, progress 4 is the last index, so the text turns to
    // "max" while all five points show.
    const std::vector<Case> cases{
        // Neither owned nor affordable: locked, no level badge, no points, nothing to buy.
        {-1, EquipmentStatusType::NotAvailable, false, "0", false, 0, EquipmentItemsStatesType::Lock},
        // Affordable now: still locked, but marked as something to buy.
        {-1, EquipmentStatusType::AvailableForPurchase, false, "0", false, 0, EquipmentItemsStatesType::Lock},
        {-1, EquipmentStatusType::Bought, false, "0", false, 0, EquipmentItemsStatesType::NotApplied},
        {2, EquipmentStatusType::Bought, true, "3", true, 3, EquipmentItemsStatesType::NotApplied},
        {4, EquipmentStatusType::Applied, false, "max", true, 5, EquipmentItemsStatesType::Applied},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::string(Platform::Enums::NameOf(c.status).value_or("")));
        // Set for every row, because the availability object outlives the row and would otherwise
        // keep the previous value.
        gun.available->IsHaveUpdate = c.ready;
        auto record = gun.Make(c.progress, c.status);
        if (first) {
            // Only the first record goes in through Initialize. The later ones use
            // UpdateEquipmentData, which therefore has to redraw everything the checks below read.
            cell.Initialize(record, Platform::AssetLoader::TryCurrent());
            first = false;
        } else {
            cell.UpdateEquipmentData(record);
        }
        EXPECT_EQ(cell.LevelText.Get()->GetText(), c.level);
        EXPECT_EQ(Active(cell.Badge), c.badge);
        EXPECT_EQ(Active(cell.UpgradeBadge), record->IsReadyForPurchasing());
        int shownPoints = 0;
        for (const auto& point : cell._boughtPoints) {
            shownPoints += point.Get()->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shownPoints, c.points);
        // The look, name and colour are compared only for active states, so the count of exactly
        // one afterwards is what fails when no state is shown at all.
        int looks = 0;
        for (const auto& state : cell.EquipmentStates) {
            if (state.Get()->GetGameObject().ActiveSelf()) {
                ++looks;
                EXPECT_EQ(state.Get()->EquipmentItemsStatesType, c.look);
                EXPECT_EQ(state.Get()->EquipmentName.Get()->GetText(), "Long rifle");
                EXPECT_EQ(state.Get()->Bg.Get()->GetColor(), (Platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
            }
        }
        EXPECT_EQ(looks, 1);
    }
    EXPECT_EQ(EquipmentSelectorItem::LevelTextOf(-1, false), "0");
}

TEST(EquipmentCells, AClickPublishesTheRecordAndAFreshAvailabilityMovesTheBadge) {
    CoreUiTests::RunWorld world;
    EquipmentTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& canvas = world.Canvas();
    auto& cell = world.Engine().Prefabs().Instantiate<GunsEquipmentSelectorItem>(EquipmentTemplates::GunSelectorItemKey, &canvas);
    GunRecord gun(3);
    auto record = gun.Make(0, EquipmentStatusType::Bought);
    cell.Initialize(record, Platform::AssetLoader::TryCurrent());
    // A second set-up of the same cell does not double its clicks.
    cell.Initialize(record, Platform::AssetLoader::TryCurrent());
    std::vector<std::shared_ptr<IEquipmentData>> clicked;
    // Subscribed after both set-ups: if each of them had left its own button handler, the single
    // press below would publish two records.
    cell.OnButtonClick().Subscribe(cell, [&](std::shared_ptr<IEquipmentData> data) { clicked.push_back(std::move(data)); });
    cell.Button.Get()->Press();
    ASSERT_EQ(clicked.size(), 1u);
    // Compares pointers: subscribers get the very record the cell was given, not an equal copy.
    EXPECT_EQ(clicked[0], record);
    EXPECT_FALSE(Active(cell.UpgradeBadge));
    // No new record is passed here. The cell has to carry the fresh availability into the record
    // it already holds, which is why the record's own answer is checked too.
    cell.UpdateAvailableUpgrade(GunAvailableUpgradeData(GunsType::Gun02, true, EquipmentStatusType::Bought));
    EXPECT_TRUE(Active(cell.UpgradeBadge));
    EXPECT_TRUE(record->IsReadyForPurchasing());
    // The type of the out parameter selects the kind asked for; a cell holding a gun answers false
    // for a skin.
    std::shared_ptr<CharacterEquipmentData> skin;
    EXPECT_FALSE(cell.TryGetEquipmentData(skin));
    std::shared_ptr<GunEquipmentData> same;
    EXPECT_TRUE(cell.TryGetEquipmentData(same));
}

TEST(EquipmentResetWindow, ShowsTheLevelTheExplanationAndOneCellPerRefundedCurrency) {
    // The argument is the zero-based progress, so 1 reads as level 2.
    EXPECT_EQ(EquipmentUpgradeResetWindow::LevelText(1), "Lv.2");
    EXPECT_EQ(EquipmentUpgradeResetWindow::InfoText("gun"), "Resetting gun level refunds 100% of spent Materials and Resources.");
    EXPECT_EQ(EquipmentUpgradeResetWindow::InfoText("skin"), "Resetting skin level refunds 100% of spent Materials and Resources.");

    CoreUiTests::RunWorld world;
    EquipmentTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& canvas = world.Canvas();
    auto& window = world.Engine().Prefabs().Instantiate<EquipmentUpgradeResetWindow>(EquipmentTemplates::ResetWindowKey, &canvas);
    auto icons = std::make_shared<IconsConfig>();
    for (CurrenciesType kind : {CurrenciesType::Coins, CurrenciesType::Scrolls}) {
        CurrenciesIconConfig icon;
        icon.CurrenciesType = kind;
        icons->CurrenciesIconConfigs.push_back(icon);
    }
    auto flyIns = std::make_shared<Veltrane::Core::RefilingServant>();
    window.Construct(icons, flyIns);
    window.Initialize();
    window.Setup("gun", 1, {{CurrenciesType::Coins, 350}, {CurrenciesType::Scrolls, 3}});
    EXPECT_EQ(window._levelText.Get()->GetText(), "Lv.2");
    // Stops the test on a wrong count, since the lines below index both cells.
    ASSERT_EQ(window.RewardItems().size(), 2u);
    const InGameCurrencyRewardItem& coins = *window.RewardItems()[0].Get();
    EXPECT_EQ(coins.Currency(), CurrenciesType::Coins);
    EXPECT_EQ(coins._rewardCountText.Get()->GetText(), "350");
    EXPECT_EQ(coins.SpawnerName(), "in_game_base_reward_panel-in_game_coins");
    EXPECT_FALSE(coins._bonusBadge.Get()->ActiveSelf());
    EXPECT_EQ(window.RewardItems()[1].Get()->_rewardCountText.Get()->GetText(), "3");
}

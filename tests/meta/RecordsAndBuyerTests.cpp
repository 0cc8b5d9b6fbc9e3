/*
 * Checks the equipment records shown for guns and the drone, and the rule that picks the next
 * upgrade to buy. A record takes its progress from the player and its status from its own copy,
 * while a gun also shares an availability record with its owner, and the tests tell apart the
 * calls that change one or both. The buyer tests are tables of offers with the index expected to
 * be chosen.
 */
#include "meta/UpgradeBuyer.h"
#include "meta/equipment/EquipmentData.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Equipment;

namespace {

struct Gun {
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    IconsConfig icons;
    std::shared_ptr<GunConfig> config = std::make_shared<GunConfig>();
    // Held by shared pointer so that a test can change it behind a record and see what the record
    // notices.
    std::shared_ptr<GunAvailableUpgradeData> available =
        std::make_shared<GunAvailableUpgradeData>(GunsType::Gun02, false, EquipmentStatusType::NotAvailable);

    // The number of grades sets the maximum level: five grades have indices 0 to 4, so progress 4
    // is the last.
    explicit Gun(size_t grades) {
        config->GunType = GunsType::Gun02;
        config->GunUpgradeConfigs.resize(grades);
        GunIconConfig icon;
        icon.Type = GunsType::Gun02;
        icons.GunsIconConfigs.push_back(icon);
    }
    // Builds a new record at each call, so each one sees the saved progress as it stands at that
    // moment.
    GunEquipmentData Record() const {
        return GunEquipmentData(player, icons, config, EquipmentItemsStatesType::Lock, EquipmentStatusType::NotAvailable, available);
    }
};

} // namespace

TEST(EquipmentRecords, TheLastGradeIsTheMaximumAndAMissingEntryReadsNothingBought) {
    Gun gun(5);
    // No saved entry for Gun02: read as -1, not a throw.
    EXPECT_EQ(gun.Record().UpgradeProgress(), -1);
    struct Case {
        int32_t progress;
        bool max;
    };
    for (const Case& c : std::vector<Case>{{-1, false}, {3, false}, {4, true}}) {
        SCOPED_TRACE(c.progress);
        gun.player->GunsProgress[GunsType::Gun02] = c.progress;
        EXPECT_EQ(gun.Record().IsMaxLevel(), c.max);
    }
    Gun bare(0);
    // With no grades the last index is 0 - 1 = -1, the same as nothing bought, so the item counts
    // as finished.
    bare.player->GunsProgress[GunsType::Gun02] = -1;
    EXPECT_TRUE(bare.Record().IsMaxLevel());
    Gun noIcon(1);
    noIcon.icons.GunsIconConfigs.clear();
    // A missing icon already fails while the record is being built.
    EXPECT_THROW(noIcon.Record(), Platform::ArgumentNullException);
}

TEST(EquipmentRecords, StatusChangesReachTheAvailabilityRecordOnlyThroughTheirOwnCall) {
    Gun gun(2);
    GunEquipmentData record = gun.Record();
    EXPECT_FALSE(record.IsReadyForPurchasing());
    // Changed without telling the record, which still answers from it: readiness is read from the
    // shared object.
    gun.available->EquipmentStatusType = EquipmentStatusType::AvailableForPurchase;
    EXPECT_TRUE(record.IsReadyForPurchasing());
    // This call writes the status to the record and to the shared availability record alike.
    record.UpdateEquipmentStatusType(EquipmentStatusType::Bought);
    EXPECT_EQ(record.EquipmentStatusType(), EquipmentStatusType::Bought);
    EXPECT_EQ(gun.available->EquipmentStatusType, EquipmentStatusType::Bought);
    // This one changes the record alone, so the two now differ: Applied here, Bought there.
    record.ChangeEquipmentStatusType(EquipmentStatusType::Applied);
    EXPECT_EQ(gun.available->EquipmentStatusType, EquipmentStatusType::Bought);
    // Copies the status the other way, and Bought replaces Applied in the record.
    record.ChangeAvailableUpgradeData(*gun.available);
    EXPECT_EQ(record.EquipmentStatusType(), EquipmentStatusType::Bought);
    // Bought means owned but not worn, and both statuses short of a purchase show as locked.
    for (const auto& [status, state] : std::vector<std::pair<EquipmentStatusType, EquipmentItemsStatesType>>{
             {EquipmentStatusType::Applied, EquipmentItemsStatesType::Applied},
             {EquipmentStatusType::Bought, EquipmentItemsStatesType::NotApplied},
             {EquipmentStatusType::AvailableForPurchase, EquipmentItemsStatesType::Lock},
             {EquipmentStatusType::NotAvailable, EquipmentItemsStatesType::Lock}}) {
        EXPECT_EQ(EquipmentExtension::GetEquipmentState(status), state);
    }
}

TEST(EquipmentRecords, TheDroneReadsItsSkinsProgressAndTakesOnlyTheStatusOfAnAvailabilityRecord) {
    auto player = std::make_shared<PlayerData>();
    auto skin = std::make_shared<CharacterSkinConfig>();
    skin->CharacterType = CharacterType::CharacterType01;
    player->CharacterSkinEquipmentProgress[CharacterType::CharacterType01] = 2;
    DroneEquipmentData drone(player, skin, EquipmentItemsStatesType::Lock, EquipmentStatusType::NotAvailable);
    EXPECT_EQ(drone.EquipmentCategory(), EquipmentCategory::Supports);
    EXPECT_EQ(drone.UpgradeProgress(), 2);
    EXPECT_FALSE(drone.IsMaxLevel());
    EXPECT_FALSE(drone.IsReadyForPurchasing());

    CharacterAvailableUpgradeData available(CharacterType::CharacterType01, true, EquipmentStatusType::Bought);
    const IAvailableUpgradeData& any = available;
    EXPECT_TRUE(any.IsReadyForPurchasing());
    // The availability record is ready for purchasing, but the drone takes over its status and
    // leaves that flag behind.
    drone.ChangeAvailableUpgradeData(any);
    EXPECT_EQ(drone.EquipmentStatusType(), EquipmentStatusType::Bought);
    // The drone's flags stay its own.
    EXPECT_FALSE(drone.IsReadyForPurchasing());
    player->CharacterSkinEquipmentProgress[CharacterType::CharacterType01] = 3;
    // Reads the saved progress again after the change above.
    drone.UpdateUpgradeProgress();
    EXPECT_EQ(drone.UpgradeProgress(), 3);
}

TEST(UpgradeBuyer, TakesTheFewestCoinsThenScrollsThenTheFirstListedAndNoDiamonds) {
    using Offer = UpgradeBuyer::Offer;
    // An amount of zero adds no price entry, so an offer without coins has no coin price at all
    // rather than a price of 0.
    const auto offer = [](int coins, int scrolls, int diamonds, bool affordable) {
        Offer made;
        if (coins > 0) made.prices.push_back({CurrenciesType::Coins, coins});
        if (scrolls > 0) made.prices.push_back({CurrenciesType::Scrolls, scrolls});
        if (diamonds > 0) made.prices.push_back({CurrenciesType::Diamonds, diamonds});
        made.affordable = affordable;
        return made;
    };
    struct Case {
        std::vector<Offer> offers;
        std::optional<size_t> chosen;
    };
    // The answer is an index into the whole list, with unaffordable offers counted in. The diamond
    // row has no coins, so it would win on fewest coins if diamonds were not ruled out first.
    const std::vector<Case> cases{
        {{offer(300, 0, 0, true), offer(250, 0, 0, true)}, 1},
        {{offer(300, 0, 0, true), offer(250, 0, 0, false)}, 0}, // only what is payable
        {{offer(300, 2, 0, true), offer(300, 1, 0, true)}, 1},  // then scrolls
        {{offer(300, 1, 0, true), offer(300, 1, 0, true)}, 0},  // then the first listed
        {{offer(0, 0, 40, true), offer(900, 0, 0, true)}, 1},   // never diamonds
        {{offer(0, 0, 40, true)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The rows have no names, so a failure is reported by its index.
        SCOPED_TRACE(i);
        EXPECT_EQ(UpgradeBuyer::Choose(cases[i].offers), cases[i].chosen);
    }
    // Prices are joined in their listed order, and the currency's name stays plural for an amount
    // of 1.
    EXPECT_EQ(UpgradeBuyer::DescribePrice({{CurrenciesType::Coins, 660}, {CurrenciesType::Scrolls, 1}}), "660 coins and 1 scrolls");
}

// The talents, support-grade and equipment tabs: what their rows build and refuse, and the lookups.
#include "ConfigTestSupport.h"
#include "SheetTestSupport.h"

#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/sheets/SheetCells.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Veltrane::App;

namespace {

using GameDataTest::SheetFailure;

// A "-" means that nothing is charged in that currency: a row with "-" in all four columns builds
// an empty price list.
std::vector<SheetCell> NoPrices() { return {{"coins", "-"}, {"diamonds", "-"}, {"scrolls", "-"}, {"experience", "-"}}; }

// The title cell is the key inside literal quote characters, and the config's Title reads back
// without them. The key is copied into the title first and moved into the row only at the end;
// moving it earlier could leave the title empty. The cells in `values` are appended without
// looking for a column of the same name, so pass only columns that are not set here.
SheetRow TalentRow(std::string key, std::string group, std::string type, std::vector<SheetCell> values, std::string description = "\"D\"") {
    std::vector<SheetCell> cells = {
        {"group", std::move(group)}, {"type", std::move(type)}, {"title", "\"" + key + "\""}, {"description", std::move(description)}};
    for (auto& price : NoPrices()) {
        cells.push_back(price);
    }
    cells.insert(cells.end(), values.begin(), values.end());
    return SheetRow{std::move(key), std::move(cells)};
}

// Prepare runs before the first row is read. The order of the rows matters to the tests: the three
// default talents get the flat indexes 0, 1 and 2 in the order they are added, and fireball, the
// one special talent, is counted apart from them.
TalentsUpgradeConfig FourTalents() {
    TalentsUpgradeConfig config;
    config.Prepare();
    config.DeserializeFromTableRow(TalentRow("additional_damage", "0", "default", {{"value_1", "15"}}, "\"+{0} damage\""));
    config.DeserializeFromTableRow(TalentRow("critical_damage", "0", "default", {{"value_1", "5"}}));
    config.DeserializeFromTableRow(TalentRow("additional_health", "1", "default", {{"value_1", "50"}}));
    config.DeserializeFromTableRow(TalentRow("fireball", "1", "special", {{"value_1", "20"}, {"value_2", "10"}}, "\"{0} stays\""));
    return config;
}

using Place = std::tuple<std::string, int32_t, int32_t, bool>;
// Turns a place into a tuple so that one comparison covers all four values. It reads the title
// through Config, so the place must point to a config.
Place Of(const TalentsUpgradeConfig::TalentPlace& place) { return {place.Config->Title, place.GroupIndex, place.FlatIndex, place.IsLast}; }

// Reversed index i stands for the default talent with flat index 3 - 1 - i, so 0 gives
// additional_health at 2 and 2 gives additional_damage at 0.
TEST(TalentsUpgradeConfig, TheFourRowsGiveTheTreeAndItsReversedLookups) {
    const TalentsUpgradeConfig config = FourTalents();
    ASSERT_EQ(config.DefaultTalentsUpgradeConfigGroups.size(), 2u);
    ASSERT_EQ(config.SpecialTalentsUpgradeConfigGroups.size(), 1u);
    // The special group keeps the number from its row, 1, although it sits at position 0 of its
    // own vector. Position and GroupIndex are not interchangeable.
    EXPECT_EQ(config.SpecialTalentsUpgradeConfigGroups[0].GroupIndex, 1);
    EXPECT_EQ(config.GetTotalDefaultAbilitiesCount(), 3);
    EXPECT_EQ(config.GetTotalSpecialAbilitiesCount(), 1);

    // IsLast is judged within a group: critical_damage closes group 0 and additional_health is
    // alone in group 1, so both are last, while additional_damage has critical_damage after it.
    EXPECT_EQ(Of(config.GetReverseUpgradeConfig(0)), Place("additional_health", 1, 2, true));
    EXPECT_EQ(Of(config.GetReverseUpgradeConfig(1)), Place("critical_damage", 0, 1, true));
    EXPECT_EQ(Of(config.GetReverseUpgradeConfig(2)), Place("additional_damage", 0, 0, false));
    // The special lookup takes the same reversed index as the default one. Index 0 is the last
    // default talent of group 1, which has a special talent, and fireball shares its flat index 2.
    // Index 1 closes group 0, which has no special talent, and index 2 is not the last of its
    // group, so both come back empty.
    const auto special = config.GetReverseSpecialUpgradeConfig(0);
    ASSERT_TRUE(special.has_value());
    EXPECT_EQ(Of(*special), Place("fireball", 1, 2, true));
    EXPECT_FALSE(config.GetReverseSpecialUpgradeConfig(1).has_value());
    EXPECT_FALSE(config.GetReverseSpecialUpgradeConfig(2).has_value());
    // With three default talents, 3 is the first index past the end and -1 the first below the
    // start. A call that returns reaches ADD_FAILURE, and an exception of another type passes the
    // catch and fails the test as well.
    for (const int32_t index : {3, -1}) {
        try {
            config.GetReverseUpgradeConfig(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Index is out of bounds.") << index;
        }
    }
    // Progress 1 gives 3, which is the two default talents of group 0 plus the one of group 1.
    EXPECT_EQ(config.GetSpecialTalentProgress(0), 0);
    EXPECT_EQ(config.GetSpecialTalentProgress(1), 3);

    // A passive talent's description takes its value; an active one's stays as written.
    EXPECT_EQ(config.GetReverseUpgradeConfig(2).Config->Description, "+15 damage");
    EXPECT_EQ(special->Config->Description, "{0} stays");
    // The key of the row selects the concrete config class, so the cast proves that "fireball"
    // built the right one before value_1 and value_2 are read from its own fields.
    const auto* fireball = dynamic_cast<const FireBallGlobalUpgradeConfig*>(special->Config);
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(fireball->PlusDamage, 20);
    EXPECT_EQ(fireball->PlusDamageNear, 10);
    EXPECT_EQ(fireball->AvailableFromLevel, 1);
}

TEST(TalentsUpgradeConfig, ARefusedRowLeavesNoEntryAndAProgressPastTheGroupsIsClamped) {
    TalentsUpgradeConfig config = FourTalents();
    // The text before the colon is the column that the exception blames. A missing value_1 and an
    // unreadable group both end in a bare space, because the message does not repeat the cell.
    // "Saw" fails because ability keys are matched with their case.
    const std::vector<std::pair<SheetRow, std::string>> cases = {
        {TalentRow("accelerated_cooldown", "1", "default", {{"value_1", "1"}}),
         "key: The ability 'accelerated_cooldown' has no talent record."},
        {TalentRow("additional_health", "1", "default", {}), "value_1: Can't parse value "},
        {TalentRow("additional_health", "one", "default", {{"value_1", "1"}}), "group: Can't parse grade "},
        {TalentRow("Saw", "1", "special", {{"value_1", "1"}, {"value_2", "1"}}), "key: Enum value with description 'Saw' not found."},
    };
    for (const auto& [row, failure] : cases) {
        EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(row); }), failure) << row.Key;
    }
    // The counts are still 3 and 1, so a row must be fully converted before it is stored. Two of
    // the refused rows name group 1, which already exists and could have kept a half-built talent.
    EXPECT_EQ(config.GetTotalDefaultAbilitiesCount(), 3);
    EXPECT_EQ(config.GetTotalSpecialAbilitiesCount(), 1);
    GameDataTest::LogCapture log;
    // The config has groups 0 and 1, so 5 is treated as 1 and gives 3, and -2 is treated as 0 and
    // gives 0. Each correction writes one log line, hence two in all.
    EXPECT_EQ(config.GetSpecialTalentProgress(5), 3);
    EXPECT_EQ(config.GetSpecialTalentProgress(-2), 0);
    EXPECT_EQ(log.Texts().size(), 2u);
    EXPECT_NE(log.Texts().at(0).find("special talent progress 5 is outside 0..1"), std::string::npos) << log.Texts().at(0);

    // "Special" is not "special": a default talent.
    config.DeserializeFromTableRow(TalentRow("saw", "1", "Special", {{"value_1", "1"}, {"value_2", "1"}}));
    // The count goes from 3 to 4, so an unknown spelling of the type is accepted, not refused.
    EXPECT_EQ(config.GetTotalDefaultAbilitiesCount(), 4);
}

// Only coins carry a price, so a test can see that the "-" columns add nothing. The ability's own
// value cells come from the caller, since their number differs between abilities.
SheetRow SupportRow(std::string key, std::string stage, std::vector<SheetCell> values) {
    std::vector<SheetCell> cells = {{"stage", std::move(stage)}, {"cooldown", "0.5"},      {"ability_experience", "10"},
                                    {"title", "\"T\""},          {"description", "\"D\""}, {"coins", "200"},
                                    {"diamonds", "-"},           {"scrolls", "-"},         {"experience", "-"}};
    cells.insert(cells.end(), values.begin(), values.end());
    return SheetRow{std::move(key), std::move(cells)};
}

// The saw row stands between two fireball rows, so rows must be grouped by key and not by being
// neighbours. The groups keep the order in which their keys first appear.
TEST(UpgradeSupportAbilitiesConfig, RowsGroupByAbilityAndStagesAreBuiltOnce) {
    UpgradeSupportAbilitiesConfig config;
    config.DeserializeFromTableRow(SupportRow("fireball", "1", {{"value_1", "10"}, {"value_2", "5"}}));
    config.DeserializeFromTableRow(SupportRow("saw", "1", {{"value_1", "8"}, {"value_2", "1"}}));
    config.DeserializeFromTableRow(SupportRow("fireball", "2", {{"value_1", "15"}, {"value_2", "5"}}));
    ASSERT_EQ(config.ConfigGroups.size(), 2u);
    ASSERT_EQ(config.ConfigGroups[0].AbilitiesList.size(), 2u);
    // The stage cell becomes AvailableFromLevel, so the second fireball grade has level 2 while
    // its list index is 1.
    EXPECT_EQ(config.ConfigGroups[0].AbilitiesList[1].UpgradeConfig->AvailableFromLevel, 2);
    EXPECT_EQ(config.ConfigGroups[1].AbilitiesList[0].UpgradeConfig->AbilityType, AbilityType::Saw);
    const auto* grade = dynamic_cast<const FireBallGlobalUpgradeConfig*>(config.ConfigGroups[0].AbilitiesList[0].UpgradeConfig.get());
    ASSERT_NE(grade, nullptr);
    EXPECT_FLOAT_EQ(grade->AcceleratedCooldownSec, 0.5f);
    EXPECT_EQ(grade->AbilityExperience, 10);
    EXPECT_EQ(grade->GetPrice(), (std::vector<InGamePrice>{{CurrenciesType::Coins, 200}}));

    // A stage may occur once per ability. critical_damage is not in the list of active abilities
    // and is refused as a key. The freeze row has a valid value_2 of 1.5 but no value_3, so the
    // failure names the third column.
    const std::vector<std::pair<SheetRow, std::string>> cases = {
        {SupportRow("fireball", "2", {{"value_1", "1"}, {"value_2", "1"}}), "stage: The stage 2 of 'fireball' is already a grade."},
        {SupportRow("critical_damage", "1", {{"value_1", "1"}}), "key: abilityType: critical_damage"},
        {SupportRow("freeze", "1", {{"value_1", "1"}, {"value_2", "1.5"}}), "value_3: Can't parse value "},
    };
    for (const auto& [row, failure] : cases) {
        EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(row); }), failure) << row.Key;
    }
    // The refused freeze row must not leave an empty group behind; otherwise there would be three.
    EXPECT_EQ(config.ConfigGroups.size(), 2u);
    config.DeserializeFromTableRow(SupportRow("fireball", "3", {{"value_1", "20"}, {"value_2", "10"}}));

    // Stage lookups answer from what Initialize builds out of the groups, so every row has to be
    // read first. The maximum is the number of grades: with three fireball grades, 3 is the
    // maximum and 2 is not.
    config.Initialize();
    EXPECT_FALSE(config.IsMaxStage(AbilityType::FireBall, 2));
    EXPECT_TRUE(config.IsMaxStage(AbilityType::FireBall, 3));
    // Freeze never got a group, and asking about an ability without one throws instead of
    // returning false.
    EXPECT_THROW(config.IsMaxStage(AbilityType::Freeze, 0), Platform::KeyNotFoundException);
    // A second run builds nothing again.
    config.ConfigGroups[0].AbilitiesList.pop_back();
    // Two grades are left now, so a rebuild would make 2 the maximum. The answers below are still
    // those for three grades.
    config.Initialize();
    EXPECT_TRUE(config.IsMaxStage(AbilityType::FireBall, 3));
    EXPECT_FALSE(config.IsMaxStage(AbilityType::FireBall, 2));
}

// Broken groups cannot come from rows, which are merged by key, so the test puts them into the
// vector directly: one without grades and a second copy of the saw group.
TEST(UpgradeSupportAbilitiesConfig, AnEmptyOrRepeatedGroupIsLoggedAndSkippedAtStart) {
    UpgradeSupportAbilitiesConfig config;
    config.DeserializeFromTableRow(SupportRow("saw", "1", {{"value_1", "8"}, {"value_2", "1"}}));
    config.ConfigGroups.emplace_back();
    config.ConfigGroups.push_back(config.ConfigGroups[0]);
    GameDataTest::LogCapture log;
    config.Initialize();
    EXPECT_EQ(log.Texts().size(), 2u);
    ASSERT_NE(config.StageNumbers(AbilityType::Saw), nullptr);
    // Stage numbers count the grades from 0 and do not repeat the stage column, so the single
    // grade of stage 1 gives {0}. Had the copied group been added too, there would be a second
    // number.
    EXPECT_EQ(*config.StageNumbers(AbilityType::Saw), (std::vector<int32_t>{0}));
}

// Cooldown and critical damage are parameters because the tests need a negative cooldown and an
// unreadable critical damage. The other cells stay fixed and valid.
SheetRow GunRow(std::string key, std::string stage, std::string cooldown = "0.1", std::string criticalDamage = "0.5") {
    return SheetRow{std::move(key),
                    {{"stage", std::move(stage)},
                     {"damage", "5"},
                     {"critical_damage", std::move(criticalDamage)},
                     {"critical_damage_chance", "0.05"},
                     {"cartridges_count", "2"},
                     {"attack_distance", "1.5"},
                     {"cooldown", std::move(cooldown)},
                     {"title", "\"Gun\""},
                     {"description", "\"+{damage}\""},
                     {"coins", "100"},
                     {"diamonds", "-"},
                     {"scrolls", "-"},
                     {"experience", "-"}}};
}

TEST(GunsEquipmentsConfig, BlocksBecomeGunsWithGradesAndTheViewFollowsTheProgress) {
    GunsEquipmentsConfig config;
    // Stage 0 is the base row that creates the gun, and higher stages add grades to it. The last
    // gun_01 row follows a gun_02 row, so a grade must find its gun by key, not by taking the
    // latest one.
    for (const auto& [key, stage] :
         std::vector<std::pair<std::string, std::string>>{{"gun_01", "0"}, {"gun_01", "1"}, {"gun_02", "0"}, {"gun_01", "2"}}) {
        config.DeserializeFromTableRow(GunRow(key, stage));
    }
    ASSERT_EQ(config.GunsConfigs.size(), 2u);
    const GunConfig& gun = config.GetGun(GunsType::Gun01);
    // Three gun_01 rows give two grades, since the base row is not in the list. Index 1 therefore
    // holds stage 2.
    ASSERT_EQ(gun.GunUpgradeConfigs.size(), 2u);
    EXPECT_EQ(gun.GunUpgradeConfigs[1].StageNumber, 2);
    EXPECT_FLOAT_EQ(gun.GunUpgradeConfigs[0].MinusCooldown, 0.1f);
    EXPECT_EQ(gun.GetTitle(), "Gun");
    EXPECT_EQ(gun.GetDescription(), "+{damage}");
    // The gun rows name no icon, and asking for it gives null instead of throwing.
    EXPECT_EQ(gun.GetIcon(Platform::AssetLoader::TryCurrent()), nullptr);
    EXPECT_EQ(gun.GetUpgradeConfigs().size(), 2u);

    const std::vector<std::pair<SheetRow, std::string>> cases = {
        {GunRow("gun_03", "1"), "stage: The grade row of 'gun_03' comes before its base row."},
        {GunRow("gun_02", "0"), "stage: The gun 'gun_02' already has a base row."},
        {GunRow("gun_02", "1", "0.1", "much"), "critical_damage: Can't parse critical_damage "},
    };
    for (const auto& [row, failure] : cases) {
        EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(row); }), failure) << row.Key;
    }
    // gun_02 exists from its base row but has no grade, so the row with the unreadable critical
    // damage was dropped whole.
    EXPECT_TRUE(config.GetGun(GunsType::Gun02).GunUpgradeConfigs.empty());
    // An author may lengthen a cooldown: a negative cell is stored as written (the battle's
    // cooldown floor is the battle's business).
    config.DeserializeFromTableRow(GunRow("gun_02", "1", "-0.1"));
    // The same stage was refused above and is accepted here, which shows that the failed attempt
    // did not reserve it.
    ASSERT_EQ(config.GetGun(GunsType::Gun02).GunUpgradeConfigs.size(), 1u);
    EXPECT_FLOAT_EQ(config.GetGun(GunsType::Gun02).GunUpgradeConfigs[0].MinusCooldown, -0.1f);

    // Three different keys let each lookup below show which entry it used.
    config.GunsConfigs[0].GunEquipmentViewPrefab = TemplateKey("Guns/base");
    config.GunsConfigs[0].GunUpgradeConfigs[0].GunEquipmentViewPrefab = TemplateKey("Guns/grade_1");
    config.GunsConfigs[0].GunUpgradeConfigs[1].GunEquipmentViewPrefab = TemplateKey("Guns/grade_2");
    // Progress is the index of the current grade, and -1 means the base view.
    EXPECT_EQ(config.GetGunInMenuEquipmentViewPrefab(GunsType::Gun01, -1).Key(), "Guns/base");
    EXPECT_EQ(config.GetGunInMenuEquipmentViewPrefab(GunsType::Gun01, 0).Key(), "Guns/grade_1");
    GameDataTest::LogCapture log;
    // With two grades the valid range is -1 to 1, so 7 uses grade index 1 and -4 uses the base,
    // each with one log line. A gun without any row cannot be corrected this way and throws.
    EXPECT_EQ(config.GetGunInMenuEquipmentViewPrefab(GunsType::Gun01, 7).Key(), "Guns/grade_2");
    EXPECT_EQ(config.GetGunInMenuEquipmentViewPrefab(GunsType::Gun01, -4).Key(), "Guns/base");
    EXPECT_EQ(log.Texts().size(), 2u);
    EXPECT_THROW(config.GetGunInMenuEquipmentViewPrefab(GunsType::Gun05, -1), Platform::InvalidOperationException);
}

SheetRow SkinRow(std::string key, std::string stage, std::string damage) {
    return SheetRow{std::move(key),
                    {{"stage", std::move(stage)},
                     {"damage", std::move(damage)},
                     {"health", "100"},
                     {"repair", "5"},
                     {"title", "\"S\""},
                     {"description", "\"D\""},
                     {"coins", "-"},
                     {"diamonds", "-"},
                     {"scrolls", "-"},
                     {"experience", "-"}}};
}

TEST(CharactersEquipmentsConfig, GradesKeepHealthAndRepairAndTheMaterialLookupIsTheTools) {
    CharactersEquipmentsConfig config;
    // A base row needs FaceMaterialLookup, so the tool has to set it before reading rows. The same
    // row succeeds afterwards, so the refusal left no entry.
    EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(SkinRow("character_type_01", "0", "0")); }),
              "key: The face material lookup is available only in the editor.");
    config.FaceMaterialLookup = [](std::string_view name) { return MaterialKey("Heads/" + std::string(name)); };
    config.DeserializeFromTableRow(SkinRow("character_type_01", "0", "0"));
    config.DeserializeFromTableRow(SkinRow("character_type_01", "1", "50"));
    EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(SkinRow("character_type_01", "2", "")); }), "damage: Can't parse damage ");
    ASSERT_EQ(config.CharactersEquipmentsConfigs.size(), 1u);
    const CharacterSkinConfig& skin = config.CharactersEquipmentsConfigs[0];
    EXPECT_EQ(skin.FaceMaterial.Key(), "Heads/character_type_01/1.mat");
    // The row for stage 2 had an empty damage cell and was refused, leaving the one grade of stage
    // 1.
    ASSERT_EQ(skin.CharacterEquipmentUpgradeConfigs.size(), 1u);
    EXPECT_EQ(skin.CharacterEquipmentUpgradeConfigs[0].PlusHealth, 100);
    EXPECT_EQ(skin.CharacterEquipmentUpgradeConfigs[0].PlusRepairPerSec, 5);
    EXPECT_TRUE(skin.CharacterEquipmentUpgradeConfigs[0].GetPrice().empty());

    DronesEquipmentsConfig drone;
    drone.DroneEquipmentView = TemplateKey("Drone/view");
    EXPECT_EQ(drone.GetGunInMenuEquipmentViewPrefab().Key(), "Drone/view");
}

TEST(UpgradeSupportAbilitiesConfig, TheContainerInitialisesTheBoundConfigAtStart) {
    GameDataTest::LogCapture log;
    const GameConfigs configs = GameConfigs::Load(GameDataTest::SourceContent() / "configs");
    Platform::Context context;
    configs.Bind(context.GetContainer());
    // Nothing here calls Initialize, so the stage numbers read below exist only because running
    // the context did it. Bind must come before Run, and Resolve after it.
    context.Run();
    const auto support = context.GetContainer().Resolve<UpgradeSupportAbilitiesConfig>();
    ASSERT_NE(support->StageNumbers(AbilityType::FireBall), nullptr);
    // These values come from the config files in the source content: five grades each for fireball
    // and saw. Adding or removing a grade there means changing the expected numbers here.
    EXPECT_EQ(*support->StageNumbers(AbilityType::FireBall), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(support->IsMaxStage(AbilityType::Saw, 4));
    EXPECT_TRUE(support->IsMaxStage(AbilityType::Saw, 5));
}

TEST(AbilityUtils, ListsKeepTheOfferOrderAndNoneBelongsToNeither) {
    using Abilities::AbilityActionType;
    std::vector<int32_t> active;
    for (const AbilityType type : AbilityUtils::GetAbilityByActionType(AbilityActionType::Active)) {
        active.push_back(static_cast<int32_t>(type));
    }
    // The order is part of the contract and is not numeric: Saw, 108, comes between Lightning,
    // 103, and FireBall, 105. Sorting the list by value would break this.
    EXPECT_EQ(active, (std::vector<int32_t>{100, 101, 102, 103, 108, 105, 106, 107}));
    // Comparing addresses proves that both calls return the same list and not a copy.
    EXPECT_EQ(&AbilityUtils::GetAbilityByActionType(AbilityActionType::Passive), &AbilityUtils::PassiveAbilities());
    EXPECT_EQ(AbilityUtils::PassiveAbilities().size(), 10u);
    EXPECT_FALSE(AbilityUtils::IsActiveAbility(AbilityType::None));
    EXPECT_FALSE(AbilityUtils::IsPassiveAbility(AbilityType::None));
    EXPECT_TRUE(AbilityUtils::IsActiveAbility(AbilityType::Saw));
    EXPECT_TRUE(AbilityUtils::IsPassiveAbility(AbilityType::DamageReflection));
    // Only 0 and 1 are action types, so 7 must throw and not fall back to one of the lists.
    EXPECT_THROW(AbilityUtils::GetAbilityByActionType(static_cast<AbilityActionType>(7)), Platform::ArgumentOutOfRangeException);

    UpgradeConfigGroup::UpgradeConfigWrapper wrapper;
    // A wrapper without a config shows a prompt, so DisplayName must test the pointer before it
    // reads the title.
    EXPECT_EQ(wrapper.DisplayName(), "Select upgrade");
    wrapper.UpgradeConfig = std::make_shared<SawGlobalUpgradeConfig>();
    wrapper.UpgradeConfig->Title = "Saw I";
    EXPECT_EQ(wrapper.DisplayName(), "Saw I");
    EXPECT_TRUE(wrapper.UpgradeConfig->GetPrice().empty());
}

} // namespace

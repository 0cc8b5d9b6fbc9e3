// The cell rules every tab shares, and the configs' converters on small rows.
#include "ConfigTestSupport.h"
#include "SheetTestSupport.h"

#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/sheets/SheetCells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Veltrane::App;

namespace {

// Keeps the cells in the given order and lets a column name occur twice, which the test of the
// leftmost column relies on.
SheetRow Row(std::string key, std::vector<SheetCell> cells) { return SheetRow{std::move(key), std::move(cells)}; }

using GameDataTest::SheetFailure;

TEST(SheetCells, IntegerAndDecimalCellsReadInvariantlyOrFailWithTheColumnsMessage) {
    // An empty optional means that the reader must fail on the cell. The two expectations are
    // separate because 7.0 and 1.5 are decimals but not integers.
    struct Case {
        std::string cell;
        std::optional<int32_t> integer;
        std::optional<float> decimal;
    };
    // Blanks around a number and a leading plus are accepted. A comma is refused both as a decimal
    // mark (1,5) and as a thousands separator (1,000), so a cell reads the same in any locale. nan
    // and 1e999, which is too large for a float, are refused instead of becoming NaN or infinity.
    const std::vector<Case> cases = {
        {" 7 ", 7, 7.0f},
        {"-3", -3, -3.0f},
        {"+4", 4, 4.0f},
        {"7.0", std::nullopt, 7.0f},
        {"1.5", std::nullopt, 1.5f},
        {"1,5", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"12%", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const SheetRow row = Row("gun_01", {{"stage", c.cell}});
        if (c.integer) {
            EXPECT_EQ(SheetCells::Integer(row, "stage", "Can't parse stage "), *c.integer) << c.cell;
        } else {
            // The failure text is the column name, a colon and the caller's message unchanged,
            // down to its trailing space.
            EXPECT_EQ(SheetFailure([&] { SheetCells::Integer(row, "stage", "Can't parse stage "); }), "stage: Can't parse stage ")
                << c.cell;
        }
        if (c.decimal) {
            EXPECT_FLOAT_EQ(SheetCells::Decimal(row, "stage", "Can't parse stage "), *c.decimal) << c.cell;
        } else {
            EXPECT_EQ(SheetFailure([&] { SheetCells::Decimal(row, "stage", "Can't parse stage "); }), "stage: Can't parse stage ")
                << c.cell;
        }
    }
    // A row without the column fails with the same text as a blank or unreadable cell.
    EXPECT_EQ(SheetFailure([&] { SheetCells::Integer(Row("gun_01", {}), "stage", "Can't parse stage "); }), "stage: Can't parse stage ");
}

// The number passed to Value is the suffix of the column: 1 reads value_1.
TEST(SheetCells, ValueCellsTakeTheFirstNumberAndKeepItsSign) {
    const SheetRow row =
        Row("saw",
            {{"value_1", "+15%"}, {"value_2", "12abc"}, {"value_3", "-5"}, {"value_4", "0.25 s"}, {"value_5", "x3"}, {"value_6", "2.5"}});
    EXPECT_EQ(SheetCells::Value<int32_t>(row, 1), 15);
    EXPECT_EQ(SheetCells::Value<int32_t>(row, 2), 12);
    EXPECT_EQ(SheetCells::Value<int32_t>(row, 3), -5);
    EXPECT_FLOAT_EQ(SheetCells::Value<float>(row, 4), 0.25f);
    // Text before the number is passed over as well as text after it: x3 gives 3, as 12abc gives
    // 12.
    EXPECT_EQ(SheetCells::Value<int32_t>(row, 5), 3);
    EXPECT_FLOAT_EQ(SheetCells::Value<float>(row, 6), 2.5f);
    // The number is cut out first and converted afterwards. 2.5 is taken whole, so asking for an
    // integer fails instead of giving 2.
    EXPECT_EQ(SheetFailure([&] { SheetCells::Value<int32_t>(row, 6); }), "value_6: The input string '2.5' was not in a correct format.");
    EXPECT_EQ(SheetFailure([&] {
                  SheetCells::Value<int32_t>(Row("saw", {{"value_1", "many"}}), 1);
              }),
              "value_1: В строке 'many' не найдено число.");
    // A blank cell has its own message, different from the one for a cell with text but no number.
    EXPECT_EQ(SheetFailure([&] { SheetCells::Value<int32_t>(Row("saw", {{"value_1", " "}}), 1); }), "value_1: Can't parse value ");
}

// A text cell must carry its quotes: two quotes alone are a valid empty text, while a bare x and
// an absent column are both failures.
TEST(SheetCells, TextsLoseTheirQuotesAndOnlyTheLeftmostColumnOfANameIsRead) {
    const SheetRow row =
        Row("gun_01", {{"title", "\"Rusty rifle\""}, {"description", "\"\""}, {"short", "x"}, {"damage", "5"}, {"damage", "9"}});
    EXPECT_EQ(SheetCells::Text(row, "title"), "Rusty rifle");
    EXPECT_EQ(SheetCells::Text(row, "description"), "");
    EXPECT_EQ(SheetFailure([&] { SheetCells::Text(row, "short"); }), "short: Can't parse text short ");
    EXPECT_EQ(SheetFailure([&] { SheetCells::Text(row, "missing"); }), "missing: Can't parse text missing ");
    // The row has damage twice, 5 and then 9, and the left one is read.
    EXPECT_EQ(SheetCells::Integer(row, "damage", "Can't parse damage "), 5);
}

TEST(SheetCells, PricesAreTheFourCurrenciesInOrderAboveZero) {
    struct Case {
        std::vector<std::string> cells; // coins, diamonds, scrolls, experience
        std::vector<InGamePrice> prices;
    };
    // A dash, a blank, a zero and a negative amount all mean that the currency is not part of the
    // price, without an error. In the last case 10 coins and 5 experience give two entries.
    const std::vector<Case> cases = {
        {{"-", "", "0", "-20"}, {}},
        {{"- 5", " ", "-", "-"}, {}},
        {{"", "150", "", ""}, {{CurrenciesType::Diamonds, 150}}},
        {{"10", "-", "-", "5"}, {{CurrenciesType::Coins, 10}, {CurrenciesType::Experience, 5}}},
    };
    for (const auto& c : cases) {
        // The columns are deliberately out of order, experience first, to show that the order of
        // the prices comes from the currencies and not from the sheet.
        const SheetRow row =
            Row("gun_01", {{"experience", c.cells[3]}, {"coins", c.cells[0]}, {"scrolls", c.cells[2]}, {"diamonds", c.cells[1]}});
        EXPECT_EQ(SheetCells::Prices(row), c.prices) << c.cells[0] << "|" << c.cells[1];
    }
    // A word in a price cell is an error, unlike a dash or a blank. So is an absent column: the
    // row below has coins alone and fails at diamonds, the next currency read.
    const SheetRow word = Row("gun_01", {{"coins", "ten"}, {"diamonds", ""}, {"scrolls", ""}, {"experience", ""}});
    EXPECT_EQ(SheetFailure([&] { SheetCells::Prices(word); }), "coins: Ошибка преобразования строки 'ten' в тип Int32.");
    EXPECT_EQ(SheetFailure([&] { SheetCells::Prices(Row("gun_01", {{"coins", "1"}})); }), "diamonds: Can't parse price diamonds ");
}

TEST(SheetCells, KeysAreExactVocabularyTextsAndBlankKeysAreSkipped) {
    EXPECT_EQ(SheetCells::Key<GunsType>(Row("gun_03", {})), GunsType::Gun03);
    // The key is compared with its case, so Gun_03 does not match gun_03.
    EXPECT_EQ(SheetFailure([&] { SheetCells::Key<GunsType>(Row("Gun_03", {})); }), "key: Enum value with description 'Gun_03' not found.");
    for (const char* key : {"", "  ", "\t"}) {
        EXPECT_TRUE(SheetCells::IsSkipped(Row(key, {{"damage", "5"}}))) << key;
    }
    // A skipped row is not validated: this one lacks the other gun columns, yet it neither fails
    // nor leaves a record.
    GunsEquipmentsConfig guns;
    guns.DeserializeFromTableRow(Row(" ", {{"stage", "0"}}));
    EXPECT_TRUE(guns.GunsConfigs.empty());
}

// A default-abilities row of `key` with the given cells over a complete base.
SheetRow AbilityRow(std::string key, std::vector<SheetCell> cells) {
    // The given cells replace base cells of the same name, as with the title in the test below, so
    // a case spells out just what it varies.
    return Row(std::move(key), GameDataTest::Overlaid({{"cooldown", "8"}, {"title", "\"T\""}, {"description", "\"D\""}}, cells));
}

// One config serves the whole test. The saw record added first is still there when the failing
// rows run, and the last of them depends on it.
TEST(DefaultAbilitiesConfig, RowsBecomeTheAbilitysRecordOrFailWithTheirMessage) {
    DefaultAbilitiesConfig config;
    config.DeserializeFromTableRow(AbilityRow("saw", {{"value_1", "12abc"}, {"value_2", "3"}, {"title", "\"Saw\""}}));
    const SawDefaultConfig* saw = nullptr;
    // An ASSERT, because the lines below dereference the pointer that this call fills.
    ASSERT_TRUE(config.TryGetConfig(AbilityType::Saw, saw));
    EXPECT_EQ(saw->Damage, 12);
    EXPECT_EQ(saw->Count, 3);
    EXPECT_EQ(saw->Title, "Saw");
    EXPECT_FLOAT_EQ(saw->CooldownSec, 8.0f);
    EXPECT_EQ(saw->GetRarelyText(), "Uncommon");

    struct Case {
        SheetRow row;
        std::string failure;
    };
    // The order of the checks shows here. The first two rows repeat saw, yet their cooldown is
    // reported, so the cells are read before the duplicate is noticed. Only the last row, with
    // good cells, reaches the duplicate message.
    const std::vector<Case> cases = {
        {AbilityRow("saw", {{"cooldown", "soon"}, {"value_1", "1"}, {"value_2", "1"}}), "cooldown: Can't parse cooldown"},
        {Row("saw", {{"title", "\"T\""}, {"description", "\"D\""}, {"value_1", "1"}, {"value_2", "1"}}), "cooldown: Can't parse cooldown"},
        {AbilityRow("critical_damage", {{"value_1", "1"}}), "key: abilityType: critical_damage"},
        {AbilityRow("none", {}), "key: abilityType: none"},
        {AbilityRow("lightning", {{"value_1", "5"}}), "value_2: Can't parse value "},
        {AbilityRow("saw", {{"value_1", "1"}, {"value_2", "1"}}), "key: The ability 'saw' already has a record."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(c.row); }), c.failure) << c.row.Key;
    }
    // Still the one saw record: none of the refused rows was stored.
    EXPECT_EQ(config.DefaultAbilitiesConfigs.size(), 1u);

    const FreezeDefaultConfig* freeze = nullptr;
    // A lookup throws both for an ability without a record and, below, for a record of another
    // type than the pointer asks for.
    EXPECT_THROW(config.TryGetConfig(AbilityType::Freeze, freeze), Platform::ArgumentOutOfRangeException);
    const FreezeDefaultConfig* mistyped = nullptr;
    EXPECT_THROW(config.TryGetConfig(AbilityType::Saw, mistyped), Platform::ArgumentOutOfRangeException);
}

// The values are appended behind the base cells. Because the leftmost column of a name is read, a
// cell repeated here would not override the base, unlike in AbilityRow.
SheetRow GradeRow(std::string key, std::string grade, std::vector<SheetCell> values) {
    std::vector<SheetCell> cells = {{"grade", std::move(grade)}, {"cooldown_percent", "0.1"}, {"title", "\"T\""}, {"description", "\"D\""}};
    cells.insert(cells.end(), values.begin(), values.end());
    return Row(std::move(key), std::move(cells));
}

TEST(SessionUpgradeAbilitiesConfig, GradesMustBeOneToNAndLookupsFollowThem) {
    SessionUpgradeAbilitiesConfig config;
    // Grades are added in rising order from 1. The count is kept per ability, so iceball below
    // starts at 1 again.
    for (const char* grade : {"1", "2", "3"}) {
        config.DeserializeFromTableRow(GradeRow("saw", grade, {{"value_1", "0.2"}, {"value_2", "1"}}));
    }
    config.DeserializeFromTableRow(GradeRow("iceball", "1", {{"value_1", "0.3"}, {"value_2", "1"}}));
    EXPECT_EQ(config.GetMaxGrade(AbilityType::Saw), 3);
    EXPECT_EQ(config.GetMaxGrade(AbilityType::Freeze), 0);
    // Past the last grade GetAbilitySettings returns null, whereas TryGetSettings throws for the
    // same grade 4 further down. A caller has to handle the two differently.
    EXPECT_EQ(config.GetAbilitySettings(AbilityType::Saw, 4), nullptr);
    const SawSessionUpgradeConfig* saw = nullptr;
    ASSERT_TRUE(config.TryGetSettings(AbilityType::Saw, 2, saw));
    EXPECT_EQ(saw->Grade, 2);
    EXPECT_EQ(saw->PlusCount, 1);
    EXPECT_THROW(config.TryGetSettings(AbilityType::Saw, 4, saw), Platform::ArgumentOutOfRangeException);
    EXPECT_FLOAT_EQ(config.IceBallConfigs.at(0).PlusRadius, 1.0f);
    // A value that is no ability of this config throws, while a known ability without grades, such
    // as Freeze above, has a maximum grade of 0.
    EXPECT_THROW(config.GetAbilitySettings(static_cast<AbilityType>(104), 1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(config.GetMaxGrade(AbilityType::None), Platform::ArgumentOutOfRangeException);

    struct Case {
        SheetRow row;
        std::string failure;
    };
    // Saw has grades 1 to 3, so the next must be 4: a gap (5) and a repeat (3) are refused alike.
    // The iceball radius is read as a whole number, so 1 passed above and 1.5 fails here.
    const std::vector<Case> cases = {
        {GradeRow("iceball", "2", {{"value_1", "0.3"}, {"value_2", "1.5"}}),
         "value_2: The input string '1.5' was not in a correct format."},
        {GradeRow("saw", "5", {{"value_1", "0.2"}, {"value_2", "1"}}), "grade: The grade 5 of 'saw' must be 4."},
        {GradeRow("saw", "3", {{"value_1", "0.2"}, {"value_2", "1"}}), "grade: The grade 3 of 'saw' must be 4."},
        {GradeRow("saw", "high", {{"value_1", "0.2"}, {"value_2", "1"}}), "grade: Can't parse grade "},
        {Row("blast_wave", {{"grade", "1"}, {"title", "\"T\""}}), "cooldown_percent: Can't parse cooldown"},
        {Row("blast_wave", {{"cooldown_percent", "1"}}), "grade: Can't parse grade "},
        {GradeRow("none", "1", {}), "key: abilityType: none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetFailure([&] { config.DeserializeFromTableRow(c.row); }), c.failure) << c.row.Key;
    }
    // The refused rows left the grades as they were, 3 for saw and 1 for iceball.
    EXPECT_EQ(config.GetMaxGrade(AbilityType::Saw), 3);
    EXPECT_EQ(config.GetMaxGrade(AbilityType::IceBall), 1);

    // Prepare empties the config, after which an import can begin at grade 1 again.
    config.Prepare();
    EXPECT_EQ(config.GetMaxGrade(AbilityType::Saw), 0);
}

} // namespace

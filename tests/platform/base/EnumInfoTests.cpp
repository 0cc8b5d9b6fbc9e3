/*
 * Checks lookups between enum values, names and optional texts, and the type names and keys given
 * to classes. The lookups read a table per enumeration, supplied either by a hand-written EnumInfo
 * specialisation, which can carry texts, or by the MG_ENUM macros. The sample enums have gaps,
 * negative values, shared values and shared texts, so a lookup that assumed dense, sorted or
 * unique entries would fail. Many checks are static_asserts, which also proves that those calls
 * work at compile time.
 */
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/base/TypeName.h"

#include <gtest/gtest.h>

namespace Game {
// The gap at 3 matters: the tests cast 3 to this type to get a value that has no member.
enum class CurrenciesType { None = 0, Coins = 1, Diamonds = 2, Energy = 5, Gold = 7 };
// The int8_t base limits what Parse accepts, and Attack = -1 sorts before the members that have
// texts.
enum class TalentType : int8_t { Attack = -1, Defence = 2, Speed = 3, Luck = 4 };
// Gets no table on purpose, to show what HasEnumInfo and Format do without one.
enum class Plain { A, B };

namespace Tables {
// Declared values with gaps, a negative one and a declaration order that is not the value order.
enum class Slot : int16_t { Head = 4, Hands = 9, Feet = -1, Back = 5, Spare = 4 };
// Stands in the namespace of the enumeration, where the lookup finds it. Spare repeats the value
// of Head, so the order of this list decides which name value 4 gets.
MG_ENUM(Slot, Head, Hands, Feet, Back, Spare);
enum class Outcome { Ok, Close };
// The quoted name replaces the enumeration's own in TypeName: Outcome reports itself as "Result".
MG_ENUM_NAMED(Outcome, "Result", Ok, Close);
} // namespace Tables
} // namespace Game

// An explicit specialisation has to be declared before the first use that would instantiate the
// template, so it stands ahead of the tests.
template <>
struct Platform::EnumInfo<Game::CurrenciesType> {
    static constexpr std::string_view Name = "CurrenciesType";
    // A row is a value, a name and, if wanted, a text. Leaving the text out is different from
    // giving an empty one: TextOf yields nullopt for None but "" for Energy.
    static constexpr EnumMember<Game::CurrenciesType> Members[] = {
        {Game::CurrenciesType::None, "None"},
        {Game::CurrenciesType::Coins, "Coins", "coins"},
        {Game::CurrenciesType::Diamonds, "Diamonds", "diamonds"},
        {Game::CurrenciesType::Energy, "Energy", ""},  // an empty text is still a text
        {Game::CurrenciesType::Gold, "Gold", "coins"}, // same text as Coins, higher value
    };
};

// Declared out of value order, with a member without text in front of those with texts.
template <>
struct Platform::EnumInfo<Game::TalentType> {
    static constexpr std::string_view Name = "TalentType";
    static constexpr EnumMember<Game::TalentType> Members[] = {
        {Game::TalentType::Speed, "Speed", "speed"},
        {Game::TalentType::Attack, "Attack"},
        {Game::TalentType::Defence, "Defence", "defence"},
        {Game::TalentType::Luck, "Luck", "luck"},
    };
};

using namespace Platform;
using Game::CurrenciesType;
using Game::TalentType;

namespace {

TEST(EnumInfo, MembersInDeclaredOrder) {
    const auto members = Enums::Members<TalentType>();
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0].name, "Speed");
    EXPECT_EQ(members[1].value, TalentType::Attack);
    EXPECT_FALSE(members[1].hasText);
    EXPECT_EQ(Enums::TypeName<TalentType>(), "TalentType");
    static_assert(Enums::Count<CurrenciesType>() == 5);
}

TEST(EnumInfo, NameAndTextLookups) {
    EXPECT_EQ(Enums::NameOf(CurrenciesType::Coins), "Coins");
    EXPECT_EQ(Enums::TextOf(CurrenciesType::Coins), "coins");
    EXPECT_EQ(Enums::TextOf(CurrenciesType::None), std::nullopt);
    EXPECT_EQ(Enums::TextOf(CurrenciesType::Energy), "");
    EXPECT_EQ(Enums::NameOf(static_cast<CurrenciesType>(3)), std::nullopt);
    EXPECT_EQ(Enums::ToString(CurrenciesType::Diamonds), "Diamonds");
    // A value without a member still prints, as its number, while NameOf reports it as missing.
    EXPECT_EQ(Enums::ToString(static_cast<CurrenciesType>(3)), "3");
    EXPECT_TRUE(Enums::IsDefined(TalentType::Luck));
    EXPECT_FALSE(Enums::IsDefined(static_cast<TalentType>(9)));
    static_assert(Enums::NameOf(TalentType::Luck) == std::optional<std::string_view>("Luck"));
    static_assert(Enums::FromText<TalentType>("luck") == TalentType::Luck);
}

TEST(EnumInfo, TextToValueSkipsMembersWithoutText) {
    struct Case {
        std::string_view text;
        std::optional<TalentType> expected;
    };
    const Case cases[] = {
        {"speed", TalentType::Speed}, // found although Attack (no text) comes first by value
        {"defence", TalentType::Defence},
        {"luck", TalentType::Luck},
        {"Attack", std::nullopt}, // names are not texts
        {"Speed", std::nullopt},  // case counts
        {"speed ", std::nullopt}, // blanks count
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Enums::FromText<TalentType>(c.text), c.expected);
    }
    // Equal texts: the lowest value wins.
    EXPECT_EQ(Enums::FromText<CurrenciesType>("coins"), CurrenciesType::Coins);
    // The empty text matches Energy, which declares it, and not None, which has no text at all.
    EXPECT_EQ(Enums::FromText<CurrenciesType>(""), CurrenciesType::Energy);
    EXPECT_EQ(Enums::RequireFromText<CurrenciesType>("diamonds"), CurrenciesType::Diamonds);
    try {
        Enums::RequireFromText<CurrenciesType>("Coins");
        // Reached if nothing was thrown. The try block is used instead of EXPECT_THROW so that the
        // message can be compared too.
        FAIL() << "expected ArgumentException";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Enum value with description 'Coins' not found.");
    }
}

TEST(EnumInfo, ParseByNameOrNumber) {
    struct Case {
        std::string_view text;
        bool ignoreCase;
        std::optional<CurrenciesType> expected;
    };
    // Blanks around the text are ignored and numbers are accepted next to names. A number needs no
    // matching member, so "3" gives an undefined value instead of a failure; callers that need a
    // real member have to ask IsDefined.
    const Case cases[] = {
        {"Coins", false, CurrenciesType::Coins},
        {"coins", false, std::nullopt},
        {"coins", true, CurrenciesType::Coins},
        {" DIAMONDS ", true, CurrenciesType::Diamonds},
        {"2", false, CurrenciesType::Diamonds},
        {"3", false, static_cast<CurrenciesType>(3)},
        {"-1", false, static_cast<CurrenciesType>(-1)},
        {"Copper", true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Enums::Parse<CurrenciesType>(c.text, c.ignoreCase), c.expected);
    }
    // A number still has to fit the underlying type; 300 is refused instead of being wrapped into
    // an int8_t.
    EXPECT_EQ(Enums::Parse<TalentType>("300"), std::nullopt); // beyond int8
}

// MG_ENUM keeps the enumeration's own values and declared order; the table is found from the
// enumeration's namespace.
TEST(EnumInfo, DeclaredTableKeepsValuesAndOrder) {
    using Game::Tables::Slot;
    static_assert(HasEnumInfo<Slot> && !HasEnumInfo<Game::Plain>);
    static_assert(Enums::Count<Slot>() == 5);
    static_assert(Enums::TypeName<Slot>() == "Slot");
    const auto members = Enums::Members<Slot>();
    const std::pair<Slot, std::string_view> expected[] = {
        {Slot::Head, "Head"}, {Slot::Hands, "Hands"}, {Slot::Feet, "Feet"}, {Slot::Back, "Back"}, {Slot::Spare, "Spare"}};
    // The sizes must agree before the loop, which indexes both sequences with i.
    ASSERT_EQ(members.size(), std::size(expected));
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].value, expected[i].first) << i;
        EXPECT_EQ(members[i].name, expected[i].second) << i;
        EXPECT_FALSE(members[i].hasText) << i;
    }
    // Listing the members in MG_ENUM doesn't renumber them: Hands is second in the list and still
    // 9.
    EXPECT_EQ(static_cast<int>(Slot::Hands), 9);
    EXPECT_EQ(Enums::ToString(Slot::Feet), "Feet");
    EXPECT_EQ(Enums::ToString(static_cast<Slot>(6)), "6");
    EXPECT_EQ(Enums::NameOf(static_cast<Slot>(4)), "Head"); // the first declared of a shared value
    EXPECT_EQ(Enums::Parse<Slot>("back"), std::nullopt);
    EXPECT_EQ(Enums::Parse<Slot>("back", true), Slot::Back);
    EXPECT_EQ(Format("{0}", Slot::Hands), "Hands");

    using Game::Tables::Outcome;
    static_assert(Enums::TypeName<Outcome>() == "Result");
    EXPECT_EQ(Enums::NameOf(Outcome::Close), "Close");
}

TEST(EnumInfo, FormatsAsName) {
    EXPECT_EQ(Format("{0} x{1}", CurrenciesType::Coins, 3), "Coins x3");
    // D formats select the number even when a name exists, and D2 pads it to two digits.
    EXPECT_EQ(Format("{0:D}", CurrenciesType::Energy), "5");
    EXPECT_EQ(Format("{0:D2}", CurrenciesType::Energy), "05");
    EXPECT_EQ(Format("{0}", static_cast<CurrenciesType>(3)), "3");
    EXPECT_EQ(Format("{0}", Game::Plain::B), "1"); // no metadata: the number
}

// Type names.
namespace Sample {
// The macro takes the class and a dotted prefix; the full name joins them as
// Veltrane.Core.Servant.
class Servant {
public:
    MG_TYPE_NAME(Servant, "Veltrane.Core");
};
class DataServant : public Servant {
public:
    // The derived class declares its own name, so it isn't reported under the one of its base.
    MG_TYPE_NAME(DataServant, "Veltrane.Core.Data");
};
class Unnamed {};
} // namespace Sample

TEST(TypeName, ShortAndFullNames) {
    static_assert(TypeName<Sample::Servant>() == "Servant");
    static_assert(FullTypeName<Sample::Servant>() == "Veltrane.Core.Servant");
    static_assert(TypeName<Sample::DataServant>() == "DataServant");
    // const makes no difference to the name.
    static_assert(FullTypeName<const Sample::DataServant>() == "Veltrane.Core.Data.DataServant");
    // Built-in types report fixed names such as Int32 and Single, and the full name of a string
    // has no prefix.
    static_assert(TypeName<int32_t>() == "Int32");
    static_assert(TypeName<float>() == "Single");
    static_assert(FullTypeName<std::string>() == "String");
    static_assert(TypeName<Decimal>() == "Decimal");
    static_assert(!HasTypeName<Sample::Unnamed>);
    EXPECT_EQ(std::string(TypeName<bool>()), "Boolean");
}

TEST(TypeName, KeysAreDistinctPerType) {
    EXPECT_NE(KeyOf<Sample::Servant>(), KeyOf<Sample::DataServant>());
    // const is ignored here as well, so a const and a plain use of a type meet at the same key.
    EXPECT_EQ(KeyOf<Sample::Servant>(), KeyOf<const Sample::Servant>());
    EXPECT_NE(KeyOf<int32_t>(), KeyOf<int64_t>());
}

} // namespace

/*
 * Checks enum lookup by text, deep copying of object graphs and compile-time ancestry tests
 * against class templates. The enums get their texts from EnumInfo specialisations, which the
 * lookup has to match, and the structs list their fields with MG_JSON_MEMBERS. The unnamed
 * namespace is closed between the enums and the tests because EnumInfo can be specialised only
 * from a namespace that encloses it.
 */
#include "core/util/ClassExtension.h"
#include "core/util/EnumExtension.h"
#include "core/util/TypeExtensions.h"

#include "platform/json/JsonMembers.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

enum class Currency { None = 0, Coins = 1, Diamonds = 2 };
enum class Talent { None = 0, Default = 1, Special = 2 };

} // namespace

// Has to stand before the first lookup that needs EnumInfo<Currency>. The last text of an entry is
// the one matched: "coins" finds Coins, while the name "Coins" does not.
template <>
struct Platform::EnumInfo<Currency> {
    static constexpr std::string_view Name = "CurrenciesType";
    static constexpr Platform::EnumMember<Currency> Members[] = {
        {Currency::None, "None", "none"}, {Currency::Coins, "Coins", "coins"}, {Currency::Diamonds, "Diamonds", "diamonds"}};
};
template <>
struct Platform::EnumInfo<Talent> {
    static constexpr std::string_view Name = "TalentType";
    // None carries no text here, so the search for "special" has to pass over such an entry.
    static constexpr Platform::EnumMember<Talent> Members[] = {
        {Talent::None, "None"}, {Talent::Default, "Default", "default"}, {Talent::Special, "Special", "special"}};
};

namespace {

TEST(EnumExtension, TextsMatchExactlyAndMembersWithoutTextAreSkipped) {
    EXPECT_EQ(EnumExtension::GetEnumFromString<Currency>("coins"), Currency::Coins);
    EXPECT_EQ(EnumExtension::GetEnumFromString<Talent>("special"), Talent::Special);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case failures[] = {
        {"Coins", "Enum value with description 'Coins' not found."},
        {"coins ", "Enum value with description 'coins ' not found."},
        {"", "Enum value with description '' not found."},
    };
    for (const auto& c : failures) {
        try {
            EnumExtension::GetEnumFromString<Currency>(c.text);
            // Reached only when the lookup returned normally, so a missing exception cannot pass
            // unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const Platform::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

struct Leaf {
    int value = 0;
    MG_JSON_MEMBERS(Leaf, value)
};
struct Holder {
    std::shared_ptr<Leaf> first;
    std::shared_ptr<Leaf> second;
    std::vector<int> numbers;
    MG_JSON_MEMBERS(Holder, first, second, numbers)
};

TEST(ClassExtension, DeepCloneCopiesSharedObjectsOnceAndApartFromTheOriginal) {
    Holder original;
    original.first = std::make_shared<Leaf>(Leaf{7});
    // One Leaf in two places: the copy must again share a single Leaf, but a new one, so writing 9
    // through it leaves 7 in the original.
    original.second = original.first;
    original.numbers = {1, 2};
    Holder copy = ClassExtension::DeepClone(original);
    ASSERT_TRUE(copy.first);
    EXPECT_EQ(copy.first, copy.second);
    EXPECT_NE(copy.first, original.first);
    EXPECT_EQ(copy.first->value, 7);
    copy.first->value = 9;
    EXPECT_EQ(original.first->value, 7);
    EXPECT_EQ(copy.numbers, original.numbers);

    const std::map<std::string, int> plain{{"a", 1}};
    EXPECT_EQ(ClassExtension::DeepClone(plain), plain);
}

template <class T>
struct DerivedList : std::vector<T> {};

TEST(TypeExtensions, RawGenericAncestry) {
    static_assert(TypeExtensions::IsSubclassOfRawGeneric<std::vector<int>, std::vector>());
    // DerivedList<int> is no vector instance itself; the match has to come through its base class.
    static_assert(TypeExtensions::IsSubclassOfRawGeneric<DerivedList<int>, std::vector>());
    static_assert(!TypeExtensions::IsSubclassOfRawGeneric<std::list<int>, std::vector>());
    static_assert(!TypeExtensions::IsSubclassOfRawGeneric<int, std::vector>());
    // The checks above run at compile time, so a wrong answer stops the build.
    SUCCEED();
}

} // namespace

/*
 * Checks the way objects become JSON and come back through member tables, a closed registry of
 * type names and a binder of short names. Each type lists its members, which sets their order in
 * the text; a derived type behind a base pointer adds $type, and reading looks that name up in the
 * registry. Short names must be turned into full ones by the binder before the document is read,
 * as the registry here knows just the full names.
 */
#include "core/data/DataHelper.h"
#include "core/data/JsonSerializationBinder.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

struct Wave {
    int Count = 3;
    std::vector<std::string> Units{"default"};
    // Set only by its owner in the game; written, but not read back by DataHelper.
    int Hash = 11;

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        using Platform::Json::Field;
        return std::make_tuple(Field("Count", &Wave::Count), Field("Units", &Wave::Units), Field("Hash", &Wave::Hash).NonPublicSetter());
    }
};

struct UnitSettings {
    virtual ~UnitSettings() = default;
    int Hp = 1;
    MG_JSON_MEMBERS(UnitSettings, Hp)
    static const Platform::Json::TypeRegistry<UnitSettings>& JsonTypes();
};

struct WombSettings final : UnitSettings {
    int Children = 2;
    MG_JSON_MEMBERS_WITH_BASE(WombSettings, UnitSettings, Children)
};

// Defined down here because Of<WombSettings> needs the complete derived type. The registry is
// built at the first call and kept for the run.
const Platform::Json::TypeRegistry<UnitSettings>& UnitSettings::JsonTypes() {
    static const Platform::Json::TypeRegistry<UnitSettings> registry{
        Platform::Json::TypeRegistry<UnitSettings>::Of<WombSettings>("Tests.WombSettings, Tests"),
    };
    return registry;
}

struct Level {
    std::vector<std::shared_ptr<UnitSettings>> Units;
    MG_JSON_MEMBERS(Level, Units)
};

} // namespace

TEST(DataHelper, WritesEveryListedMemberAndReadsOnlyPublicSettersIntoANewObject) {
    Wave wave;
    wave.Count = 5;
    wave.Units = {"digger", "snowman"};
    wave.Hash = 99;
    const std::string text = DataHelper::SerializeToJson(wave);
    EXPECT_EQ(text, R"({"Count":5,"Units":["digger","snowman"],"Hash":99})");

    const Wave read = DataHelper::DeserializeFromJson<Wave>(text);
    EXPECT_EQ(read.Count, 5);
    EXPECT_EQ(read.Units, (std::vector<std::string>{"digger", "snowman"}));
    // Hash was 99 in the text, but the new object keeps its initial 11, since reading skips a
    // member marked NonPublicSetter.
    EXPECT_EQ(read.Hash, 11);
}

TEST(DataHelper, TypeNamesComeOnlyFromTheClosedRegistry) {
    Level level;
    level.Units.push_back(std::make_shared<UnitSettings>());
    level.Units.push_back(std::make_shared<WombSettings>());
    const std::string text = DataHelper::SerializeToJson(level);
    // An object of the declared type needs no $type; a derived one gets it first, then its own
    // members, then those of the base.
    EXPECT_EQ(text, R"({"Units":[{"Hp":1},{"$type":"Tests.WombSettings, Tests","Children":2,"Hp":1}]})");

    const Level read = DataHelper::DeserializeFromJson<Level>(text);
    ASSERT_EQ(read.Units.size(), 2u);
    EXPECT_EQ(typeid(*read.Units[0]), typeid(UnitSettings));
    EXPECT_EQ(typeid(*read.Units[1]), typeid(WombSettings));

    // An unregistered name, a $type that is no string and a text cut short end in one exception
    // type.
    for (const char* bad : {R"({"Units":[{"$type":"System.IO.FileInfo, mscorlib"}]})", R"({"Units":[{"$type":42}]})", "{\"Units\":["}) {
        EXPECT_THROW(DataHelper::DeserializeFromJson<Level>(bad), Platform::Json::JsonReadException) << bad;
    }
}

TEST(JsonSerializationBinder, ShortNamesMapBothWays) {
    const JsonTypeNameAttribute classes[] = {{"womb", "Tests.WombSettings, Tests"}};
    const JsonSerializationBinder binder(classes);
    EXPECT_EQ(binder.BindToName("Tests.WombSettings, Tests").typeName, "womb");
    EXPECT_EQ(binder.BindToName("Tests.WombSettings, Tests").assemblyName, "");
    // A name outside the list is split at its comma, and BindToType joins the parts again.
    EXPECT_EQ(binder.BindToName("Tests.Other, Tests").typeName, "Tests.Other");
    EXPECT_EQ(binder.BindToType("", "womb"), "Tests.WombSettings, Tests");
    EXPECT_EQ(binder.BindToType("Tests", "Tests.Other"), "Tests.Other, Tests");

    // A document using the short name reads through the registry.
    auto document = Platform::Json::Parse(R"({"Units":[{"$type":"womb","Children":5},{"Hp":3}]})");
    binder.ApplyTo(document);
    const Level level = Platform::Json::FromValue<Level>(document);
    ASSERT_EQ(level.Units.size(), 2u);
    // The type is asserted before the static_cast, which would be undefined on another type.
    ASSERT_EQ(typeid(*level.Units[0]), typeid(WombSettings));
    EXPECT_EQ(static_cast<const WombSettings&>(*level.Units[0]).Children, 5);
    EXPECT_EQ(level.Units[1]->Hp, 3);
}

TEST(JsonSerializationBinder, AShortNameUsedTwiceIsAnError) {
    // A repeated short name could not be mapped back to one class, so the constructor throws.
    const JsonTypeNameAttribute classes[] = {{"unit", "Tests.A, Tests"}, {"unit", "Tests.B, Tests"}};
    EXPECT_THROW(JsonSerializationBinder{classes}, Platform::ArgumentException);
    // The core's own list is consistent.
    EXPECT_NO_THROW(JsonSerializationBinder{});
}

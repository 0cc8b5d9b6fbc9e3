/*
 * Checks how objects held through base pointers, and dates, go to JSON and back. Each class family
 * has a registry that ties classes to "$type" names: a write looks up the name of the object's
 * actual class, and a read makes the class that the name stands for. The date tests cover trimmed
 * and fixed fractions, zone suffixes and offsets. Many of them compare whole texts, so member
 * order and punctuation are checked too.
 */
#include "JsonTestTypes.h"
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Json;

namespace {

// The virtual destructor makes the family polymorphic, which the typeid and dynamic_cast checks
// below depend on.
struct UnitSettings {
    virtual ~UnitSettings() = default;
    int Hp = 10;
    MG_JSON_MEMBERS(UnitSettings, Hp)
    static const TypeRegistry<UnitSettings>& JsonTypes();
};

// Its own members are written before those of the base: Spawns, Children, then Hp. Children holds
// the same base type, so "$type" also has to work at nested levels.
struct WombOfUnitsSettings : UnitSettings {
    int Spawns = 2;
    std::vector<std::shared_ptr<UnitSettings>> Children;
    MG_JSON_MEMBERS_WITH_BASE(WombOfUnitsSettings, UnitSettings, Spawns, Children)
};

struct FlyerSettings : UnitSettings {
    float Height = 3.0f;
    MG_JSON_MEMBERS_WITH_BASE(FlyerSettings, UnitSettings, Height)
};

// Listed nowhere.
struct RogueSettings : UnitSettings {
    int Secret = 1;
    MG_JSON_MEMBERS_WITH_BASE(RogueSettings, UnitSettings, Secret)
};

// Defined after the derived classes because the registry needs them complete. The local static is
// built on the first call and shared by later ones. The base lists itself, so its name may also
// appear as a "$type".
const TypeRegistry<UnitSettings>& UnitSettings::JsonTypes() {
    static const TypeRegistry<UnitSettings> registry{
        TypeRegistry<UnitSettings>::Of<UnitSettings>("Mossgate.UnitSettings, Mossgate"),
        TypeRegistry<UnitSettings>::Of<WombOfUnitsSettings>("Mossgate.WombOfUnitsSettings, Mossgate"),
        TypeRegistry<UnitSettings>::Of<FlyerSettings>("Mossgate.FlyerSettings, Mossgate"),
    };
    return registry;
}

// The pure virtual Kind makes this class abstract, so a read can't fall back to the declared class
// when "$type" is absent.
struct BaseCurrency {
    virtual ~BaseCurrency() = default;
    virtual int Kind() const = 0;
    int Amount = 0;
    MG_JSON_MEMBERS(BaseCurrency, Amount)
    static const TypeRegistry<BaseCurrency>& JsonTypes();
};
// Adds no members of its own; Amount still reaches the JSON through the base.
struct Coins : BaseCurrency {
    int Kind() const override { return 0; }
    MG_JSON_MEMBERS_WITH_BASE(Coins, BaseCurrency)
};
// Only Coins is listed, since the abstract base can't be instantiated.
const TypeRegistry<BaseCurrency>& BaseCurrency::JsonTypes() {
    static const TypeRegistry<BaseCurrency> registry{TypeRegistry<BaseCurrency>::Of<Coins>("Mossgate.Coins, Mossgate")};
    return registry;
}

// Covers a shared pointer on its own, shared pointers in a list and a unique pointer. The pointers
// start out null.
struct Level {
    std::shared_ptr<UnitSettings> Boss;
    std::vector<std::shared_ptr<UnitSettings>> Units;
    std::unique_ptr<BaseCurrency> Reward;
    MG_JSON_MEMBERS(Level, Boss, Units, Reward)
};

struct Dates {
    DateTime At;
    DateTime Exact;
    std::vector<DateTime> Many;
    MG_JSON_FRIEND;
    // Written out by hand because Exact carries a per-field option: it keeps all seven fraction
    // digits where At trims them.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Field("At", &Dates::At), Field("Exact", &Dates::Exact).FixedDateFraction(), Field("Many", &Dates::Many));
    }
};

} // namespace

TEST(JsonTypes, TypeIsWrittenFirstAndOnlyWhereTheClassDiffers) {
    Level level;
    level.Boss = std::make_shared<UnitSettings>();
    auto womb = std::make_shared<WombOfUnitsSettings>();
    womb->Children.push_back(std::make_shared<FlyerSettings>());
    level.Units = {womb, std::make_shared<UnitSettings>()};
    level.Reward = std::make_unique<Coins>();
    // Boss and the second unit are exactly the declared class, so they get no "$type"; the other
    // units and the reward differ from theirs and do.
    EXPECT_EQ(ToText(level), R"({"Boss":{"Hp":10},"Units":[{"$type":"Mossgate.WombOfUnitsSettings, Mossgate","Spawns":2,"Children":[)"
                             R"({"$type":"Mossgate.FlyerSettings, Mossgate","Height":3.0,"Hp":10}],"Hp":10},{"Hp":10}],)"
                             R"("Reward":{"$type":"Mossgate.Coins, Mossgate","Amount":0}})");
    // The top level carries no "$type" but its own class's members.
    const WombOfUnitsSettings top;
    // The reference has the base type, yet the members written are those of the actual class.
    // Nothing in the text names that class.
    const UnitSettings& asBase = top;
    EXPECT_EQ(ToText(asBase), R"({"Spawns":2,"Children":[],"Hp":10})");
}

TEST(JsonTypes, ReadsMakeTheRegisteredClass) {
    // The units show two ways to get the base class: no "$type" at all, and the base's own
    // registered name. In the reward "$type" comes after "Amount", so its position must not
    // matter.
    const Level level =
        FromText<Level>(R"({"Units":[{"$type":"Mossgate.FlyerSettings, Mossgate","Height":9.5},{"Hp":4},)"
                        R"({"$type":"Mossgate.WombOfUnitsSettings, Mossgate","Children":[{"$type":"Mossgate.FlyerSettings, Mossgate"}]},)"
                        R"({"$type":"Mossgate.UnitSettings, Mossgate","Hp":1}],"Reward":{"Amount":3,"$type":"Mossgate.Coins, Mossgate"}})");
    ASSERT_EQ(level.Units.size(), 4u);
    const auto* flyer = dynamic_cast<const FlyerSettings*>(level.Units[0].get());
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->Height, 9.5f);
    // Uses typeid because a cast to the base would also succeed for a derived object.
    EXPECT_EQ(typeid(*level.Units[1]), typeid(UnitSettings));
    EXPECT_EQ(level.Units[1]->Hp, 4);
    const auto* womb = dynamic_cast<const WombOfUnitsSettings*>(level.Units[2].get());
    ASSERT_NE(womb, nullptr);
    ASSERT_EQ(womb->Children.size(), 1u);
    EXPECT_NE(dynamic_cast<const FlyerSettings*>(womb->Children[0].get()), nullptr);
    EXPECT_EQ(typeid(*level.Units[3]), typeid(UnitSettings));
    ASSERT_TRUE(level.Reward);
    EXPECT_EQ(level.Reward->Amount, 3);
    // Absent from the text, so the pointer stays null.
    EXPECT_FALSE(level.Boss);
}

TEST(JsonTypes, UnknownOrMissingTypeNamesAreReadErrors) {
    // RogueSettings is a real class of this family, but a name resolves only if the registry lists
    // it. A "$type" that is not a string fails as well.
    const char* failures[] = {
        R"({"Boss":{"$type":"System.Diagnostics.Process, System"}})",
        R"({"Boss":{"$type":"Mossgate.RogueSettings, Mossgate"}})",
        R"({"Boss":{"$type":7}})",
        R"({"Reward":{"Amount":3}})",                                 // an abstract base needs a "$type"
        R"({"Reward":{"$type":"Mossgate.FlyerSettings, Mossgate"}})", // another base's class
    };
    for (const char* text : failures) {
        EXPECT_THROW(FromText<Level>(text), JsonReadException) << text;
    }
    Level level;
    // Writing is as strict as reading: an unlisted class is an error, not an object silently
    // written as its base without Secret.
    level.Boss = std::make_shared<RogueSettings>();
    EXPECT_THROW(ToText(level), JsonWriteException);
}

TEST(JsonTypes, TypedParsesOfRemoteValuesIgnoreTypeNames) {
    ReadOptions remote;
    // With type names off, a registered name is passed over too: the declared class is made, and
    // its own members are still read.
    remote.typeNames = false;
    const Level level = FromText<Level>(R"({"Boss":{"$type":"Mossgate.FlyerSettings, Mossgate","Hp":3}})", remote);
    ASSERT_TRUE(level.Boss);
    EXPECT_EQ(typeid(*level.Boss), typeid(UnitSettings));
    EXPECT_EQ(level.Boss->Hp, 3);
}

TEST(JsonTypes, PopulateKeepsAnObjectOfTheSameClassAndReplacesOtherClasses) {
    Level level;
    auto flyer = std::make_shared<FlyerSettings>();
    // Differs from the default of 3, so the check below can tell a kept object from a new one.
    flyer->Height = 7;
    level.Boss = flyer;
    Populate(level, R"({"Boss":{"$type":"Mossgate.FlyerSettings, Mossgate","Hp":1}})");
    auto* read = dynamic_cast<FlyerSettings*>(level.Boss.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Height, 7.0f); // absent: kept from the object that was there
    EXPECT_EQ(read->Hp, 1);
    // No "$type" means the declared class, so the flyer can't stay and a plain UnitSettings takes
    // its place.
    Populate(level, R"({"Boss":{"Hp":2}})");
    EXPECT_EQ(typeid(*level.Boss), typeid(UnitSettings));
    EXPECT_EQ(level.Boss->Hp, 2);
}

TEST(JsonTypes, ARegistryRejectsDuplicates) {
    using R = TypeRegistry<UnitSettings>;
    // Two classes under one name would leave a read undecided; one class under two names, on the
    // next line, would do the same to a write. The inner parentheses stop the macro from splitting
    // its argument at the commas.
    EXPECT_THROW((R{R::Of<FlyerSettings>("A, M"), R::Of<WombOfUnitsSettings>("A, M")}), ArgumentException);
    EXPECT_THROW((R{R::Of<FlyerSettings>("A, M"), R::Of<FlyerSettings>("B, M")}), ArgumentException);
}

// ---------- dates ----------

TEST(JsonDates, IsoRoundTripTable) {
    struct Case {
        DateTime value;
        const char* trimmed;
        const char* fixed;
    };
    // A Utc value ends in "Z", and a date given without a kind has no suffix. 120 ms is ".12"
    // trimmed and ".1200000" fixed; a single tick fills the seventh digit, so both forms agree
    // there.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00", "0001-01-01T00:00:00.0000000"},
        {DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc), "2025-03-01T09:30:00Z", "2025-03-01T09:30:00.0000000Z"},
        {DateTime(2025, 3, 1, 9, 30, 0, 120, DateTimeKind::Utc), "2025-03-01T09:30:00.12Z", "2025-03-01T09:30:00.1200000Z"},
        {DateTime(2025, 3, 1, DateTimeKind::Utc).AddTicks(1), "2025-03-01T00:00:00.0000001Z", "2025-03-01T00:00:00.0000001Z"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
        {DateTime(2024, 2, 29, 23, 59, 59), "2024-02-29T23:59:59", "2024-02-29T23:59:59.0000000"},
    };
    for (const auto& c : cases) {
        Dates d;
        d.At = c.value;
        d.Exact = c.value;
        const std::string text = ToText(d);
        EXPECT_EQ(text, std::string(R"({"At":")") + c.trimmed + R"(","Exact":")" + c.fixed + R"(","Many":[]})");
        const Dates back = FromText<Dates>(text);
        EXPECT_EQ(back.At, c.value) << c.trimmed;
        // The suffix alone carries the kind, so it is checked apart from the date and time.
        EXPECT_EQ(back.At.Kind(), c.value.Kind()) << c.trimmed;
        EXPECT_EQ(back.Exact, c.value) << c.fixed;
    }
    WriteOptions allFixed;
    // Many has no option of its own; the writer's option must reach the dates inside the list.
    allFixed.fixedDateFraction = true;
    Dates d;
    d.Many = {DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc)};
    EXPECT_EQ(ToValue(d, allFixed)["Many"][0], "2025-03-01T09:30:00.0000000Z");
}

TEST(JsonDates, OffsetsAreReadIntoUtc) {
    // 12:30:00.5 at +03:00 is 09:30:00.500 UTC, and 00:15 at -01:45 is 02:00 UTC: the offset is
    // subtracted, so a negative one moves the time forward.
    const Dates d = FromText<Dates>(R"({"At":"2025-03-01T12:30:00.5+03:00","Exact":"2025-03-01T00:15:00-01:45"})");
    EXPECT_EQ(d.At, DateTime(2025, 3, 1, 9, 30, 0, 500, DateTimeKind::Utc));
    EXPECT_EQ(d.At.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.Exact, DateTime(2025, 3, 1, 2, 0, 0, DateTimeKind::Utc));
    for (const char* text : {R"({"At":"2025-13-01T00:00:00Z"})", R"({"At":"yesterday"})", R"({"At":12})"}) {
        EXPECT_THROW(FromText<Dates>(text), JsonReadException) << text;
    }
}

// East of UTC the minimum local date has no UTC instant: it is written with the zone's offset,
// and the record it stands in is written at all.
TEST(JsonDates, TheMinimumLocalDateEastOfUtcIsWrittenWithTheZonesOffset) {
    // The fake clock supplies a zone three hours east, so the result does not depend on the
    // machine that runs the test.
    Platform::FakeClock clock(DateTime(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc), Platform::TimeSpan(3, 0, 0));
    Platform::IClock::Scope scope(clock);
    Dates d;
    d.At = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local);
    EXPECT_EQ(ToValue(d)["At"], "0001-01-01T00:00:00+03:00");
    // The same date without the Local kind gets no offset, even though the zone is still in force.
    d.At = DateTime::MinValue();
    EXPECT_EQ(ToValue(d)["At"], "0001-01-01T00:00:00");
}

TEST(JsonDates, LocalTimesCarryTheConfiguredOffset) {
    Dates d;
    d.At = DateTime(2025, 3, 1, 12, 30, 0, DateTimeKind::Local);
    WriteOptions options;
    // 180 minutes become "+03:00". Reading the text back gives 12:30 less three hours, 09:30,
    // because an offset is turned into UTC and not back into local time.
    options.localOffsetMinutes = 180;
    EXPECT_EQ(ToValue(d, options)["At"], "2025-03-01T12:30:00+03:00");
    EXPECT_EQ(FromValue<Dates>(ToValue(d, options)).At, DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc));
}

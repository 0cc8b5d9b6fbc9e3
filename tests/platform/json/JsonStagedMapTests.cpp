// A populate of an object whose map values can't be copied (reactive values, owned pointers):
// the map is read aside and merged in once the whole read succeeded.
#include "JsonTestTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Platform;
using namespace Platform::Json;

namespace {

// An aggregate, so `Badge{4}` in Holder's constructor sets Level directly.
struct Badge {
    int Level = 0;
    MG_JSON_MEMBERS(Badge, Level)
};

// The owned pointers make the map, and with it Holder, impossible to copy. The constructor seeds
// "live", which the JSON in these tests never names, and "both", which only the merge test
// overwrites.
class Holder : public IJsonObject {
public:
    std::map<std::string, std::unique_ptr<Badge>> Badges;
    ReactiveProperty<int> Total{0};

    Holder() {
        Badges["live"] = std::make_unique<Badge>(Badge{4});
        Badges["both"] = std::make_unique<Badge>(Badge{1});
    }

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() { return std::make_tuple(Field("Badges", &Holder::Badges), Field("Total", &Holder::Total)); }
    MG_JSON_OBJECT(Holder)
};

// If this map type ever counted as plain, the tests below would still compile but would no longer
// reach the staged read.
static_assert(!IsPlain<std::map<std::string, std::unique_ptr<Badge>>>(), "the map must take the staged path");

// Gives -1 for a missing key and for a null pointer alike, so neither passes for a real level.
int LevelOf(const Holder& holder, const std::string& key) {
    auto it = holder.Badges.find(key);
    return it == holder.Badges.end() || !it->second ? -1 : it->second->Level;
}

} // namespace

TEST(JsonStagedMap, AMapOfValuesThatCannotBeCopiedIsMergedKeepingKeysOnlyTheLiveObjectHad) {
    Holder holder;
    // Taken before the populate, to show that the entry keeps its very object and not an equal
    // one.
    const Badge* kept = holder.Badges["live"].get();
    Populate(holder, R"({"Badges":{"both":{"Level":2},"file":{"Level":3}},"Total":{"Value":9}})");
    EXPECT_EQ(holder.Badges.size(), 3u);
    EXPECT_EQ(LevelOf(holder, "live"), 4); // only the live object had it
    EXPECT_EQ(holder.Badges["live"].get(), kept);
    EXPECT_EQ(LevelOf(holder, "both"), 2); // the file's value
    EXPECT_EQ(LevelOf(holder, "file"), 3);
    EXPECT_EQ(holder.Total.Value(), 9);
}

TEST(JsonStagedMap, ReplacingMapsKeepsOnlyTheFilesKeysAndAFailedReadChangesNothing) {
    Holder replaced;
    ReadOptions replace;
    replace.replaceMaps = true;
    Populate(replaced, R"({"Badges":{"file":{"Level":3}}})", replace);
    EXPECT_EQ(replaced.Badges.size(), 1u);
    EXPECT_EQ(LevelOf(replaced, "file"), 3);

    Holder untouched;
    // "Badges" is valid and comes first; "Total" fails after it. A map merged as soon as it was
    // read would hold 3 keys here, not 2.
    EXPECT_THROW(Populate(untouched, R"({"Badges":{"file":{"Level":3}},"Total":{"Value":"nine"}})"), JsonReadException);
    EXPECT_EQ(untouched.Badges.size(), 2u);
    EXPECT_EQ(LevelOf(untouched, "live"), 4);
    EXPECT_EQ(LevelOf(untouched, "both"), 1);
    EXPECT_EQ(untouched.Total.Value(), 0);
}

/*
 * Supplies sample data that JSON tests can share: enums, a small struct, and a larger one that
 * mixes numbers, text, containers, an optional and a shared pointer. Many defaults are neither
 * zero nor empty, so a test can tell a field that was left alone from one that was cleared.
 */
#pragma once

#include "platform/json/Json.h"
#include "platform/reactive/ReactiveProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonTest {

enum class AudioState { Enabled = 0, Muted = 1, TemporaryMuted = 2 };
// The values have a gap, 1 and then 5, so they can't serve as positions in a table.
enum class Currency : int8_t { Coins = 0, Gems = 1, Energy = 5 };

struct Reward {
    std::string Id = "coins";
    int Amount = 1;
    bool operator==(const Reward&) const = default;
    MG_JSON_MEMBERS(Reward, Id, Amount)
};

struct Sample {
    int Count = 3;
    float Speed = 1.5f;
    double Ratio = 0.25;
    std::string Name = "default";
    AudioState Music = AudioState::Enabled;
    std::vector<std::string> Tags{"a", "b"};
    std::map<std::string, int> Scores{{"A", 1}};
    std::optional<std::string> Note;
    Reward Prize;
    std::shared_ptr<Reward> Bonus;

    // Written out because a defaulted comparison would compare Bonus by address, and a copy read
    // back from text would never be equal. Two nulls are equal; one null is not.
    bool operator==(const Sample& o) const {
        return Count == o.Count && Speed == o.Speed && Ratio == o.Ratio && Name == o.Name && Music == o.Music && Tags == o.Tags &&
               Scores == o.Scores && Note == o.Note && Prize == o.Prize &&
               ((!Bonus && !o.Bonus) || (Bonus && o.Bonus && *Bonus == *o.Bonus));
    }
    MG_JSON_MEMBERS(Sample, Count, Speed, Ratio, Name, Music, Tags, Scores, Note, Prize, Bonus)
};

} // namespace JsonTest

// Must be declared before anything in a translation unit uses EnumInfo for Currency.
template <>
struct Platform::EnumInfo<JsonTest::Currency> {
    static constexpr std::string_view Name = "Currency";
    static constexpr EnumMember<JsonTest::Currency> Members[] = {
        {JsonTest::Currency::Coins, "Coins", "coins"},
        {JsonTest::Currency::Energy, "Energy"}, // no text: the text lookup goes on past it
        {JsonTest::Currency::Gems, "Gems", "gems"},
    };
};

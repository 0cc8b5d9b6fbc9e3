/*
 * Turns the rows of the levels tab into groups, levels and units, then into the texts and index of
 * a pack. Prepare clears the state, DeserializeFromTableRow adds one unit per row, and ToPack
 * serializes the result. Rows depend on their order, because a blank level, group or wave cell
 * takes the number of the row before. The helpers above the methods read single cells and fail
 * with the column's name.
 */
#include "gamedata/sheets/LevelsConfig.h"

#include "gamedata/sheets/SheetCells.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/crypto/Sha256.h"
#include "platform/json/Json.h"

#include <algorithm>
#include <set>

namespace Veltrane::App {

namespace {

constexpr std::string_view Blanks = " \t\r\n\f\v";

// The result is a view into the given text. Text made only of blanks gives an empty view;
// otherwise a last non-blank character exists, so "  a b " gives length 4 - 2 + 1 = 3.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Strips every leading and trailing parenthesis without matching them up. Blanks just inside stay,
// so "( 1;2 )" becomes " 1;2 " and the number reader trims them later.
std::string_view WithoutParentheses(std::string_view text) {
    text = Trimmed(text);
    while (!text.empty() && text.front() == '(') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ')') {
        text.remove_suffix(1);
    }
    return text;
}

// Keeps empty parts, so callers can count them: "1;;2" gives three parts and an empty text gives
// one. The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string CannotParse(std::string_view column) { return "Can't parse " + std::string(column) + " "; }

template <class T>
T Number(std::string_view text, std::string_view column) {
    text = Trimmed(text);
    std::optional<T> value;
    if constexpr (std::is_integral_v<T>) {
        value = Platform::ParseInteger<T>(text);
    } else if (text.find(',') == std::string_view::npos) {
        value = Platform::ParseFloat(text);
        if (value && !std::isfinite(*value)) {
            value.reset();
        }
    }
    if (!value) {
        SheetCells::Fail(column, CannotParse(column));
    }
    return *value;
}

// Folds a missing and an unusable cell into null, and each caller decides what that means: an
// empty list, a default value, nullopt or a failure.
const SheetCell* Usable(const SheetRow& row, std::string_view column) {
    const SheetCell* cell = SheetCells::Find(row, column);
    return SheetCells::IsUsable(cell) ? cell : nullptr;
}

// Blank keeps the carried value; a value that does not read fails (never a silent 0).
int32_t Carried(const SheetRow& row, std::string_view column, int32_t carried) {
    const SheetCell* cell = SheetCells::Find(row, column);
    // A missing column is an error, unlike a blank cell, which means "as in the row before".
    if (cell == nullptr) {
        SheetCells::Fail(column, CannotParse(column));
    }
    if (Trimmed(cell->Value).empty()) {
        return carried;
    }
    return Number<int32_t>(cell->Value, column);
}

// Entries between commas, semicolons or blanks, read invariantly: "1.5" stays one entry.
template <class T>
std::vector<T> NumberList(const SheetRow& row, std::string_view column) {
    std::vector<T> list;
    const SheetCell* cell = Usable(row, column);
    if (cell == nullptr) {
        return list;
    }
    for (const auto entry : Split(WithoutParentheses(cell->Value), ",; \t")) {
        // Neighbouring separators leave empty parts, which are dropped: "1, 2" splits into "1", ""
        // and "2" and gives two numbers.
        if (!entry.empty()) {
            list.push_back(Number<T>(entry, column));
        }
    }
    return list;
}

LevelExperienceData Experience(const SheetRow& row) {
    constexpr std::string_view column = "level_experience_data";
    const SheetCell* cell = Usable(row, column);
    if (cell == nullptr) {
        return {};
    }
    const auto parts = Split(WithoutParentheses(cell->Value), ";");
    // Exactly four parts, as in "10;1.5;2;30": integer, decimal, decimal, integer. A closing
    // semicolon makes a fifth part and fails.
    if (parts.size() != 4) {
        SheetCells::Fail(column, CannotParse(column));
    }
    return LevelExperienceData(Number<int32_t>(parts[0], column), Number<float>(parts[1], column), Number<float>(parts[2], column),
                               Number<int32_t>(parts[3], column));
}

// Reads entries such as "A:5|B:10". An unusable cell gives nullopt, while a usable one without a
// valid entry gives an empty map, so the two stay distinguishable.
std::optional<AbilitiesWeightData::AbilityWeights> AbilityWeights(const SheetRow& row) {
    constexpr std::string_view column = "abilities_weights";
    const SheetCell* cell = Usable(row, column);
    if (cell == nullptr) {
        return std::nullopt;
    }
    AbilitiesWeightData::AbilityWeights weights;
    for (const auto entry : Split(cell->Value, "|")) {
        if (Trimmed(entry).empty()) {
            continue;
        }
        const auto parts = Split(entry, ":");
        if (parts.size() != 2) {
            // Not "ability:weight": left out, and said so the author sees the weight is not there.
            Platform::Log::Warning("abilities_weights of row " + row.Key + ": '" + std::string(Trimmed(entry)) +
                                   "' is not ability:weight and was left out");
            continue;
        }
        const AbilityType ability =
            SheetCells::AtColumn(column, [&] { return Core::EnumExtension::GetEnumFromString<AbilityType>(Trimmed(parts[0])); });
        // Refused here because emplace would keep the first weight and drop the second without a
        // word.
        if (weights.find(ability) != weights.end()) {
            SheetCells::Fail(column, "Ability named twice: " + std::string(Trimmed(parts[0])));
        }
        weights.emplace(ability, Number<int32_t>(parts[1], column));
    }
    return weights;
}

std::optional<AbilitiesWeightData::ActionWeights> ActionWeights(const SheetRow& row) {
    constexpr std::string_view column = "ability_action_type_weights";
    const SheetCell* cell = Usable(row, column);
    if (cell == nullptr) {
        return std::nullopt;
    }
    // Position decides the meaning: "70;30" gives 70 to Active and 30 to Passive, and both must be
    // present.
    const auto parts = Split(WithoutParentheses(cell->Value), ";");
    if (parts.size() != 2) {
        SheetCells::Fail(column, CannotParse(column));
    }
    AbilitiesWeightData::ActionWeights weights;
    weights.emplace(Abilities::AbilityActionType::Active, Number<int32_t>(parts[0], column));
    weights.emplace(Abilities::AbilityActionType::Passive, Number<int32_t>(parts[1], column));
    return weights;
}

// Hands back the cell's raw text beside the enum value, so the caller can quote it in a log line.
// An unusable cell fails, as a type has no default here.
template <class E>
E TypeText(const SheetRow& row, std::string_view column, std::string& text) {
    const SheetCell* cell = Usable(row, column);
    if (cell == nullptr) {
        SheetCells::Fail(column, "Can't parse text " + std::string(column) + " ");
    }
    text = cell->Value;
    return SheetCells::AtColumn(column, [&] { return Core::EnumExtension::GetEnumFromString<E>(cell->Value); });
}

} // namespace

void LevelsConfig::Prepare() {
    LevelGroupSettingsList.clear();
    // Forgets the carried numbers as well, so a second run over the tab does not continue from the
    // last row of the first.
    _levelGroupNumber = -1;
    _levelNumber = -1;
    _waveNumber = -1;
}

void LevelsConfig::DeserializeFromTableRow(const SheetRow& row) {
    if (UnitsConfig == nullptr) {
        throw Platform::InvalidOperationException("The levels tab needs the units config.");
    }
    // Everything is read before anything changes, so a failed row leaves no trace.
    const int32_t level = Carried(row, "level", _levelNumber);
    const int32_t group = Carried(row, "levels_group", _levelGroupNumber);
    const int32_t wave = Carried(row, "wave", _waveNumber);
    // Read on every row but kept only when the row opens a level. On the level's further rows
    // these cells are still checked, and their values are dropped.
    LevelData fresh;
    fresh.SpawnDelayRanges = NumberList<float>(row, "spawn_delay_ranges");
    fresh.SpawnDensityRanges = NumberList<int32_t>(row, "density");
    fresh.LevelExperienceData = Experience(row);
    fresh.AbilitiesWeightData = AbilitiesWeightData(AbilityWeights(row), ActionWeights(row));

    auto unit = std::make_shared<Scenes::Game::UnitSettings>();
    std::string unitText;
    std::string skinText;
    unit->UnitType = TypeText<UnitType>(row, "unit_type", unitText);
    unit->SkinType = TypeText<SkinType>(row, "skin_type", skinText);
    const ConfigUnitSettings* configured = nullptr;
    // Only the presence of the unit and skin pair matters here. An unknown pair is logged and the
    // row goes on with SkinType1, so it does not fail.
    if (!UnitsConfig->TryGetUnitSettings(unit->UnitType, unit->SkinType, configured)) {
        Platform::Log::Error("ParseSkinException " + skinText + "  " + row.Key);
        unit->SkinType = SkinType::SkinType1;
    }
    unit->Count = SheetCells::Integer(row, "count", "Can't parse count");
    unit->Speed = SheetCells::Decimal(row, "speed", "Can't parse speed");
    unit->Damage = SheetCells::Integer(row, "damage", "Can't parse damage");
    unit->Health = SheetCells::Integer(row, "health", "Can't parse health");
    unit->WaveNumber = wave;

    // Searched by number, not taken from the end, so a group that turns up again later in the tab
    // continues its existing entry.
    auto found = std::find_if(LevelGroupSettingsList.begin(), LevelGroupSettingsList.end(),
                              [&](const LevelGroupSettings& settings) { return settings.GroupNumber == group; });
    if (found == LevelGroupSettingsList.end()) {
        LevelGroupSettings settings;
        settings.GroupNumber = group;
        LevelGroupSettingsList.push_back(std::move(settings));
        found = std::prev(LevelGroupSettingsList.end());
    }
    // A changed level number opens a level, and so does a group without levels, which also
    // guarantees that back() below has an element. Rows with level 1, blank and 2 in one new group
    // give two levels, holding two units and one.
    if (level != _levelNumber || found->LevelsData.empty()) {
        found->LevelsData.push_back(std::move(fresh));
    }
    found->LevelsData.back().UnitSettings.push_back(std::move(unit));
    // The carried numbers move on only now, so after a failed row the next blank cell still refers
    // to the last row that succeeded.
    _levelNumber = level;
    _levelGroupNumber = group;
    _waveNumber = wave;
}

// Walks groups and levels in list order, so LevelTexts and the index's hashes, read group after
// group, line up one to one.
LevelPackFiles LevelsConfig::ToPack(const std::string& version) const {
    LevelPackFiles pack;
    std::vector<std::vector<std::string>> groups;
    std::set<std::string> hashes;
    for (const auto& group : LevelGroupSettingsList) {
        auto& hashesOfGroup = groups.emplace_back();
        for (const auto& level : group.LevelsData) {
            std::string text = Platform::Json::ToText(level);
            // The hash takes in the text and the level's position in the pack, which is the number
            // of texts stored so far. After a group of two levels, the next group's first level
            // has position 2, so this must come before the push below.
            std::string hash = Platform::Sha256::LevelHash(text, static_cast<int64_t>(pack.LevelTexts.size()));
            // Levels are looked up by hash, so two levels sharing one could not be told apart.
            if (!hashes.insert(hash).second) {
                throw Platform::ArgumentException("Two levels of the pack have the hash " + hash + ".");
            }
            hashesOfGroup.push_back(std::move(hash));
            pack.LevelTexts.push_back(std::move(text));
        }
    }
    pack.GroupsInfo = Core::LevelsGroupsInfo(std::move(groups), version);
    return pack;
}

} // namespace Veltrane::App

/*
 * Holds the stages of the group in play with the index of the running one, and answers counts and
 * experience from them. Initialize must come first: it drops null entries and kinds that do not
 * spawn, which is why the counting methods dereference entries without a check. The unit counts
 * follow the current index, while the experience covers the whole group.
 */
#include "battle/session/SubLevelsController.h"

#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/experience/UnitLevelExperienceExt.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Veltrane::App::Scenes::Game {

bool SubLevelsController::IsSpawnable(UnitType unitType) { return unitType != UnitType::WombOfEnemies && unitType != UnitType::ShowMan; }

void SubLevelsController::Initialize(int32_t index, std::vector<LevelData> levelsGroup) {
    if (index < 0 || index >= static_cast<int32_t>(levelsGroup.size())) {
        throw Platform::ArgumentOutOfRangeException("index: " + std::to_string(index) + " of " + std::to_string(levelsGroup.size()) +
                                                    " stages");
    }
    // The index is checked before this loop and the members are set after it, so a refused index
    // leaves the previous group and position as they were.
    for (size_t stage = 0; stage < levelsGroup.size(); ++stage) {
        auto& entries = levelsGroup[stage].UnitSettings;
        // The partition keeps the order of the remaining entries and leaves the dropped ones
        // intact behind them, so the warnings below can still read their kind and count.
        auto kept =
            std::stable_partition(entries.begin(), entries.end(), [](const auto& entry) { return entry && IsSpawnable(entry->UnitType); });
        for (auto dropped = kept; dropped != entries.end(); ++dropped) {
            Platform::Log::Warning("Stage " + std::to_string(stage) + ": " +
                                   (*dropped ? std::to_string((*dropped)->Count) + " " + ConfigLookup::KeyText((*dropped)->UnitType)
                                             : std::string("an empty entry")) +
                                   " left out, that kind never spawns");
        }
        entries.erase(kept, entries.end());
    }
    _levelsGroup = std::move(levelsGroup);
    _currentLevelIndex = index;
}

// Nothing is clamped: one step past the last stage makes CurrentLevelData throw std::out_of_range
// through at().
void SubLevelsController::IncreaseSubLevel() { ++_currentLevelIndex; }

int32_t SubLevelsController::GetLevelTotalUnitsCount() const {
    int32_t total = 0;
    for (const auto& entry : CurrentLevelData().UnitSettings) {
        total += entry->Count;
    }
    return total;
}

// With entries of 10 ordinary units and 5 marked IsFinishWave this gives 5, where the total gives
// 15.
int32_t SubLevelsController::GetFinishUnitsCount() const {
    int32_t total = 0;
    for (const auto& entry : CurrentLevelData().UnitSettings) {
        if (entry->IsFinishWave) {
            total += entry->Count;
        }
    }
    return total;
}

int32_t SubLevelsController::GetTotalUnitsExperience(const InGameExperienceConfig* weights) const {
    // A long group of big levels passes the 32-bit range: summed wide, it saturates.
    int64_t total = 0;
    for (const LevelData& level : _levelsGroup) {
        for (const auto& entry : level.UnitSettings) {
            const int32_t weight = weights != nullptr ? weights->ExperienceWeight(entry->UnitType)
                                                      : UnitLevelExperienceExt::ToUnitLevelExperienceWeight(entry->UnitType);
            // Widening the count first makes the whole product 64-bit. With 100 per enemy, 10
            // units of weight 2 add 2000.
            total += int64_t{entry->Count} * weight * InGameExperienceConfig::XpPerEnemy;
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

std::vector<std::shared_ptr<UnitSettings>> SubLevelsController::GetUniqueLevelData(const std::vector<LevelData>& levels) {
    std::vector<std::shared_ptr<UnitSettings>> unique;
    for (const LevelData& level : levels) {
        for (const auto& entry : level.UnitSettings) {
            // This static method takes any list of levels, not just the filtered group, so null
            // entries are possible here.
            if (!entry) {
                continue;
            }
            const bool seen = std::any_of(unique.begin(), unique.end(), [&](const auto& other) {
                return other->UnitType == entry->UnitType && other->SkinType == entry->SkinType;
            });
            if (!seen) {
                // The entry itself is shared, not copied, and its Count is that of the first entry
                // alone, not a sum over the look.
                unique.push_back(entry);
            }
        }
    }
    return unique;
}

} // namespace Veltrane::App::Scenes::Game

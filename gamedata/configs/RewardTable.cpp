/*
 * Fills a new table with default rows and indexes them by class. Lookups read only the index, so
 * OnLoaded must run again after Profiles changes.
 */
#include "gamedata/configs/RewardTable.h"

#include "platform/base/Exceptions.h"

#include <string>

namespace Veltrane::App {

RewardTable::RewardTable()
    : Profiles{
          {UnitDifficultType::Grunt, 12, 10, 0.001f, 0.02f},
          {UnitDifficultType::Elite, 15, 13, 0.01f, 0.1f},
          {UnitDifficultType::MiniBoss, 19, 17, 0.03f, 0.25f},
          {UnitDifficultType::Boss, 22, 20, 0.05f, 0.6f},
      } {
    // Indexes the defaults as well, so a table that no file has filled can already answer lookups.
    OnLoaded();
}

void RewardTable::OnLoaded() {
    _map.clear();
    for (const auto& profile : Profiles) {
        _map.insert_or_assign(profile.Type, profile);
    }
}

const RewardProfile& RewardTable::operator[](UnitDifficultType type) const {
    const auto it = _map.find(type);
    if (it == _map.end()) {
        throw Platform::KeyNotFoundException("Can't find reward profile for " + Platform::Enums::ToString(type));
    }
    return it->second;
}

} // namespace Veltrane::App

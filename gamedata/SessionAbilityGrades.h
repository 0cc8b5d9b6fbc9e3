#pragma once

#include "gamedata/vocabularies/AbilityType.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Veltrane::App {

// The battle's abilities with their grades, in the order they were gained: the order of the
// booster buttons (which fire first) and of the owned cells. Saved as a JSON object in that order;
// a file written in another order reads in its own order.
using SessionAbilityGrades = nlohmann::ordered_map<AbilityType, int32_t>;

} // namespace Veltrane::App

/*
 * Looks up locations by type and checks the loaded config before play. Problems gathers its
 * findings instead of stopping at the first, and OnLoaded turns a non-empty list into one
 * exception. Later code relies on this, for instance on prices of at least 1 and on types that
 * occur once.
 */
#include "construction/MetaLocationsConfig.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::Meta {

namespace {

template <class E>
std::string TextOf(E value) {
    return std::string(Platform::Enums::TextOf(value).value_or(std::to_string(static_cast<int>(value))));
}

} // namespace

// The result points into _locationConfigs, so it holds only while that list is unchanged. Of two
// entries with the same type the first is found, which would leave the second out of reach.
const LocationConfig* MetaLocationsConfig::FindLocation(LocationType locationType) const {
    for (const auto& location : _locationConfigs) {
        if (location.LocationType == locationType) {
            return &location;
        }
    }
    return nullptr;
}

// For types that are expected to exist: a miss is logged as an error, but the caller still gets
// null and has to handle it.
const LocationConfig* MetaLocationsConfig::GetLocation(LocationType locationType) const {
    if (const LocationConfig* found = FindLocation(locationType)) {
        return found;
    }
    Platform::Log::Error("Cant find " + TextOf(locationType));
    return nullptr;
}

std::vector<std::string> MetaLocationsConfig::Problems() const {
    std::vector<std::string> problems;
    if (_locationConfigs.empty()) {
        problems.push_back("there is no location");
    }
    std::vector<LocationType> seen;
    for (const auto& location : _locationConfigs) {
        const std::string name = TextOf(location.LocationType);
        // None is also the default of CurrentLocationPair, so a configured location of that type
        // could not be told from an unset one. It is tested before duplicates: two such entries
        // yield this message twice.
        if (location.LocationType == LocationType::None) {
            problems.push_back("a location has the type none");
        } else if (std::find(seen.begin(), seen.end(), location.LocationType) != seen.end()) {
            // Reported for each repetition, so a type listed three times appears here twice.
            problems.push_back(name + " is listed twice");
        }
        seen.push_back(location.LocationType);
        if (location.Location.empty()) {
            problems.push_back(name + " names no location template");
        }
        if (location.ConstructionSettings.empty()) {
            problems.push_back(name + " has no construction");
        }
        std::vector<ConstructionType> constructions;
        for (const auto& settings : location.ConstructionSettings) {
            const std::string construction = name + " " + TextOf(settings.ConstructionType);
            if (settings.ConstructionType == ConstructionType::None) {
                problems.push_back(name + " has a construction of the type none");
            } else if (std::find(constructions.begin(), constructions.end(), settings.ConstructionType) != constructions.end()) {
                problems.push_back(construction + " is listed twice");
            }
            constructions.push_back(settings.ConstructionType);
            // A price of 0 would make the progress share a division by zero.
            if (settings.Price < 1) {
                problems.push_back(construction + " costs " + std::to_string(settings.Price) + " (at least 1)");
            }
        }
    }
    return problems;
}

void MetaLocationsConfig::OnLoaded() const {
    const std::vector<std::string> problems = Problems();
    if (problems.empty()) {
        return;
    }
    std::string text = "The locations config is unplayable: ";
    for (size_t i = 0; i < problems.size(); ++i) {
        // Two findings a and b are joined as "a; b" after the opening text.
        text += (i == 0 ? "" : "; ") + problems[i];
    }
    throw Platform::InvalidOperationException(text);
}

} // namespace Veltrane::Meta

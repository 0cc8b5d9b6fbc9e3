#pragma once

#include "construction/ConstructionSettings.h"
#include "construction/LocationType.h"
#include "platform/json/JsonMembers.h"

#include <string>
#include <vector>

namespace Veltrane::Meta {

// One location: its type, the template of its scene object (which carries its
// MetaLocationController) and its constructions in build order.
class LocationConfig {
public:
    ::Veltrane::Meta::LocationType LocationType = ::Veltrane::Meta::LocationType::None;
    std::string Location;
    std::vector<Settings::ConstructionSettings> ConstructionSettings;

    // The first setting of that construction, or null.
    const Settings::ConstructionSettings* FindSettings(::Veltrane::Meta::ConstructionType type) const {
        for (const auto& settings : ConstructionSettings) {
            if (settings.ConstructionType == type) {
                return &settings;
            }
        }
        return nullptr;
    }

    MG_JSON_MEMBERS(LocationConfig, LocationType, Location, ConstructionSettings)
};

} // namespace Veltrane::Meta

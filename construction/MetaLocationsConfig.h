#pragma once

#include "construction/LocationConfig.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string>
#include <vector>

namespace Veltrane::Meta {

// The authored locations, in the order they are first played.
class MetaLocationsConfig {
public:
    MG_TYPE_NAME(MetaLocationsConfig, "Veltrane.Meta");
    static constexpr const char* AssetName = "meta_locations_config";

    std::vector<LocationConfig> _locationConfigs;

    const std::vector<LocationConfig>& LocationConfigs() const noexcept { return _locationConfigs; }
    // The first record of that type; none logs "Cant find " with the type's text.
    const LocationConfig* GetLocation(LocationType locationType) const;
    // The same without the log line.
    const LocationConfig* FindLocation(LocationType locationType) const;

    // What makes the records unplayable (no location, a location without constructions, a type
    // that is None or repeated, a price below 1), one line each; empty when they are sound.
    std::vector<std::string> Problems() const;
    // After a load: throws InvalidOperationException naming the problems.
    void OnLoaded() const;

    MG_JSON_MEMBERS(MetaLocationsConfig, _locationConfigs)
};

} // namespace Veltrane::Meta

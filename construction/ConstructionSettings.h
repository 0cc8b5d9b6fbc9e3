#pragma once

#include "construction/ConstructionType.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::Meta::Settings {

// One construction of a location: what it is and how many building points it needs.
class ConstructionSettings {
public:
    ::Veltrane::Meta::ConstructionType ConstructionType = ::Veltrane::Meta::ConstructionType::None;
    int32_t Price = 0;

    MG_JSON_MEMBERS(ConstructionSettings, ConstructionType, Price)
};

} // namespace Veltrane::Meta::Settings

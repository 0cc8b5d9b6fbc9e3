/*
 * Defines the location values and the table that gives each one its two texts. LocationsData uses
 * None for the lack of a location: SetFirstLocation acts only on it, and FirstNotCompleted returns
 * it when nothing is left.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::Meta {

enum class LocationType : int32_t { None = 0, Location1 = 1, Location2 = 2, Location3 = 3 };

} // namespace Veltrane::Meta

template <>
struct Platform::EnumInfo<Veltrane::Meta::LocationType> {
    static constexpr std::string_view Name = "LocationType";
    static constexpr Platform::EnumMember<Veltrane::Meta::LocationType> Members[] = {
        {Veltrane::Meta::LocationType::None, "None", "none"},
        {Veltrane::Meta::LocationType::Location1, "Location1", "location_1"},
        {Veltrane::Meta::LocationType::Location2, "Location2", "location_2"},
        {Veltrane::Meta::LocationType::Location3, "Location3", "location_3"},
    };
};

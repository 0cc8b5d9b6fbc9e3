/*
 * Defines the construction values and the table that gives each one its member name and a second
 * text in lower case. A new enumerator needs its own row in Members, as neither is derived from
 * the other.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>

namespace Veltrane::Meta {

enum class ConstructionType : int32_t { None = 0, Construction1 = 1, Construction2 = 2 };

} // namespace Veltrane::Meta

template <>
struct Platform::EnumInfo<Veltrane::Meta::ConstructionType> {
    static constexpr std::string_view Name = "ConstructionType";
    static constexpr Platform::EnumMember<Veltrane::Meta::ConstructionType> Members[] = {
        {Veltrane::Meta::ConstructionType::None, "None", "none"},
        {Veltrane::Meta::ConstructionType::Construction1, "Construction1", "construction_1"},
        {Veltrane::Meta::ConstructionType::Construction2, "Construction2", "construction_2"},
    };
};

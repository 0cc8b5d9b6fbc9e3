/*
 * Splits abilities into active and passive and gives the enum the text table through which generic
 * enum code names its values.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Abilities {

// The class of an ability, as analytics reports it.
enum class AbilityActionType : int32_t {
    Active = 0,
    Passive = 1,
};

} // namespace Veltrane::App::Abilities

template <>
struct Platform::EnumInfo<Veltrane::App::Abilities::AbilityActionType> {
    static constexpr std::string_view Name = "AbilityActionType";
    // Each entry holds the value, its code name and a lower-case text.
    static constexpr Platform::EnumMember<Veltrane::App::Abilities::AbilityActionType> Members[] = {
        {Veltrane::App::Abilities::AbilityActionType::Active, "Active", "active"},
        {Veltrane::App::Abilities::AbilityActionType::Passive, "Passive", "passive"},
    };
};

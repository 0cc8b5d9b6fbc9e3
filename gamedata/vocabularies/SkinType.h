/*
 * Gives twelve skin variants and a None value fixed numbers and pairs each with a code name and a
 * text. These are variant numbers alone; nothing here says which variants a given unit kind has.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The skin variant of a unit kind.
enum class SkinType : int32_t {
    // Zero is None, so a value-initialized SkinType picks no variant.
    None = 0,
    SkinType1 = 1,
    SkinType2 = 2,
    SkinType3 = 3,
    SkinType4 = 4,
    SkinType5 = 5,
    SkinType6 = 6,
    SkinType7 = 7,
    SkinType8 = 8,
    SkinType9 = 9,
    SkinType10 = 10,
    SkinType11 = 11,
    SkinType12 = 12,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::SkinType> {
    static constexpr std::string_view Name = "SkinType";
    // The number is not padded, so SkinType1 is skin_1 and SkinType12 is skin_12; sorting the
    // texts as strings puts skin_10 before skin_2.
    static constexpr Platform::EnumMember<Veltrane::App::SkinType> Members[] = {
        {Veltrane::App::SkinType::None, "None", "none"},
        {Veltrane::App::SkinType::SkinType1, "SkinType1", "skin_1"},
        {Veltrane::App::SkinType::SkinType2, "SkinType2", "skin_2"},
        {Veltrane::App::SkinType::SkinType3, "SkinType3", "skin_3"},
        {Veltrane::App::SkinType::SkinType4, "SkinType4", "skin_4"},
        {Veltrane::App::SkinType::SkinType5, "SkinType5", "skin_5"},
        {Veltrane::App::SkinType::SkinType6, "SkinType6", "skin_6"},
        {Veltrane::App::SkinType::SkinType7, "SkinType7", "skin_7"},
        {Veltrane::App::SkinType::SkinType8, "SkinType8", "skin_8"},
        {Veltrane::App::SkinType::SkinType9, "SkinType9", "skin_9"},
        {Veltrane::App::SkinType::SkinType10, "SkinType10", "skin_10"},
        {Veltrane::App::SkinType::SkinType11, "SkinType11", "skin_11"},
        {Veltrane::App::SkinType::SkinType12, "SkinType12", "skin_12"},
    };
};

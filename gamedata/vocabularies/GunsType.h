/*
 * Gives the hero's nine guns and a None value fixed numbers and pairs each with a code name and a
 * text. Both lists need a line for a new gun.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A gun of the hero.
enum class GunsType : int32_t {
    None = 0,
    Gun01 = 1,
    Gun02 = 2,
    Gun03 = 3,
    Gun04 = 4,
    Gun05 = 5,
    Gun06 = 6,
    Gun07 = 7,
    Gun08 = 8,
    Gun09 = 9,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::GunsType> {
    static constexpr std::string_view Name = "GunsType";
    // Entries stand two to a row but keep the order of the values; the texts put an underscore
    // before the padded number, Gun01 becoming gun_01.
    static constexpr Platform::EnumMember<Veltrane::App::GunsType> Members[] = {
        {Veltrane::App::GunsType::None, "None", "none"},     {Veltrane::App::GunsType::Gun01, "Gun01", "gun_01"},
        {Veltrane::App::GunsType::Gun02, "Gun02", "gun_02"}, {Veltrane::App::GunsType::Gun03, "Gun03", "gun_03"},
        {Veltrane::App::GunsType::Gun04, "Gun04", "gun_04"}, {Veltrane::App::GunsType::Gun05, "Gun05", "gun_05"},
        {Veltrane::App::GunsType::Gun06, "Gun06", "gun_06"}, {Veltrane::App::GunsType::Gun07, "Gun07", "gun_07"},
        {Veltrane::App::GunsType::Gun08, "Gun08", "gun_08"}, {Veltrane::App::GunsType::Gun09, "Gun09", "gun_09"},
    };
};

/*
 * Gives the hero's nine skins and a None value fixed numbers, and lists for each one its code name
 * and its text. A new skin needs a line in the enum and one in the Members table, since nothing
 * here ties the two lists together.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A character skin of the hero.
enum class CharacterType : int32_t {
    // Zero is None, so a value-initialized CharacterType names no skin.
    None = 0,
    CharacterType01 = 1,
    CharacterType02 = 2,
    CharacterType03 = 3,
    CharacterType04 = 4,
    CharacterType05 = 5,
    CharacterType06 = 6,
    CharacterType07 = 7,
    CharacterType08 = 8,
    CharacterType09 = 9,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::CharacterType> {
    static constexpr std::string_view Name = "CharacterType";
    // The number in the text is padded to two digits, character_type_01 and not character_type_1,
    // so a text built from the value needs the same padding.
    static constexpr Platform::EnumMember<Veltrane::App::CharacterType> Members[] = {
        {Veltrane::App::CharacterType::None, "None", "none"},
        {Veltrane::App::CharacterType::CharacterType01, "CharacterType01", "character_type_01"},
        {Veltrane::App::CharacterType::CharacterType02, "CharacterType02", "character_type_02"},
        {Veltrane::App::CharacterType::CharacterType03, "CharacterType03", "character_type_03"},
        {Veltrane::App::CharacterType::CharacterType04, "CharacterType04", "character_type_04"},
        {Veltrane::App::CharacterType::CharacterType05, "CharacterType05", "character_type_05"},
        {Veltrane::App::CharacterType::CharacterType06, "CharacterType06", "character_type_06"},
        {Veltrane::App::CharacterType::CharacterType07, "CharacterType07", "character_type_07"},
        {Veltrane::App::CharacterType::CharacterType08, "CharacterType08", "character_type_08"},
        {Veltrane::App::CharacterType::CharacterType09, "CharacterType09", "character_type_09"},
    };
};

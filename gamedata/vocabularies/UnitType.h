/*
 * Numbers the enemy kinds and pairs each with a code name and the text the levels data uses for
 * it. The enum and the Members table list the same eleven entries and have to be extended
 * together.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The kind of an enemy unit; the texts are the levels sheet's unit kinds ("womb_enemies" and "toxic_men" as authored).
enum class UnitType : int32_t {
    None = 0,
    // Default is a member of its own at 1, distinct from None at 0.
    Default = 1,
    Bomberman = 2,
    WombOfEnemies = 3,
    Digger = 4,
    SnowMan = 5,
    HelmetMan = 6,
    ToxicMan = 7,
    BigGuy = 8,
    ShowMan = 9,
    HelmetDigger = 10,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::UnitType> {
    static constexpr std::string_view Name = "UnitType";
    // Splitting a name at its capitals and lower-casing it gives nine of the eleven texts, so look
    // the text up here instead of building it.
    static constexpr Platform::EnumMember<Veltrane::App::UnitType> Members[] = {
        {Veltrane::App::UnitType::None, "None", "none"},
        {Veltrane::App::UnitType::Default, "Default", "default"},
        {Veltrane::App::UnitType::Bomberman, "Bomberman", "bomberman"},
        {Veltrane::App::UnitType::WombOfEnemies, "WombOfEnemies", "womb_enemies"},
        {Veltrane::App::UnitType::Digger, "Digger", "digger"},
        {Veltrane::App::UnitType::SnowMan, "SnowMan", "snow_man"},
        {Veltrane::App::UnitType::HelmetMan, "HelmetMan", "helmet_man"},
        {Veltrane::App::UnitType::ToxicMan, "ToxicMan", "toxic_men"},
        {Veltrane::App::UnitType::BigGuy, "BigGuy", "big_guy"},
        {Veltrane::App::UnitType::ShowMan, "ShowMan", "show_man"},
        {Veltrane::App::UnitType::HelmetDigger, "HelmetDigger", "helmet_digger"},
    };
};

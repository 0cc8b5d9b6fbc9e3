/*
 * Numbers the floating texts and hands the same list to MG_ENUM.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Scenes::Game {

// A floating text: the damage numbers and the kill-streak words.
enum class TextFXType : int32_t {
    None = 0,
    DefaultDamage = 1,
    Double = 2,
    Triple = 3,
    Ultra = 4,
    Rampage = 5,
    Killing = 6,
    Dominating = 7,
    Mega = 8,
    Unstoppable = 9,
    Wicked = 10,
    Monster = 11,
    Godlike = 12,
    // The kill-streak words fill 2 to 12; the two damage kinds sit on either side, at 1 and 20.
    CriticalDamage = 20,
};

MG_ENUM(TextFXType, None, DefaultDamage, Double, Triple, Ultra, Rampage, Killing, Dominating, Mega, Unstoppable, Wicked, Monster, Godlike,
        CriticalDamage);

} // namespace Veltrane::App::Scenes::Game

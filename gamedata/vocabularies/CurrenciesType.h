/*
 * Numbers the currencies and pairs each with a code name and the text that stands for it in data.
 * The enum and the Members table repeat the same eight entries and have to stay in step.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A currency; the texts name the wallet's entries, price columns and analytics parameters.
enum class CurrenciesType : int32_t {
    None = 0,
    // The values leave gaps, with 100 to 103 in one run and 200, 400 and 500 alone, so they cannot
    // serve as array indexes.
    Coins = 100,
    Diamonds = 101,
    Experience = 102,
    Scrolls = 103,
    Revives = 200,
    Energy = 400,
    PlayerExperience = 500,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::CurrenciesType> {
    static constexpr std::string_view Name = "CurrenciesType";
    static constexpr Platform::EnumMember<Veltrane::App::CurrenciesType> Members[] = {
        {Veltrane::App::CurrenciesType::None, "None", "none"},
        {Veltrane::App::CurrenciesType::Coins, "Coins", "coins"},
        {Veltrane::App::CurrenciesType::Diamonds, "Diamonds", "diamonds"},
        {Veltrane::App::CurrenciesType::Experience, "Experience", "experience"},
        {Veltrane::App::CurrenciesType::Scrolls, "Scrolls", "scrolls"},
        {Veltrane::App::CurrenciesType::Revives, "Revives", "revives"},
        {Veltrane::App::CurrenciesType::Energy, "Energy", "energy"},
        {Veltrane::App::CurrenciesType::PlayerExperience, "PlayerExperience", "player_experience"},
    };
};

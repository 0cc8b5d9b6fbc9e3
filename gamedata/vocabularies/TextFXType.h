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
    CriticalDamage = 20,
};

} // namespace Veltrane::App::Scenes::Game

template <>
struct Platform::EnumInfo<Veltrane::App::Scenes::Game::TextFXType> {
    static constexpr std::string_view Name = "TextFXType";
    static constexpr Platform::EnumMember<Veltrane::App::Scenes::Game::TextFXType> Members[] = {
        {Veltrane::App::Scenes::Game::TextFXType::None, "None"},
        {Veltrane::App::Scenes::Game::TextFXType::DefaultDamage, "DefaultDamage"},
        {Veltrane::App::Scenes::Game::TextFXType::Double, "Double"},
        {Veltrane::App::Scenes::Game::TextFXType::Triple, "Triple"},
        {Veltrane::App::Scenes::Game::TextFXType::Ultra, "Ultra"},
        {Veltrane::App::Scenes::Game::TextFXType::Rampage, "Rampage"},
        {Veltrane::App::Scenes::Game::TextFXType::Killing, "Killing"},
        {Veltrane::App::Scenes::Game::TextFXType::Dominating, "Dominating"},
        {Veltrane::App::Scenes::Game::TextFXType::Mega, "Mega"},
        {Veltrane::App::Scenes::Game::TextFXType::Unstoppable, "Unstoppable"},
        {Veltrane::App::Scenes::Game::TextFXType::Wicked, "Wicked"},
        {Veltrane::App::Scenes::Game::TextFXType::Monster, "Monster"},
        {Veltrane::App::Scenes::Game::TextFXType::Godlike, "Godlike"},
        {Veltrane::App::Scenes::Game::TextFXType::CriticalDamage, "CriticalDamage"},
    };
};

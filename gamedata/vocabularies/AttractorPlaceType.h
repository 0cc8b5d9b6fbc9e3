/*
 * Numbers the places a reward icon can fly to and pairs each number with a code name and a
 * lower-case text. The enum supplies the values; the EnumInfo specialization below it lists the
 * same members with their strings, so the two lists have to be changed together. Apart from None
 * and Bag, the values fall into three blocks (1 to 6, 200 to 205, 300 to 305) that run through the
 * same six resources in the same order.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The counter a flying reward icon lands on; the "Lives" members carry "energy" texts.
enum class AttractorPlaceType : int32_t {
    None = 0,
    CoinsPanelDefault = 1,
    DiamondsPanelDefault = 2,
    ExperiencePanelDefault = 3,
    ScrollsPanelDefault = 4,
    LivesPanelDefault = 5,
    PlayerExperiencePanelDefault = 6,
    Bag = 100,
    // Within this block and the shop's, the last digit picks the resource: scrolls are 203 here
    // and 303 in the shop, while the first block counts from 1 and has them at 4.
    InGameTopHudCoins = 200,
    InGameTopHudDiamonds = 201,
    InGameTopHudExperience = 202,
    InGameTopHudScrolls = 203,
    InGameTopHudLives = 204,
    InGamePlayerExperience = 205,
    ShopWindowCoins = 300,
    ShopWindowDiamonds = 301,
    ShopWindowExperience = 302,
    ShopWindowScrolls = 303,
    ShopWindowLives = 304,
    ShopWindowPlayerExperience = 305,
};

} // namespace Veltrane::App

// The specialization sits outside Veltrane::App because a template can be specialized only in a
// namespace enclosing its own, and it must be seen before anything uses EnumInfo for this type.
template <>
struct Platform::EnumInfo<Veltrane::App::AttractorPlaceType> {
    static constexpr std::string_view Name = "AttractorPlaceType";
    // The texts cannot be derived from the names: InGameTopHudCoins is in_game_coins, and
    // ShopWindowLives is shop_energy.
    static constexpr Platform::EnumMember<Veltrane::App::AttractorPlaceType> Members[] = {
        {Veltrane::App::AttractorPlaceType::None, "None", "none"},
        {Veltrane::App::AttractorPlaceType::CoinsPanelDefault, "CoinsPanelDefault", "coins_panel_default"},
        {Veltrane::App::AttractorPlaceType::DiamondsPanelDefault, "DiamondsPanelDefault", "diamonds_panel_default"},
        {Veltrane::App::AttractorPlaceType::ExperiencePanelDefault, "ExperiencePanelDefault", "experience_panel_default"},
        {Veltrane::App::AttractorPlaceType::ScrollsPanelDefault, "ScrollsPanelDefault", "scrolls_panel_default"},
        {Veltrane::App::AttractorPlaceType::LivesPanelDefault, "LivesPanelDefault", "energy_panel_default"},
        {Veltrane::App::AttractorPlaceType::PlayerExperiencePanelDefault, "PlayerExperiencePanelDefault",
         "player_experience_panel_default"},
        {Veltrane::App::AttractorPlaceType::Bag, "Bag", "bag"},
        {Veltrane::App::AttractorPlaceType::InGameTopHudCoins, "InGameTopHudCoins", "in_game_coins"},
        {Veltrane::App::AttractorPlaceType::InGameTopHudDiamonds, "InGameTopHudDiamonds", "in_game_diamonds"},
        {Veltrane::App::AttractorPlaceType::InGameTopHudExperience, "InGameTopHudExperience", "in_game_experience"},
        {Veltrane::App::AttractorPlaceType::InGameTopHudScrolls, "InGameTopHudScrolls", "in_game_scrolls"},
        {Veltrane::App::AttractorPlaceType::InGameTopHudLives, "InGameTopHudLives", "in_game_energy"},
        {Veltrane::App::AttractorPlaceType::InGamePlayerExperience, "InGamePlayerExperience", "in_game_player_experience"},
        {Veltrane::App::AttractorPlaceType::ShopWindowCoins, "ShopWindowCoins", "shop_coins"},
        {Veltrane::App::AttractorPlaceType::ShopWindowDiamonds, "ShopWindowDiamonds", "shop_diamonds"},
        {Veltrane::App::AttractorPlaceType::ShopWindowExperience, "ShopWindowExperience", "shop_experience"},
        {Veltrane::App::AttractorPlaceType::ShopWindowScrolls, "ShopWindowScrolls", "shop_scrolls"},
        {Veltrane::App::AttractorPlaceType::ShopWindowLives, "ShopWindowLives", "shop_energy"},
        {Veltrane::App::AttractorPlaceType::ShopWindowPlayerExperience, "ShopWindowPlayerExperience", "shop_player_experience"},
    };
};

/*
 * Numbers the start points of a flying reward icon and pairs each with a code name and a text.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// Where a flying reward icon starts; 0 is no member.
enum class RefillSpawnPlace : int32_t {
    InGameBaseRewardPanel = 1,
    InGameExtraRewardPanel = 2,
    Shop = 3,
    // Default is 4 and not zero, so a value-initialized variable holds no member and has to be set
    // explicitly.
    Default = 4,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::RefillSpawnPlace> {
    static constexpr std::string_view Name = "RefillSpawnPlace";
    // Shop's text is shop_window, not its name in lower case.
    static constexpr Platform::EnumMember<Veltrane::App::RefillSpawnPlace> Members[] = {
        {Veltrane::App::RefillSpawnPlace::InGameBaseRewardPanel, "InGameBaseRewardPanel", "in_game_base_reward_panel"},
        {Veltrane::App::RefillSpawnPlace::InGameExtraRewardPanel, "InGameExtraRewardPanel", "in_game_extra_reward_panel"},
        {Veltrane::App::RefillSpawnPlace::Shop, "Shop", "shop_window"},
        {Veltrane::App::RefillSpawnPlace::Default, "Default", "default"},
    };
};

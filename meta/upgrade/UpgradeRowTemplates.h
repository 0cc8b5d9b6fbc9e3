#pragma once

#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Upgrade {

// The rows every upgrade popup is made of, in the core's look: a grade row, a price and a
// parameter line. The popups instantiate them under their lists.
struct UpgradeRowTemplates {
    static constexpr std::string_view GradeItemKey = "UI/Upgrade/UpgradeGradeItem";
    static constexpr std::string_view PriceItemKey = "UI/Upgrade/PriceItem";
    static constexpr std::string_view ParameterItemKey = "UI/Upgrade/UpgradeParameterItem";

    static constexpr float GradeItemWidth = 780.0f;
    static constexpr float GradeItemHeight = 120.0f;
    static constexpr float PriceItemWidth = 320.0f;
    static constexpr float PriceItemHeight = 80.0f;
    static constexpr float ParameterItemWidth = 760.0f;
    static constexpr float ParameterItemHeight = 64.0f;

    // Registers the three templates once; keys already there are left alone.
    static void Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);
};

} // namespace Veltrane::App::Upgrade

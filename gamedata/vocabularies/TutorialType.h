#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// A tutorial, kept in the completed list of the saved tutorial section.
enum class TutorialType : int32_t {
    None = 0,
    AttackTutorial = 1,
    UpgradeTreeTutorial = 2,
    UpgradeSupportTutorial = 3,
    UpgradeGunTutorial = 4,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::TutorialType> {
    static constexpr std::string_view Name = "TutorialType";
    static constexpr Platform::EnumMember<Veltrane::App::TutorialType> Members[] = {
        {Veltrane::App::TutorialType::None, "None"},
        {Veltrane::App::TutorialType::AttackTutorial, "AttackTutorial"},
        {Veltrane::App::TutorialType::UpgradeTreeTutorial, "UpgradeTreeTutorial"},
        {Veltrane::App::TutorialType::UpgradeSupportTutorial, "UpgradeSupportTutorial"},
        {Veltrane::App::TutorialType::UpgradeGunTutorial, "UpgradeGunTutorial"},
    };
};

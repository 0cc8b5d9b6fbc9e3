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

MG_ENUM(TutorialType, None, AttackTutorial, UpgradeTreeTutorial, UpgradeSupportTutorial, UpgradeGunTutorial);

} // namespace Veltrane::App

#pragma once

#include "economy/AvailableUpgradeData.h"
#include "gamedata/vocabularies/EquipmentCategory.h"
#include "platform/async/Task.h"
#include "platform/di/Lifecycle.h"

#include <map>
#include <span>

namespace Veltrane::App::Equipment {

// An equipment window opened from the skins panel (the guns window), as that panel drives it.
class IEquipmentWindowController : public Platform::IInitializable, public Platform::IDisposable {
public:
    virtual Platform::Task<> Hide() = 0;
    virtual void Show() = 0;
    virtual void UpdateAvailableUpdates(std::span<const GunAvailableUpgradeData> availableUpgradeData) = 0;
    virtual void UpdateAvailableUpdatesBadges(const std::map<EquipmentCategory, bool>& availableUpgradeStates) = 0;
};

} // namespace Veltrane::App::Equipment

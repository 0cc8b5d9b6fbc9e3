/*
 * Looks up a unit's view settings by kind and skin. The kind picks one of the config's lists, the
 * skin picks the first matching entry in it, and the public method turns a miss into an error log
 * and false.
 */
#include "gamedata/configs/UnitsConfig.h"

#include "platform/base/Log.h"

namespace Veltrane::App {

namespace {

// A template because each kind's list holds its own entry type; the result is narrowed to the
// common base. It points into the config's vector, so changing that list can invalidate it.
template <class List>
const ConfigUnitSettings* FindSkin(const List& list, SkinType skinType) {
    for (const auto& entry : list) {
        if (entry.SkinType == skinType) {
            return &entry;
        }
    }
    return nullptr;
}

const ConfigUnitSettings* Find(const UnitsConfig& config, UnitType unitType, SkinType skinType) {
    switch (unitType) {
    case UnitType::Default: return FindSkin(config.DefaultUnitSettings, skinType);
    case UnitType::BigGuy: return FindSkin(config.BigGuyUnitSettings, skinType);
    case UnitType::HelmetMan: return FindSkin(config.HelmetManUnitSettings, skinType);
    case UnitType::Digger: return FindSkin(config.DiggerUnitSettings, skinType);
    case UnitType::Bomberman: return FindSkin(config.BombermanUnitSettings, skinType);
    case UnitType::HelmetDigger: return FindSkin(config.HelmetDiggerUnitSettings, skinType);
    case UnitType::SnowMan: return FindSkin(config.SnowmanUnitSettings, skinType);
    case UnitType::ToxicMan: return FindSkin(config.ToxicmanUnitSettings, skinType);
    default: return nullptr;
    }
}

} // namespace

bool UnitsConfig::TryGetUnitSettings(UnitType unitType, SkinType skinType, const ConfigUnitSettings*& configUnitSettings) const {
    // The output is assigned on every path, so a failed lookup overwrites an earlier pointer with
    // null.
    configUnitSettings = Find(*this, unitType, skinType);
    if (configUnitSettings == nullptr) {
        Platform::Log::Error("Cant find " + Platform::Enums::ToString(unitType) + "-" + Platform::Enums::ToString(skinType));
        return false;
    }
    return true;
}

} // namespace Veltrane::App

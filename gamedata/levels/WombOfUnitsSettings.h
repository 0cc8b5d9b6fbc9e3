#pragma once

#include "gamedata/levels/UnitSettings.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// A unit that releases others; consumers read it through the base members only.
class WombOfUnitsSettings final : public UnitSettings {
public:
    MG_TYPE_NAME(WombOfUnitsSettings, "Veltrane.App.Scenes.Game");
    static constexpr std::string_view JsonTypeName = "Veltrane.App.Scenes.Game.WombOfUnitsSettings, Veltrane.Mossgate";

    WombOfUnitsSettings() { UnitType = App::UnitType::WombOfEnemies; }

    // Not read by the game.
    std::vector<std::shared_ptr<UnitSettings>> ChildesCount;

    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        return std::tuple_cat(Platform::Json::Access::Members<UnitSettings>(),
                              std::make_tuple(Platform::Json::Field("ChildesCount", &WombOfUnitsSettings::ChildesCount)));
    }
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Builds the registry of UnitSettings subclasses on the first call and returns that same object
 * from then on.
 */
#include "gamedata/levels/UnitSettings.h"

#include "gamedata/levels/WombOfUnitsSettings.h"

namespace Veltrane::App::Scenes::Game {

const Platform::Json::TypeRegistry<UnitSettings>& UnitSettings::JsonTypes() {
    static const Platform::Json::TypeRegistry<UnitSettings> registry{
        Platform::Json::TypeRegistry<UnitSettings>::Of<WombOfUnitsSettings>(WombOfUnitsSettings::JsonTypeName),
    };
    return registry;
}

} // namespace Veltrane::App::Scenes::Game

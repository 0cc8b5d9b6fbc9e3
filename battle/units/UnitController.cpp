#include "battle/units/UnitController.h"

namespace Veltrane::App::Scenes::Game {

// The one build of the controllers the header declares extern.
MG_UNIT_CONTROLLERS()

} // namespace Veltrane::App::Scenes::Game

#include "battle/units/UnitController.h"

namespace Veltrane::App::Scenes::Game {

// The kinds' controllers, built once here for the unit containers.
template class UnitController<UnitView>;
template class DefaultUnitController<DefaultUnitView>;
template class BombermanUnitController<BombermanUnitView>;
template class DiggerUnitController<DiggerUnitView>;
template class SnowmanUnitController<SnowmanUnitView>;
template class HelmetManUnitController<HelmetManUnitView>;
template class ToxicmanUnitController<ToxicmanUnitView>;
template class BigGuyUnitController<BigGuyUnitView>;
template class HelmetDiggerUnitController<HelmetDiggerUnitView>;

} // namespace Veltrane::App::Scenes::Game

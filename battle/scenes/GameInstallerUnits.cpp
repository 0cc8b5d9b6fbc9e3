/*
 * Binds what makes the battle's units and the flows that end a stage or a level. A unit kind takes
 * two lines, its factory and its container, and the container is bound with its interfaces as well
 * as itself; a new kind needs both.
 */
#include "battle/scenes/GameInstaller.h"

#include "battle/flows/FlowFactory.h"
#include "battle/spawn/UnitContainers.h"
#include "flows/level/CompleteStageFlow.h"
#include "flows/level/FailFlow.h"
#include "flows/level/WinLevelFlow.h"
#include "platform/di/Container.h"

namespace Veltrane::App::Scenes {

using namespace Game;

void GameInstaller::BindFactories(Platform::Container& container) {
    container.BindInterfacesAndSelfTo<UnitsContainersController>();
    container.BindFactory<DefaultUnitFactory>();
    container.BindInterfacesAndSelfTo<DefaultUnitContainer>();
    container.BindFactory<BigGuyUnitFactory>();
    container.BindInterfacesAndSelfTo<BigGuyUnitContainer>();
    container.BindFactory<HelmetManUnitFactory>();
    container.BindInterfacesAndSelfTo<HelmetManUnitContainer>();
    container.BindFactory<DiggerUnitFactory>();
    container.BindInterfacesAndSelfTo<DiggerUnitContainer>();
    container.BindFactory<BombermanUnitFactory>();
    container.BindInterfacesAndSelfTo<BombermanUnitContainer>();
    container.BindFactory<HelmetDiggerUnitFactory>();
    container.BindInterfacesAndSelfTo<HelmetDiggerUnitContainer>();
    container.BindFactory<SnowmanUnitFactory>();
    container.BindInterfacesAndSelfTo<SnowmanUnitContainer>();
    container.BindFactory<ToxicmanUnitFactory>();
    // This container's name drops the "man" its factory has; the two are still a pair.
    container.BindInterfacesAndSelfTo<ToxicUnitContainer>();
    // The flows are made per use.
    container.BindFactory<FlowFactory<FailFlow, IFailFlow>>();
    container.BindFactory<FlowFactory<WinLevelFlow, IWinLevelFlow>>();
    // The first argument is the concrete flow, the second its interface, the type GameManager
    // holds its win flow by.
    container.BindFactory<FlowFactory<CompleteStageFlow, ICompleteStageFlow>>();
}

} // namespace Veltrane::App::Scenes

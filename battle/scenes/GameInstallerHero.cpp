/*
 * Two parts of the battle installer's bindings, the boosters and the hero's side of the fight,
 * both written into the container they are given. Most entries name a class and leave the object
 * to the container; the camera and equipment controllers differ, since the scene's builder has
 * already made them as components and those very instances are bound. BuildScene must therefore
 * have filled the installer's refs before BindHero runs, or these two go unbound.
 */
#include "battle/scenes/GameInstaller.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PassiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/camera/CamerasController.h"
#include "battle/fx/FXFactory.h"
#include "battle/fx/UnitDamageFeedback.h"
#include "battle/scenes/GameInstallerBinding.h"
#include "battle/spawn/BattleObjectPools.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "battle/units/IActiveUnits.h"
#include "battle/units/UnitsController.h"
#include "core/audio/AudioServant.h"
#include "core/audio/FeedbacksServant.h"
#include "flows/tutorial/TutorialManager.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/configs/TweenAnimationConfig.h"
#include "hero/AttackUtility.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/PlayerController.h"
#include "hero/PlayerHoldingAttackController.h"
#include "hero/boosters/ActiveBoosters.h"
#include "hero/boosters/BoostersController.h"
#include "hero/boosters/LightningBoosterController.h"
#include "hero/bullets/BulletsFactory.h"
#include "hero/bullets/CartridgesController.h"
#include "hero/drone/DroneController.h"
#include "meta/equipment/InGameEquipmentsController.h"
#include "platform/di/Container.h"

namespace Veltrane::App::Scenes {

using namespace Game;

// The boosters controller, then the boosters in the order the drone tries them (their
// collectors are bound with the session's abilities, in the same order).
void GameInstaller::BindActiveBoosters(Platform::Container& container) {
    // A new booster takes its place in this sequence and the same place among the collectors: as
    // it stands, freeze is tried first and hyper attack last.
    container.BindInterfacesAndSelfTo<BoostersController>();
    container.BindInterfacesAndSelfTo<FreezeBoosterController>();
    container.BindInterfacesAndSelfTo<BlastWaveBoosterController>();
    container.BindInterfacesAndSelfTo<SawBoosterController>();
    container.BindInterfacesAndSelfTo<FireBallController>();
    container.BindInterfacesAndSelfTo<IceBallController>();
    container.BindInterfacesAndSelfTo<ToxicBallController>();
    container.BindInterfacesAndSelfTo<LightningBoosterController>();
    container.BindInterfacesAndSelfTo<HyperAttackBoosterController>();
}

// The hero, its attacks and magazine, and what its shots show.
void GameInstaller::BindHero(Platform::Container& container) {
    // An empty ref binds nothing: without a board camera there is no CamerasController, and
    // without a render system there is no hero to carry the equipment controller.
    GameInstallerBinding::BindScene(container, _camerasController);
    GameInstallerBinding::BindScene(container, _inGameEquipmentsController);
    // Bound by its interfaces alone, so a class that asks for TutorialManager itself gets nothing
    // from this line.
    container.BindInterfacesTo<TutorialManager>();
    container.BindInterfacesAndSelfTo<CartridgesController>();
    container.BindInterfacesAndSelfTo<PlayerHoldingAttackController>();
    container.BindInterfacesAndSelfTo<PlayerAutoAttackController>();
    container.BindInterfacesAndSelfTo<PlayerController>();
    container.BindInterfacesAndSelfTo<DroneController>();
    // From here on the classes are bound as themselves, without their interfaces.
    container.Bind<AttackUtility>();
    container.Bind<BulletsFactory>();
    container.Bind<FXFactory>();
    container.Bind<TweenTextFXFactory>();
    container.Bind<TweenTextFXController>();
    container.Bind<UnitDamageFeedback>();
    container.Bind<BattleObjectFactories>();
}

} // namespace Veltrane::App::Scenes

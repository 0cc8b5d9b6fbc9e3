/*
 * Registers the controllers that tell the battle what the player's talents, equipment and support
 * abilities are worth. It binds neither the configs nor PlayerData, so the container has to get
 * those elsewhere.
 */
#include "meta/MetaBindings.h"

#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeSupportController.h"
#include "meta/upgrade/UpgradeTalentsController.h"

namespace Veltrane::App {

void BindMetaValueQueries(Platform::Container& container) {
    container.Bind<Upgrade::UpgradeTalentsController>();
    container.BindInterfacesAndSelfTo<Equipment::EquipmentController>().AsSingle();
    // The collection first, then each ability's controller, which it is given as a list.
    container.BindInterfacesAndSelfTo<Upgrade::UpgradeSupportController>().AsSingle();
    // Each of these lines registers a controller under its interfaces as well as its own class,
    // with one shared instance behind both. A new support ability's controller needs its own line
    // here.
    container.BindInterfacesAndSelfTo<Upgrade::FireBallSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::IceBallSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::ToxicBallSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::LightningSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::SawSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::BlastWaveSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::FreezeSupportUpgradeController>().AsSingle();
    container.BindInterfacesAndSelfTo<Upgrade::HyperAttackSupportUpgradeController>().AsSingle();
}

} // namespace Veltrane::App

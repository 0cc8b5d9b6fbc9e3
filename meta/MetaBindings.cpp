#include "meta/MetaBindings.h"

#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeTalentsController.h"

namespace Veltrane::App {

void BindMetaValueQueries(Platform::Container& container) {
    container.Bind<Upgrade::UpgradeTalentsController>();
    container.Bind<Equipment::EquipmentController>();
    container.Bind<Upgrade::BlastWaveSupportUpgradeController>();
    container.Bind<Upgrade::FireBallSupportUpgradeController>();
    container.Bind<Upgrade::FreezeSupportUpgradeController>();
    container.Bind<Upgrade::HyperAttackSupportUpgradeController>();
    container.Bind<Upgrade::IceBallSupportUpgradeController>();
    container.Bind<Upgrade::LightningSupportUpgradeController>();
    container.Bind<Upgrade::SawSupportUpgradeController>();
    container.Bind<Upgrade::ToxicBallSupportUpgradeController>();
}

} // namespace Veltrane::App

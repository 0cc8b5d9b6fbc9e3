/*
 * Ties each concrete upgrade record class to its JSON type name, so that data holding mixed
 * records can be matched to the right class. The records are listed by hand in one registry that
 * callers share.
 */
#include "gamedata/upgrade/UpgradeConfig.h"

namespace Veltrane::App {

const Platform::Json::TypeRegistry<UpgradeConfig>& UpgradeConfig::JsonTypes() {
    using R = Platform::Json::TypeRegistry<UpgradeConfig>;
    // Built on the first call and initialised once even with concurrent callers. A new record
    // class needs its own entry here, under the JsonTypeName its macro defines; deriving from
    // UpgradeConfig does not register it.
    static const R registry{
        R::Of<BlastWaveGlobalUpgradeConfig>(BlastWaveGlobalUpgradeConfig::JsonTypeName),
        R::Of<FreezeGlobalUpgradeConfig>(FreezeGlobalUpgradeConfig::JsonTypeName),
        R::Of<HyperAttackGlobalUpgradeConfig>(HyperAttackGlobalUpgradeConfig::JsonTypeName),
        R::Of<LightningGlobalUpgradeConfig>(LightningGlobalUpgradeConfig::JsonTypeName),
        R::Of<FireBallGlobalUpgradeConfig>(FireBallGlobalUpgradeConfig::JsonTypeName),
        R::Of<IceBallGlobalUpgradeConfig>(IceBallGlobalUpgradeConfig::JsonTypeName),
        R::Of<ToxicBallGlobalUpgradeConfig>(ToxicBallGlobalUpgradeConfig::JsonTypeName),
        R::Of<SawGlobalUpgradeConfig>(SawGlobalUpgradeConfig::JsonTypeName),
        R::Of<CriticalDamageGlobalUpgradeConfig>(CriticalDamageGlobalUpgradeConfig::JsonTypeName),
        R::Of<CriticalDamageChanceGlobalUpgradeConfig>(CriticalDamageChanceGlobalUpgradeConfig::JsonTypeName),
        R::Of<AdditionalDamageGlobalUpgradeConfig>(AdditionalDamageGlobalUpgradeConfig::JsonTypeName),
        R::Of<AdditionalHealthGlobalUpgradeConfig>(AdditionalHealthGlobalUpgradeConfig::JsonTypeName),
        R::Of<AcceleratedRepairGlobalUpgradeConfig>(AcceleratedRepairGlobalUpgradeConfig::JsonTypeName),
        R::Of<TapDamageUpgradeGlobalConfig>(TapDamageUpgradeGlobalConfig::JsonTypeName),
    };
    return registry;
}

} // namespace Veltrane::App

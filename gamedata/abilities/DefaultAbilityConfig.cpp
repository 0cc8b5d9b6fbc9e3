/*
 * Supplies the text of the stored rarity and the registry that ties the type names of the eight
 * concrete records to their classes.
 */
#include "gamedata/abilities/DefaultAbilityConfig.h"

namespace Veltrane::App {

// A rarity value without a text gives an empty string instead of an error.
std::string DefaultAbilityConfig::GetRarelyText() const { return std::string(Platform::Enums::TextOf(RarelyType).value_or("")); }

const Platform::Json::TypeRegistry<DefaultAbilityConfig>& DefaultAbilityConfig::JsonTypes() {
    using R = Platform::Json::TypeRegistry<DefaultAbilityConfig>;
    // A new concrete record needs its own row here, or this registry has no class for its type
    // name.
    static const R registry{
        R::Of<BlastWaveDefaultConfig>(BlastWaveDefaultConfig::JsonTypeName),
        R::Of<FreezeDefaultConfig>(FreezeDefaultConfig::JsonTypeName),
        R::Of<HyperAttackDefaultConfig>(HyperAttackDefaultConfig::JsonTypeName),
        R::Of<LightningDefaultConfig>(LightningDefaultConfig::JsonTypeName),
        R::Of<SawDefaultConfig>(SawDefaultConfig::JsonTypeName),
        R::Of<FireBallDefaultConfig>(FireBallDefaultConfig::JsonTypeName),
        R::Of<IceBallDefaultConfig>(IceBallDefaultConfig::JsonTypeName),
        R::Of<ToxicBallDefaultConfig>(ToxicBallDefaultConfig::JsonTypeName),
    };
    return registry;
}

} // namespace Veltrane::App

/*
 * Ties each saved type name to the currency class it creates. The names are part of the save
 * format, so changing one stops existing entries from matching it.
 */
#include "gamedata/economy/BaseCurrency.h"

namespace Veltrane::App {

const Platform::Json::TypeRegistry<BaseCurrency>& BaseCurrency::JsonTypes() {
    using Registry = Platform::Json::TypeRegistry<BaseCurrency>;
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid until the program ends.
    static const Registry registry{
        Registry::Of<CoinsCurrency>("Veltrane.App.CoinsCurrency, Mossgate"),
        Registry::Of<DiamondsCurrency>("Veltrane.App.DiamondsCurrency, Mossgate"),
        Registry::Of<EnergyCurrency>("Veltrane.App.EnergyCurrency, Mossgate"),
        Registry::Of<ExperienceCurrency>("Veltrane.App.ExperienceCurrency, Mossgate"),
        Registry::Of<PlayerExperienceCurrency>("Veltrane.App.PlayerExperienceCurrency, Mossgate"),
        Registry::Of<RevivesCurrency>("Veltrane.App.RevivesCurrency, Mossgate"),
        Registry::Of<ScrollsCurrency>("Veltrane.App.ScrollsCurrency, Mossgate"),
    };
    return registry;
}

} // namespace Veltrane::App

/*
 * Gives a new save its starting skin, gun and wallet.
 */
#include "gamedata/CurrenciesData.h"

#include "gamedata/economy/CurrencyInitializer.h"

namespace Veltrane::App {

void CurrenciesData::SetCustomDefaultValues() {
    DataModule::SetCustomDefaultValues();
    BoughtCharactersTypes.push_back(CharacterType::CharacterType01);
    BoughtGunsType.push_back(GunsType::Gun01);
    // Used when no config was bound, since a null pointer cannot be dereferenced.
    const ResourcesConfig none;
    CurrencyInitializer::Create(*this, _resourcesConfig ? *_resourcesConfig : none);
}

} // namespace Veltrane::App

/*
 * Fills a wallet by appending one shared currency object per kind, each built from the start
 * amount that the resources config gives for the kind's KeyText. The entries land in the order of
 * the calls in Create, and nothing already in the list is removed or checked, so a second Create
 * on the same wallet would add every kind again.
 */
#include "gamedata/economy/CurrencyInitializer.h"

#include "gamedata/CurrenciesData.h"
#include "gamedata/configs/ResourcesConfig.h"
#include "gamedata/economy/BaseCurrency.h"

namespace Veltrane::App {

namespace {

template <class Kind>
void Append(CurrenciesData& data, const ResourcesConfig& config) {
    data.Currencies.push_back(std::make_shared<Kind>(config.GetDefaultResourceValue(Kind::KeyText)));
}

} // namespace

void CurrencyInitializer::Create(CurrenciesData& currenciesData, const ResourcesConfig& resourcesConfig) {
    Append<CoinsCurrency>(currenciesData, resourcesConfig);
    Append<DiamondsCurrency>(currenciesData, resourcesConfig);
    Append<EnergyCurrency>(currenciesData, resourcesConfig);
    Append<ExperienceCurrency>(currenciesData, resourcesConfig);
    Append<PlayerExperienceCurrency>(currenciesData, resourcesConfig);
    Append<RevivesCurrency>(currenciesData, resourcesConfig);
    Append<ScrollsCurrency>(currenciesData, resourcesConfig);
}

} // namespace Veltrane::App

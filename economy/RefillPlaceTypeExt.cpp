/*
 * Builds the text keys under which a currency's fly-in finds its start and its target. A caller
 * picks one of the three tables, which maps a currency to a counter place; the place's text is the
 * counter name, and the spawn place's text put before it gives the spawner name. Both names must
 * come from the same table, or the two ends of a flight will not match.
 */
#include "economy/RefillPlaceTypeExt.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"

namespace Veltrane::App {

namespace {

template <class E>
std::string_view TextOf(E value) {
    // A value without a text yields an empty string, so building a name does not fail here.
    return Platform::Enums::TextOf(value).value_or("");
}

} // namespace

// Energy goes to the Lives place, here and in the two tables below, which cover the same kinds.
RefillPlaceTypeExt::PlaceTypes RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes() {
    return {{CurrenciesType::Coins, AttractorPlaceType::CoinsPanelDefault},
            {CurrenciesType::Diamonds, AttractorPlaceType::DiamondsPanelDefault},
            {CurrenciesType::Experience, AttractorPlaceType::ExperiencePanelDefault},
            {CurrenciesType::Scrolls, AttractorPlaceType::ScrollsPanelDefault},
            {CurrenciesType::Energy, AttractorPlaceType::LivesPanelDefault},
            {CurrenciesType::PlayerExperience, AttractorPlaceType::PlayerExperiencePanelDefault}};
}

RefillPlaceTypeExt::PlaceTypes RefillPlaceTypeExt::GetInGameTopHudAttractorPlaceTypes() {
    return {{CurrenciesType::Coins, AttractorPlaceType::InGameTopHudCoins},
            {CurrenciesType::Diamonds, AttractorPlaceType::InGameTopHudDiamonds},
            {CurrenciesType::Experience, AttractorPlaceType::InGameTopHudExperience},
            {CurrenciesType::Scrolls, AttractorPlaceType::InGameTopHudScrolls},
            {CurrenciesType::Energy, AttractorPlaceType::InGameTopHudLives},
            {CurrenciesType::PlayerExperience, AttractorPlaceType::InGamePlayerExperience}};
}

RefillPlaceTypeExt::PlaceTypes RefillPlaceTypeExt::GetShopWindowAttractorPlaceTypes() {
    return {{CurrenciesType::Coins, AttractorPlaceType::ShopWindowCoins},
            {CurrenciesType::Diamonds, AttractorPlaceType::ShopWindowDiamonds},
            {CurrenciesType::Experience, AttractorPlaceType::ShopWindowExperience},
            {CurrenciesType::Scrolls, AttractorPlaceType::ShopWindowScrolls},
            {CurrenciesType::Energy, AttractorPlaceType::ShopWindowLives},
            {CurrenciesType::PlayerExperience, AttractorPlaceType::ShopWindowPlayerExperience}};
}

std::string RefillPlaceTypeExt::GetPlaceName(std::initializer_list<std::string_view> values) {
    std::string name;
    for (std::string_view value : values) {
        // The separator depends on the name so far, not on the position: "A", "B" gives "A-B", and
        // "", "B" gives "B", but "A", "" gives "A-".
        if (!name.empty()) {
            name += '-';
        }
        name += value;
    }
    return name;
}

std::string RefillPlaceTypeExt::GetAttractorName(CurrenciesType currenciesType, const PlaceTypes& placeTypes) {
    const auto found = placeTypes.find(currenciesType);
    if (found == placeTypes.end()) {
        throw Platform::KeyNotFoundException("The given key '" + std::string(TextOf(currenciesType)) +
                                             "' was not present in the dictionary.");
    }
    return std::string(TextOf(found->second));
}

std::string RefillPlaceTypeExt::GetSpawnerName(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace,
                                               const PlaceTypes& placeTypes) {
    // The attractor name is a temporary that the list only views; it lives until the end of this
    // full expression, and GetPlaceName has copied the text by then.
    return GetPlaceName({TextOf(refillSpawnPlace), GetAttractorName(currenciesType, placeTypes)});
}

} // namespace Veltrane::App

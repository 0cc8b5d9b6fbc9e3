#pragma once

#include "gamedata/vocabularies/AttractorPlaceType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/RefillSpawnPlace.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace Veltrane::App {

// The names that tie a fly-in's spawn position to its counter: both are found by name.
struct RefillPlaceTypeExt {
    using PlaceTypes = std::map<CurrenciesType, AttractorPlaceType>;

    // Each a new table; revives are in none.
    static PlaceTypes GetDefaultAttractorPlaceTypes();
    static PlaceTypes GetInGameTopHudAttractorPlaceTypes();
    static PlaceTypes GetShopWindowAttractorPlaceTypes();

    // The texts joined with "-".
    static std::string GetPlaceName(std::initializer_list<std::string_view> values);
    // "<spawn place>-<the currency's place>"; a currency the table lacks throws KeyNotFoundException.
    static std::string GetSpawnerName(CurrenciesType currenciesType, RefillSpawnPlace refillSpawnPlace, const PlaceTypes& placeTypes);
    // The counter name of a currency in a table (its place's text).
    static std::string GetAttractorName(CurrenciesType currenciesType, const PlaceTypes& placeTypes);
};

} // namespace Veltrane::App

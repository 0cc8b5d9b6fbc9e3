/*
 * Looks up icon entries by enum key. The five getters differ only in the list they search and in
 * the key member their lambda reads. All of them go through Require, which checks the key,
 * searches the list and throws when nothing matches, so callers get a reference and need no null
 * test.
 */
#include "gamedata/configs/IconsConfig.h"

#include "gamedata/configs/ConfigLookup.h"

#include <string>

namespace Veltrane::App {

namespace {

// The reference leads into the searched list, so it lasts only while that vector stays unchanged.
// `parameter` is the getter's own argument name, handed on to the key check.
template <class List, class Key, class GetKey>
const typename List::value_type& Require(const List& list, Key key, const char* parameter, GetKey getKey) {
    ConfigLookup::RequireMember(key, parameter);
    if (const auto* entry = ConfigLookup::FindFirst(list, key, getKey)) {
        return *entry;
    }
    throw Platform::ArgumentNullException("Can't find config for " + ConfigLookup::KeyText(key));
}

} // namespace

const ParametersIconConfig& IconsConfig::GetParametersIconConfig(ParametersType parametersType) const {
    return Require(ParametersIconConfigs, parametersType, "parametersType", [](const auto& e) { return e.ParametersType; });
}

const CurrenciesIconConfig& IconsConfig::GetCurrenciesIconConfig(CurrenciesType currenciesType) const {
    return Require(CurrenciesIconConfigs, currenciesType, "currenciesType", [](const auto& e) { return e.CurrenciesType; });
}

const AbilitiesIconConfig& IconsConfig::GetAbilityIconConfig(AbilityType abilityType) const {
    return Require(AbilitiesIconConfigs, abilityType, "abilityType", [](const auto& e) { return e.AbilityType; });
}

const CharacterIconConfig& IconsConfig::GetCharactersIconConfig(CharacterType characterType) const {
    return Require(CharactersIconConfigs, characterType, "characterType", [](const auto& e) { return e.Type; });
}

const GunIconConfig& IconsConfig::GetGunIconConfig(GunsType gunsType) const {
    return Require(GunsIconConfigs, gunsType, "gunsType", [](const auto& e) { return e.Type; });
}

} // namespace Veltrane::App

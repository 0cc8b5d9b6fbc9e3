/*
 * Pairs enum values with the sprites and colours that stand for them. Each entry carries its key
 * beside its art, so the lists are searched by key and not by position. The lists are filled
 * through the JSON member declarations, after which the getters hand out references into them;
 * changing a list ends the use of references taken from it.
 */
#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigJson.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/CharacterType.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <vector>

namespace Veltrane::App {

// The key member hides the enum of the same name inside the struct, which is why the enum is
// written with its full namespace. A new entry starts as Damage, not as None like the currency and
// ability entries.
struct ParametersIconConfig {
    ::Veltrane::App::ParametersType ParametersType = ::Veltrane::App::ParametersType::Damage;
    SpriteKey BaseIcon;

    MG_JSON_MEMBERS(ParametersIconConfig, ParametersType, BaseIcon)
};

struct CurrenciesIconConfig {
    ::Veltrane::App::CurrenciesType CurrenciesType = ::Veltrane::App::CurrenciesType::None;
    SpriteKey BaseIcon;
    SpriteKey SmallPackIcon;

    MG_JSON_MEMBERS(CurrenciesIconConfig, CurrenciesType, BaseIcon, SmallPackIcon)
};

struct AbilitiesIconConfig {
    ::Veltrane::App::AbilityType AbilityType = ::Veltrane::App::AbilityType::None;
    SpriteKey BaseIcon;
    Platform::Color BaseColor;
    Platform::Color IconBgColor;
    Platform::Color IconBgLightColor;
    Platform::Color IconBgGlowColor;
    Platform::Color IconCornerColor;
    Platform::Color PopupBackgroundColor;
    Platform::Color PopupBackgroundLightColor;
    Platform::Color RareTypeColor;

    MG_JSON_MEMBERS(AbilitiesIconConfig, AbilityType, BaseIcon, BaseColor, IconBgColor, IconBgLightColor, IconBgGlowColor, IconCornerColor,
                    PopupBackgroundColor, PopupBackgroundLightColor, RareTypeColor)
};

// The icon and colours of one equipment item of kind T.
template <class T>
struct EquipmentIconConfigs {
    // Starts as the zero value of whichever enum T is, since the template can't name an
    // enumerator.
    T Type{};
    SpriteKey BaseIcon;
    Platform::Color GradientColor;
    Platform::Color GlowColor;
    Platform::Color BgColor;

    MG_JSON_MEMBERS(EquipmentIconConfigs, Type, BaseIcon, GradientColor, GlowColor, BgColor)
};

// The derived entries add no members, so the base's JSON member list covers them; a field added
// here would not be in it.
struct CharacterIconConfig : EquipmentIconConfigs<CharacterType> {};
struct GunIconConfig : EquipmentIconConfigs<GunsType> {};

// Sprites and colours with which the screens show currencies, parameters, abilities, skins and
// guns.
class IconsConfig {
public:
    MG_TYPE_NAME(IconsConfig, "Veltrane.App");
    // GameConfigs::ForEachFile picks out records by the presence of this constant, and
    // GameConfigs::FileName turns it into "icons_config.json".
    static constexpr std::string_view AssetName = "icons_config";

    // Colour of highlighted values in ability texts.
    Platform::Color SelectTextBaseColor;
    // Order matters only between entries that share a key: the getters never reach the later one.
    std::vector<ParametersIconConfig> ParametersIconConfigs;
    std::vector<CurrenciesIconConfig> CurrenciesIconConfigs;
    std::vector<AbilitiesIconConfig> AbilitiesIconConfigs;
    std::vector<CharacterIconConfig> CharactersIconConfigs;
    std::vector<GunIconConfig> GunsIconConfigs;

    // The first entry of the key; none throws ArgumentNullException "Can't find config for <text>".
    const ParametersIconConfig& GetParametersIconConfig(ParametersType parametersType) const;
    const CurrenciesIconConfig& GetCurrenciesIconConfig(CurrenciesType currenciesType) const;
    const AbilitiesIconConfig& GetAbilityIconConfig(AbilityType abilityType) const;
    const CharacterIconConfig& GetCharactersIconConfig(CharacterType characterType) const;
    const GunIconConfig& GetGunIconConfig(GunsType gunsType) const;

    // A new icon list must be named here as well as declared, or it takes no part in the JSON.
    MG_JSON_MEMBERS(IconsConfig, SelectTextBaseColor, ParametersIconConfigs, CurrenciesIconConfigs, AbilitiesIconConfigs,
                    CharactersIconConfigs, GunsIconConfigs)
};

} // namespace Veltrane::App

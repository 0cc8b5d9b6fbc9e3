#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <vector>

namespace Veltrane::App {

class BoosterObjectSettings {
public:
    BoosterObjectSettings() = default;
    BoosterObjectSettings(AbilityType type, TemplateKey boosterObject) : _type(type), _boosterObject(std::move(boosterObject)) {}

    AbilityType Type() const noexcept { return _type; }
    const TemplateKey& BoosterObject() const noexcept { return _boosterObject; }

private:
    AbilityType _type = AbilityType::None;
    TemplateKey _boosterObject;

    MG_JSON_MEMBERS(BoosterObjectSettings, _type, _boosterObject)
};

// The booster object templates by active ability.
class BoostersObjectsConfig {
public:
    MG_TYPE_NAME(BoostersObjectsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "boosters_objects_config";

    const std::vector<BoosterObjectSettings>& BoosterObjectsSettingsList() const noexcept { return _boosterObjectsSettingsList; }

    // The template of the first entry of the ability; null for an empty template, and for no
    // entry after logging "Cant find <text>".
    const TemplateKey* GetBoosterObject(AbilityType activeAbilityType) const;

private:
    std::vector<BoosterObjectSettings> _boosterObjectsSettingsList;

    MG_JSON_MEMBERS(BoostersObjectsConfig, _boosterObjectsSettingsList)
};

} // namespace Veltrane::App

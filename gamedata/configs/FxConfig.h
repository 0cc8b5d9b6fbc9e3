#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigJson.h"
#include "gamedata/vocabularies/FXType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <vector>

namespace Veltrane::App {

class FXSettings {
public:
    FXSettings() = default;
    FXSettings(Scenes::Game::FXType fxType, TemplateKey fxObject) : _fxType(fxType), _fxObject(std::move(fxObject)) {}

    Scenes::Game::FXType FxType() const noexcept { return _fxType; }
    const TemplateKey& FxObject() const noexcept { return _fxObject; }

private:
    Scenes::Game::FXType _fxType = Scenes::Game::FXType::None;
    TemplateKey _fxObject;

    MG_JSON_MEMBERS(FXSettings, _fxType, _fxObject)
};

// The battle effect templates by kind, and the blink colour of a hit unit.
class FxConfig {
public:
    MG_TYPE_NAME(FxConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "fx_config";

    Platform::Color DamageColor;

    const std::vector<FXSettings>& FxSettingsList() const noexcept { return _fxSettingsList; }

    // The template of the first entry of the kind; null for an empty template, and for no entry
    // after logging "Cant find <name>".
    const TemplateKey* GetFXObject(Scenes::Game::FXType fxType) const;

private:
    std::vector<FXSettings> _fxSettingsList;

    MG_JSON_MEMBERS(FxConfig, DamageColor, _fxSettingsList)
};

} // namespace Veltrane::App

#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/vocabularies/TextFXType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <vector>

namespace Veltrane::App {

class TextFXSettings {
public:
    TextFXSettings() = default;
    TextFXSettings(Scenes::Game::TextFXType type, TemplateKey tweenTextObject)
        : _type(type), _tweenTextObject(std::move(tweenTextObject)) {}

    Scenes::Game::TextFXType Type() const noexcept { return _type; }
    const TemplateKey& TweenTextObject() const noexcept { return _tweenTextObject; }

private:
    Scenes::Game::TextFXType _type = Scenes::Game::TextFXType::None;
    TemplateKey _tweenTextObject;

    MG_JSON_MEMBERS(TextFXSettings, _type, _tweenTextObject)
};

// The floating-text templates by kind.
class TextFxConfig {
public:
    MG_TYPE_NAME(TextFxConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "text_fx_config";

    const std::vector<TextFXSettings>& TextFXSettingsList() const noexcept { return _textFXSettingsList; }

    // The template of the first entry of the kind; null for an empty template, and for no entry
    // after logging "Cant find <name>".
    const TemplateKey* GetFXObject(Scenes::Game::TextFXType fxType) const;

private:
    std::vector<TextFXSettings> _textFXSettingsList;

    MG_JSON_MEMBERS(TextFxConfig, _textFXSettingsList)
};

} // namespace Veltrane::App

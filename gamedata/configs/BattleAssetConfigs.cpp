/*
 * Finds the template key of a booster, bullet, effect or text effect in the list of its config.
 * The four public methods differ only in list, argument name and accessors, and Lookup does the
 * common work. A result points into the config's own list, so it is valid only while that list
 * stays unchanged.
 */
#include "gamedata/configs/BoostersObjectsConfig.h"
#include "gamedata/configs/BulletsConfig.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/FxConfig.h"
#include "gamedata/configs/TextFxConfig.h"
#include "platform/base/Log.h"

// The lookups of the four template tables: the first entry of the key wins.
namespace Veltrane::App {

namespace {

template <class List, class Key, class GetKey, class GetTemplate>
const TemplateKey* Lookup(const List& list, Key key, const char* parameter, GetKey getKey, GetTemplate getTemplate) {
    // Runs before the search, so the check does not depend on what the list holds.
    ConfigLookup::RequireMember(key, parameter);
    if (const auto* entry = ConfigLookup::FindFirst(list, key, getKey)) {
        // The accessors must return a reference, hence their explicit return types: a plain lambda
        // would return a copy, and the address passed back below would point to a destroyed
        // object.
        const TemplateKey& found = getTemplate(*entry);
        // An empty template ends the search without a log line; a later entry with the same key is
        // not tried.
        return found.IsSet() ? &found : nullptr;
    }
    Platform::Log::Error("Cant find " + ConfigLookup::KeyText(key));
    return nullptr;
}

} // namespace

const TemplateKey* BoostersObjectsConfig::GetBoosterObject(AbilityType activeAbilityType) const {
    return Lookup(
        _boosterObjectsSettingsList, activeAbilityType, "activeAbilityType", [](const auto& e) { return e.Type(); },
        [](const auto& e) -> const TemplateKey& { return e.BoosterObject(); });
}

const TemplateKey* BulletsConfig::GetBullet(Scenes::BulletType bulletType) const {
    return Lookup(
        _bulletSettingsList, bulletType, "bulletType", [](const auto& e) { return e.BulletType(); },
        [](const auto& e) -> const TemplateKey& { return e.Bullet(); });
}

const TemplateKey* FxConfig::GetFXObject(Scenes::Game::FXType fxType) const {
    return Lookup(
        _fxSettingsList, fxType, "fxType", [](const auto& e) { return e.FxType(); },
        [](const auto& e) -> const TemplateKey& { return e.FxObject(); });
}

const TemplateKey* TextFxConfig::GetFXObject(Scenes::Game::TextFXType fxType) const {
    return Lookup(
        _textFXSettingsList, fxType, "fxType", [](const auto& e) { return e.Type(); },
        [](const auto& e) -> const TemplateKey& { return e.TweenTextObject(); });
}

} // namespace Veltrane::App

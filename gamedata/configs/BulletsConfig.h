#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/vocabularies/BulletType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>
#include <vector>

namespace Veltrane::App {

class BulletSettings {
public:
    BulletSettings() = default;
    BulletSettings(Scenes::BulletType bulletType, TemplateKey bullet) : _bulletType(bulletType), _bullet(std::move(bullet)) {}

    Scenes::BulletType BulletType() const noexcept { return _bulletType; }
    const TemplateKey& Bullet() const noexcept { return _bullet; }

private:
    Scenes::BulletType _bulletType = Scenes::BulletType::Default;
    TemplateKey _bullet;

    MG_JSON_MEMBERS(BulletSettings, _bulletType, _bullet)
};

// The bullet templates by kind.
class BulletsConfig {
public:
    MG_TYPE_NAME(BulletsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "bullets_config";

    const std::vector<BulletSettings>& BulletSettingsList() const noexcept { return _bulletSettingsList; }

    // The template of the first entry of the kind; null for an empty template, and for no entry
    // after logging "Cant find <name>".
    const TemplateKey* GetBullet(Scenes::BulletType bulletType) const;

private:
    std::vector<BulletSettings> _bulletSettingsList;

    MG_JSON_MEMBERS(BulletsConfig, _bulletSettingsList)
};

} // namespace Veltrane::App

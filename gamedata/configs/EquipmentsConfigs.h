#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigJson.h"
#include "gamedata/equipment/EquipmentConfigs.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// The hero's guns: one base row ("stage" 0) per gun, then its grade rows in order.
class GunsEquipmentsConfig final : public ISheetRowConverter {
public:
    MG_TYPE_NAME(GunsEquipmentsConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "guns_equipments_config";

    std::string _tabName = "guns_equipments";
    Platform::Color BonusColor{0.3f, 0.85f, 0.3f, 1.0f};
    float SpeedBullet = 20.0f;
    TemplateKey GunViewPrefab;
    TemplateKey CharactersSkinsEquipmentSelectorItem;
    std::vector<GunConfig> GunsConfigs;

    // The first record of the gun; none throws InvalidOperationException.
    const GunConfig& GetGun(GunsType gunType) const;
    // The view of a gun with that saved progress: -1 the base view, else that grade's. A progress
    // outside [-1, grades - 1] is clamped with a log.
    const TemplateKey& GetGunInMenuEquipmentViewPrefab(GunsType gunType, int32_t upgradeProgress) const;

    void Prepare() override { GunsConfigs.clear(); }
    // Refuses a second base row of a gun, a grade row before its base row and a negative
    // "cooldown" on a grade (it is the seconds the grade takes off).
    void DeserializeFromTableRow(const SheetRow& row) override;
    // The view templates, rarity and icons the previous asset held, by gun and grade number.
    void KeepAuthored(const GunsEquipmentsConfig& previous);

    MG_JSON_MEMBERS(GunsEquipmentsConfig, _tabName, BonusColor, SpeedBullet, GunViewPrefab, CharactersSkinsEquipmentSelectorItem,
                    GunsConfigs)
};

// The hero's skins, in blocks as the guns.
class CharactersEquipmentsConfig final : public ISheetRowConverter {
public:
    MG_TYPE_NAME(CharactersEquipmentsConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "characters_equipments_config";

    // Finds a skin's face material by name ("<skin text>/<n>.mat"); the authoring tool sets it.
    using MaterialLookup = std::function<MaterialKey(std::string_view name)>;

    std::string _tabName = "characters_equipments";
    Platform::Color BonusColor{0.3f, 0.85f, 0.3f, 1.0f};
    TemplateKey CharacterViewPrefab;
    TemplateKey CharacterEquipmentViewPrefab;
    TemplateKey CharactersSkinSelectorItem;
    std::vector<CharacterSkinConfig> CharactersEquipmentsConfigs;

    // Without one the lookup is not supported (the game never imports).
    MaterialLookup FaceMaterialLookup;

    void Prepare() override { CharactersEquipmentsConfigs.clear(); }
    // Refuses a second base row and a grade row before its base row.
    void DeserializeFromTableRow(const SheetRow& row) override;
    // Rarity, icons and the grades' authored values, by skin and grade number.
    void KeepAuthored(const CharactersEquipmentsConfig& previous);

    MG_JSON_MEMBERS(CharactersEquipmentsConfig, _tabName, BonusColor, CharacterViewPrefab, CharacterEquipmentViewPrefab,
                    CharactersSkinSelectorItem, CharactersEquipmentsConfigs)
};

// The drone's two views; no tab.
class DronesEquipmentsConfig final {
public:
    MG_TYPE_NAME(DronesEquipmentsConfig, "Veltrane.App.Configs");
    static constexpr std::string_view AssetName = "drones_equipments_config";

    TemplateKey DroneEquipmentContainerViewPrefab;
    TemplateKey DroneEquipmentView;

    // The same view whatever is asked.
    const TemplateKey& GetGunInMenuEquipmentViewPrefab() const { return DroneEquipmentView; }

    MG_JSON_MEMBERS(DronesEquipmentsConfig, DroneEquipmentContainerViewPrefab, DroneEquipmentView)
};

} // namespace Veltrane::App

#pragma once

#include "economy/CurrencyServant.h"
#include "gamedata/equipment/EquipmentConfigs.h"
#include "gamedata/vocabularies/GunsType.h"
#include "gamedata/vocabularies/SceneType.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentViews.h"
#include "platform/base/TypeName.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::App::Equipment {

// Drives one model view from an equipment record: the menu's previews and the hero at the wall.
template <class TEquipmentView, class TEquipmentData>
class EquipmentViewController {
public:
    explicit EquipmentViewController(TEquipmentView& view) : View(view) {}
    virtual ~EquipmentViewController() = default;

    void Construct(std::optional<std::shared_ptr<App::CurrencyServant>> currencyServant) {
        CurrencyServant = currencyServant.value_or(nullptr);
    }

    virtual void Initialize() {}
    virtual void Dispose() {}
    // Keeps the record (shared with the screen that made it).
    virtual void Update(std::shared_ptr<TEquipmentData> equipmentData) { EquipmentData = std::move(equipmentData); }

    Platform::Ref<TEquipmentView> View;
    std::shared_ptr<TEquipmentData> EquipmentData;
    std::shared_ptr<App::CurrencyServant> CurrencyServant;
};

// The character: the skin's face and parts, and the gun in the hand.
class CharacterEquipmentController final : public EquipmentViewController<CharacterEquipmentView, CharacterEquipmentData> {
public:
    MG_TYPE_NAME(CharacterEquipmentController, "Veltrane.App.Equipment");
    using EquipmentViewController::Update;

    // The skins' face materials load from `assets` (none without a loader).
    CharacterEquipmentController(CharacterEquipmentView& view, Platform::AssetLoader* assets)
        : EquipmentViewController(view), _assets(assets) {}

    void Update(std::shared_ptr<CharacterEquipmentData> equipmentData) override;
    // The skin's face material and its parts.
    void Update(const CharacterSkinConfig& characterSkinConfig);
    // Puts the gun of that progress into the hand, unless it is there already; a progress past the
    // last grade shows the last grade's model (logged). In the menu the model goes on the preview
    // layer.
    void UpdateGun(const GunConfig& gunConfig, int32_t progress, App::SceneType sceneType);
    void PlayIdle();

    // The gun now in the hand and its progress.
    const std::optional<std::pair<GunsType, int32_t>>& CurrentGun() const noexcept { return _currentGun; }

private:
    Platform::AssetLoader* _assets;
    std::optional<std::pair<GunsType, int32_t>> _currentGun;
};

class GunEquipmentController final : public EquipmentViewController<GunEquipmentView, GunEquipmentData> {
public:
    MG_TYPE_NAME(GunEquipmentController, "Veltrane.App.Equipment");
    using EquipmentViewController::EquipmentViewController;
};

class DroneEquipmentController final : public EquipmentViewController<DroneEquipmentView, CharacterEquipmentData> {
public:
    MG_TYPE_NAME(DroneEquipmentController, "Veltrane.App.Equipment");
    using EquipmentViewController::EquipmentViewController;

    void PlayIdle();
};

// The animation state both the idle hero and the drone stand in.
inline constexpr std::string_view IdleState = "Rifle_Idle_GunDown";

} // namespace Veltrane::App::Equipment

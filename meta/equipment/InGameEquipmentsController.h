#pragma once

#include "economy/CurrencyServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "meta/equipment/EquipmentViewController.h"
#include "meta/equipment/EquipmentViews.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Equipment {

// Dresses the battle hero at the wall with the applied skin and the applied gun's grade model.
// Without a hero view (a run without a render system) it does nothing.
class InGameEquipmentsController final : public Platform::Component,
                                         public Platform::IInjectable,
                                         public Platform::IInitializable,
                                         public Platform::IDisposable {
    MG_CLASS(InGameEquipmentsController, "Veltrane.App.Equipment");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    // Authored: the hero's model at the wall.
    Platform::Ref<CharacterEquipmentView> _characterEquipmentView;

    void Construct(std::shared_ptr<CurrencyServant> currencyServant, std::shared_ptr<CharactersEquipmentsConfig> charactersEquipmentsConfig,
                   std::shared_ptr<GunsEquipmentsConfig> gunsEquipmentsConfig, std::shared_ptr<PlayerData> playerData,
                   Platform::AssetLoader* assets);

    void Initialize() override;
    void Dispose() override {}

    CharacterEquipmentController* Controller() const { return _controller.get(); }

private:
    std::shared_ptr<CurrencyServant> _currencyServant;
    Platform::AssetLoader* _assets = nullptr;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    std::shared_ptr<GunsEquipmentsConfig> _gunsEquipmentsConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::unique_ptr<CharacterEquipmentController> _controller;
};

} // namespace Veltrane::App::Equipment

/*
 * Declares the two concrete popups, one for guns and one for character skins, by binding the
 * shared template to a window type and a record type. Each adds the few services that the template
 * does not hold: the parameter texts, the player data and the bag that receives a refund. Both
 * take over the template's constructor and have a Construct of their own beside the inherited one.
 * Control stays with the template, which calls the protected overrides during set-up, purchase,
 * reset and close.
 */
#pragma once

#include "economy/CurrenciesPanelController.h"
#include "gamedata/PlayerData.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/equipment/EquipmentData.h"
#include "meta/equipment/EquipmentUpgradePanelController.h"
#include "meta/equipment/EquipmentUpgradeWindow.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Equipment {

// The popup of a gun. The refund of a reset flies into the menu's top bar.
class GunsEquipmentUpgradePanelController final : public EquipmentUpgradePanelController<GunsEquipmentUpgradeWindow, GunEquipmentData> {
public:
    MG_TYPE_NAME(GunsEquipmentUpgradePanelController, "Veltrane.App.Equipment");
    using InjectBase = EquipmentUpgradePanelController<GunsEquipmentUpgradeWindow, GunEquipmentData>;

    using InjectBase::EquipmentUpgradePanelController;

    // Hides the base's Construct instead of overriding it, so both have to be called, the base one
    // through InjectBase, before Initialize: the set-up needs the services from each.
    void Construct(std::shared_ptr<EquipmentController> equipmentController, std::shared_ptr<PlayerData> playerData,
                   std::optional<std::shared_ptr<ICurrenciesBagHandler>> mainScreenTopHudPanelController) {
        _equipmentController = std::move(equipmentController);
        _playerData = std::move(playerData);
        // Null when no top bar is supplied; the reset flow then receives a null bag.
        _mainScreenTopHudPanelController = mainScreenTopHudPanelController.value_or(nullptr);
    }

protected:
    // Protected like the declarations in the base: owners go through the template's public
    // methods, which keep the order of purchase, event and refresh.
    Types::BoughtStatusType GetUpgradeBoughtStatus(const UpgradeEquipmentConfig& config, int32_t index) const override;
    int32_t GetUpgradeProgress() const override;
    bool TryPurchaseUpgrade() override;
    bool IsEquipmentBought() const override;
    void WindowOpenEvent() override;
    void WindowCloseEvent() override;
    void UpgradeBoughtEvent() override;
    void BoughtEvent() override;
    void ApplyPurchase() override;
    void SetIcons() override;
    EquipmentController::ParamsStrings GetParams() const override;
    // Replaces the base version, which refreshes at once, with the flow that asks the player
    // first.
    void OnResetButtonClicked() override;

private:
    // Read from the record on each call, so the record must not be null.
    GunsType Key() const { return EquipmentData->GunType(); }
    // Level for the window events, where -1 stands for a gun that is not owned; the reset events
    // use a level computed by the flow instead.
    int32_t Level() const;

    std::shared_ptr<EquipmentController> _equipmentController;
    std::shared_ptr<PlayerData> _playerData;
    // Shared ownership matters here: ResetKind carries just a plain pointer to this object, so
    // this field is what holds it during a reset.
    std::shared_ptr<ICurrenciesBagHandler> _mainScreenTopHudPanelController;
};

// The popup of a character skin.
class CharacterSkinUpgradePanelController final
    : public EquipmentUpgradePanelController<CharacterSkinUpgradeWindow, CharacterEquipmentData> {
public:
    MG_TYPE_NAME(CharacterSkinUpgradePanelController, "Veltrane.App.Equipment");
    using InjectBase = EquipmentUpgradePanelController<CharacterSkinUpgradeWindow, CharacterEquipmentData>;

    using InjectBase::EquipmentUpgradePanelController;

    // Works as for guns: it fills in this class's own fields only, and the base's Construct has to
    // be called separately.
    void Construct(std::shared_ptr<EquipmentController> equipmentController, std::shared_ptr<PlayerData> playerData,
                   std::optional<std::shared_ptr<ICurrenciesBagHandler>> mainScreenTopHudPanelController) {
        _equipmentController = std::move(equipmentController);
        _playerData = std::move(playerData);
        _mainScreenTopHudPanelController = mainScreenTopHudPanelController.value_or(nullptr);
    }

protected:
    Types::BoughtStatusType GetUpgradeBoughtStatus(const UpgradeEquipmentConfig& config, int32_t index) const override;
    int32_t GetUpgradeProgress() const override;
    // Reports success alone; raising SuccessBought or the toast is up to the caller in the base.
    bool TryPurchaseUpgrade() override;
    bool IsEquipmentBought() const override;
    void WindowOpenEvent() override;
    void WindowCloseEvent() override;
    void UpgradeBoughtEvent() override;
    void BoughtEvent() override;
    // Grants the skin and then sends the bought event, so the base does not send that event
    // itself.
    void ApplyPurchase() override;
    void SetIcons() override;
    EquipmentController::ParamsStrings GetParams() const override;
    void OnResetButtonClicked() override;

private:
    // The key under which the currency, purchasing, parameter and analytics calls look up this
    // skin.
    CharacterType Key() const { return EquipmentData->CharacterType(); }
    int32_t Level() const;

    std::shared_ptr<EquipmentController> _equipmentController;
    // Source of the live progress; the record keeps its own value, which has to be reread after a
    // purchase or reset.
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ICurrenciesBagHandler> _mainScreenTopHudPanelController;
};

} // namespace Veltrane::App::Equipment

#pragma once

#include "economy/AvailableUpgradeData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/equipment/EquipmentConfigs.h"
#include "gamedata/vocabularies/EquipmentCategory.h"
#include "gamedata/vocabularies/EquipmentItemsStatesType.h"
#include "gamedata/vocabularies/EquipmentStatusType.h"

#include <cstdint>
#include <memory>

namespace Veltrane::App::Equipment {

// The cell's view state of a purchase status: applied, owned (not applied), or locked.
struct EquipmentExtension {
    static EquipmentItemsStatesType GetEquipmentState(App::EquipmentStatusType equipmentStatusType);
};

// One equipment item as the screens see it: its record, status and progress, derived from the
// saved sections and refreshed by the screens after a purchase; never saved.
class IEquipmentData {
public:
    virtual ~IEquipmentData() = default;
    virtual App::EquipmentCategory EquipmentCategory() const = 0;
    virtual App::Equipment::EquipmentItemsStatesType EquipmentItemsStatesType() const = 0;
    virtual App::EquipmentStatusType EquipmentStatusType() const = 0;
    // The last bought grade, -1 when none.
    virtual int32_t UpgradeProgress() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsReadyForPurchasing() const = 0;
    virtual const IEquipmentConfig& EquipmentConfig() const = 0;
    virtual void ChangeEquipmentItemsStatesType(App::Equipment::EquipmentItemsStatesType statesType) = 0;
    // Reads the saved progress again; an item without a saved entry reads -1 (logged).
    virtual void UpdateUpgradeProgress() = 0;
    virtual void UpdateEquipmentStatusType(App::EquipmentStatusType equipmentStatusType) = 0;
};

// A gun or a skin: TConfig its record, TAvailable the availability record the purchasing service
// made for it (shared with that list).
template <class TConfig, class TIcon, class TAvailable>
class UpgradableEquipmentData : public IEquipmentData {
public:
    App::Equipment::EquipmentItemsStatesType EquipmentItemsStatesType() const override { return _statesType; }
    App::EquipmentStatusType EquipmentStatusType() const override { return _statusType; }
    int32_t UpgradeProgress() const override { return _upgradeProgress; }
    bool IsMaxLevel() const override { return static_cast<int64_t>(GradesCount()) == int64_t{_upgradeProgress} + 1; }
    bool IsReadyForPurchasing() const override { return _available->IsReadyForPurchasing(); }
    const IEquipmentConfig& EquipmentConfig() const override { return *_config; }
    void ChangeEquipmentItemsStatesType(App::Equipment::EquipmentItemsStatesType statesType) override { _statesType = statesType; }
    // Takes the other record's status, then its values into the held availability record.
    void ChangeAvailableUpgradeData(const TAvailable& other) {
        _statusType = other.EquipmentStatusType;
        _available->CopyFrom(other);
    }
    void UpdateEquipmentStatusType(App::EquipmentStatusType statusType) override {
        _available->EquipmentStatusType = statusType;
        _statusType = statusType;
    }
    // The record's own status only (not the availability record's).
    void ChangeEquipmentStatusType(App::EquipmentStatusType statusType) { _statusType = statusType; }

    const TIcon& IconConfig() const { return *_icon; }
    const std::shared_ptr<TAvailable>& AvailableUpgrade() const { return _available; }

protected:
    UpgradableEquipmentData(std::shared_ptr<PlayerData> playerData, std::shared_ptr<const TConfig> config, const TIcon& icon,
                            App::Equipment::EquipmentItemsStatesType statesType, App::EquipmentStatusType statusType,
                            std::shared_ptr<TAvailable> available)
        : _config(std::move(config)), _statesType(statesType), _icon(&icon), _statusType(statusType), _available(std::move(available)),
          _playerData(std::move(playerData)) {}

    virtual size_t GradesCount() const = 0;

    std::shared_ptr<const TConfig> _config;
    App::Equipment::EquipmentItemsStatesType _statesType;
    const TIcon* _icon;
    App::EquipmentStatusType _statusType;
    int32_t _upgradeProgress = -1;
    std::shared_ptr<TAvailable> _available;
    std::shared_ptr<PlayerData> _playerData;
};

class GunEquipmentData final : public UpgradableEquipmentData<App::GunConfig, GunIconConfig, GunAvailableUpgradeData> {
public:
    // The icon set that has none throws ArgumentNullException "Can't find config for <gun>".
    GunEquipmentData(std::shared_ptr<PlayerData> playerData, const IconsConfig& iconsConfig,
                     std::shared_ptr<const App::GunConfig> gunConfig, App::Equipment::EquipmentItemsStatesType statesType,
                     App::EquipmentStatusType statusType, std::shared_ptr<GunAvailableUpgradeData> gunAvailableUpgradeData);

    App::EquipmentCategory EquipmentCategory() const override { return App::EquipmentCategory::Guns; }
    GunsType GunType() const { return _config->GunType; }
    const App::GunConfig& GunConfig() const { return *_config; }
    void UpdateUpgradeProgress() override;

private:
    size_t GradesCount() const override { return _config->GunUpgradeConfigs.size(); }
};

class CharacterEquipmentData final
    : public UpgradableEquipmentData<App::CharacterSkinConfig, CharacterIconConfig, CharacterAvailableUpgradeData> {
public:
    CharacterEquipmentData(std::shared_ptr<PlayerData> playerData, const IconsConfig& iconsConfig,
                           std::shared_ptr<const App::CharacterSkinConfig> skinConfig, App::Equipment::EquipmentItemsStatesType statesType,
                           App::EquipmentStatusType statusType,
                           std::shared_ptr<CharacterAvailableUpgradeData> characterAvailableUpgradeData);

    App::EquipmentCategory EquipmentCategory() const override { return App::EquipmentCategory::Characters; }
    App::CharacterType CharacterType() const { return _config->CharacterType; }
    const App::CharacterSkinConfig& CharacterSkinConfig() const { return *_config; }
    void UpdateUpgradeProgress() override;

private:
    size_t GradesCount() const override { return _config->CharacterEquipmentUpgradeConfigs.size(); }
};

// The drone as a record of the support tab: keyed by a character skin's record, with no icon and
// no availability record; nothing sets its flags. The screens build no such record today.
class DroneEquipmentData final : public IEquipmentData {
public:
    DroneEquipmentData(std::shared_ptr<PlayerData> playerData, std::shared_ptr<const App::CharacterSkinConfig> skinConfig,
                       App::Equipment::EquipmentItemsStatesType statesType, App::EquipmentStatusType statusType);

    App::EquipmentCategory EquipmentCategory() const override { return App::EquipmentCategory::Supports; }
    App::Equipment::EquipmentItemsStatesType EquipmentItemsStatesType() const override { return _statesType; }
    App::EquipmentStatusType EquipmentStatusType() const override { return _statusType; }
    int32_t UpgradeProgress() const override { return _upgradeProgress; }
    bool IsMaxLevel() const override { return _isMaxLevel; }
    bool IsReadyForPurchasing() const override { return _isReadyForPurchasing; }
    const IEquipmentConfig& EquipmentConfig() const override { return *_config; }
    const App::CharacterSkinConfig& CharacterSkinConfig() const { return *_config; }
    void ChangeEquipmentItemsStatesType(App::Equipment::EquipmentItemsStatesType statesType) override { _statesType = statesType; }
    void UpdateUpgradeProgress() override;
    void UpdateEquipmentStatusType(App::EquipmentStatusType statusType) override { _statusType = statusType; }
    // The other record's status only.
    void ChangeAvailableUpgradeData(const IAvailableUpgradeData& other) { _statusType = other.GetEquipmentStatusType(); }

private:
    std::shared_ptr<const App::CharacterSkinConfig> _config;
    App::Equipment::EquipmentItemsStatesType _statesType;
    App::EquipmentStatusType _statusType;
    int32_t _upgradeProgress = -1;
    bool _isMaxLevel = false;
    bool _isReadyForPurchasing = false;
    std::shared_ptr<PlayerData> _playerData;
};

} // namespace Veltrane::App::Equipment

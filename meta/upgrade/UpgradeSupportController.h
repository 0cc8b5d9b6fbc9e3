#pragma once

#include "economy/CurrencyServant.h"
#include "economy/IUpgradeSupportAbilityItemData.h"
#include "economy/InGamePurchasingServant.h"
#include "gamedata/PlayerData.h"
#include "gamedata/abilities/DefaultAbilityConfig.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App::Upgrade {

// One support ability's grade table for the screens and the purchase: its controller, its texts
// and icon, and its grades in order, each with the player level it needs (an ordered list, so two
// grades of one level both stay).
class UpgradeSupportAbilityItemData final : public IUpgradeSupportAbilityItemData {
public:
    // The icon and the default record may be absent (a test's content); the texts are then empty.
    UpgradeSupportAbilityItemData(IUpgradeSupportController* upgradeSupportController,
                                  const UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup& groupConfig,
                                  const App::AbilitiesIconConfig* abilityIconConfig, const App::DefaultAbilityConfig* defaultAbilityConfig);

    const std::vector<Level>& UpgradeConfigs() const override { return _levels; }

    IUpgradeSupportController* UpgradeSupportController = nullptr;
    const App::DefaultAbilityConfig* DefaultAbilityConfig = nullptr;
    const App::AbilitiesIconConfig* AbilitiesIconConfig = nullptr;
    std::string Title;
    std::string Description;
    std::string Rarely;

private:
    std::vector<Level> _levels;
};

// Gives every configured support ability a saved progress entry and collects, per active ability,
// the grades that count: bought, and open at the player's level (the walk stops at the first that
// is not). It collects again after the purchasing service's load, after every wallet event and
// level change, and when a battle starts; each per-ability controller then holds its own.
class UpgradeSupportController final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(UpgradeSupportController, "Veltrane.App.Upgrade");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable>;

    // Without a purchasing service (tools, tests of the battle) the bought grades are the saved
    // progress alone, collected at once (in Construct).
    void Construct(std::optional<std::shared_ptr<DefaultAbilitiesConfig>> defaultAbilitiesConfig,
                   std::optional<std::shared_ptr<IconsConfig>> iconsConfig, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig,
                   std::optional<std::shared_ptr<InGamePurchasingServant>> inGamePurchasingServant,
                   std::optional<std::shared_ptr<CurrencyServant>> currencyServant,
                   std::vector<std::shared_ptr<IUpgradeSupportController>> upgradeSupportControllers);

    void Initialize() override;
    void Update();
    void TryCreateUpgradeSupportAbilitiesProgress(App::AbilityType abilityType);
    void TryCreateUpgradeSupportAbilitiesExperienceProgress(App::AbilityType) {}

    const AvailableConfigs& AvailableUpgradedSupportAbilities() const { return _available; }
    const std::map<App::AbilityType, IUpgradeSupportController*>& UpgradeSupportControllers() const { return _controllers; }
    // The table of one ability's grades (for the screens and the bot); null for one without a group.
    std::unique_ptr<UpgradeSupportAbilityItemData> MakeItemData(App::AbilityType abilityType) const;

private:
    Platform::Task<> Follow();
    bool Counts(const IUpgradeSupportAbilityItemData::Level& level, int32_t index) const;
    std::unique_ptr<UpgradeSupportAbilityItemData>
    MakeItemData(const UpgradeSupportAbilitiesConfig::UpgradeSupportAbilitiesConfigGroup& group) const;

    std::shared_ptr<DefaultAbilitiesConfig> _defaultAbilitiesConfig;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    std::shared_ptr<InGamePurchasingServant> _inGamePurchasingServant;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::vector<std::shared_ptr<IUpgradeSupportController>> _owned;
    std::map<App::AbilityType, IUpgradeSupportController*> _controllers;
    AvailableConfigs _available;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Upgrade

#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/Window.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App::Equipment {

// Asks before an item's upgrades are reset: its level, what a reset does and the refund, one
// reward cell per currency. Ok confirms, Close cancels.
class EquipmentUpgradeResetWindow final : public Core::Window {
    MG_CLASS(EquipmentUpgradeResetWindow, "Veltrane.App.Equipment");

    using Refund = std::vector<std::pair<CurrenciesType, int32_t>>;

    // Authored.
    Platform::Ref<Platform::Button> _okButton;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::RectTransform> _pricesRoot;
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<Platform::Text> _infoText;
    // The refund cell, copied for each currency.
    std::string _rewardItemTemplate;

    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<Core::RefilingServant> refilingServant) {
        _iconsConfig = std::move(iconsConfig);
        _refilingServant = std::move(refilingServant);
    }

    void Initialize() override;
    // `type` is the item's word ("gun", "skin"); the level shown is the progress + 1.
    void Setup(const std::string& type, int32_t equipmentDataUpgradeProgress, const Refund& resetCurrencies);
    void GenerateRewards(Platform::RectTransform& root, const Refund& resetCurrencies);

    Platform::Button* OkButton() const { return _okButton.Get(); }
    Platform::Button* CloseButton() const { return _closeButton.Get(); }
    const std::vector<Platform::Ref<InGameCurrencyRewardItem>>& RewardItems() const noexcept { return _rewardItems; }

    static std::string LevelText(int32_t equipmentDataUpgradeProgress);
    static std::string InfoText(const std::string& type);

private:
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::vector<Platform::Ref<InGameCurrencyRewardItem>> _rewardItems;
};

} // namespace Veltrane::App::Equipment

/*
 * Fills and wires the reset popup. Initialize turns the two buttons into window results, while
 * Setup writes the texts and hands the refund to GenerateRewards, which needs Construct to have
 * supplied the icons config and the servant first. A missing button, label or root is skipped, so
 * the rest still fills.
 */
#include "meta/equipment/EquipmentUpgradeResetWindow.h"

#include "platform/base/Format.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

namespace Veltrane::App::Equipment {

void EquipmentUpgradeResetWindow::Initialize() {
    Core::Window::Initialize();
    if (Platform::Button* ok = _okButton.Get()) {
        ok->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Ok)); });
    }
    if (Platform::Button* close = _closeButton.Get()) {
        close->OnClick().Subscribe(*this, [this] { StartTask(SetResult(Result::Close)); });
    }
}

std::string EquipmentUpgradeResetWindow::LevelText(int32_t equipmentDataUpgradeProgress) {
    // Progress counts from zero and the label from one, so progress 0 reads "Lv.1" and 4 reads
    // "Lv.5". Widening before the addition keeps the largest int32_t from overflowing.
    return Platform::Format("Lv.{0}", int64_t{equipmentDataUpgradeProgress} + 1);
}

std::string EquipmentUpgradeResetWindow::InfoText(const std::string& type) {
    return "Resetting " + type + " level refunds 100% of spent Materials and Resources.";
}

void EquipmentUpgradeResetWindow::Setup(const std::string& type, int32_t equipmentDataUpgradeProgress, const Refund& resetCurrencies) {
    if (Platform::Text* level = _levelText.Get()) {
        level->SetText(LevelText(equipmentDataUpgradeProgress));
    }
    if (Platform::Text* info = _infoText.Get()) {
        info->SetText(InfoText(type));
    }
    if (Platform::RectTransform* root = _pricesRoot.Get()) {
        GenerateRewards(*root, resetCurrencies);
    }
}

void EquipmentUpgradeResetWindow::GenerateRewards(Platform::RectTransform& root, const Refund& resetCurrencies) {
    Platform::PrefabRegistry& prefabs = GetGameObject().GetEngine().Prefabs();
    // Cells follow the order of the refund list, and an empty list makes none.
    for (const auto& [currency, amount] : resetCurrencies) {
        auto& item = prefabs.Instantiate<InGameCurrencyRewardItem>(_rewardItemTemplate, &root.GetGameObject());
        item.Initialize(currency, RefillSpawnPlace::InGameBaseRewardPanel, false, *_refilingServant,
                        _iconsConfig->GetCurrenciesIconConfig(currency), amount);
        // Kept so that RewardItems() can hand out the cells made here.
        _rewardItems.emplace_back(&item);
    }
}

} // namespace Veltrane::App::Equipment

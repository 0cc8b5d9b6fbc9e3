/*
 * Builds the reward cells of a battle's end one after another under the base or bonus root, and
 * later fades the whole panel out. The public entry picks the section and root, then hands over to
 * the overload that spawns the cells. Spawning can stretch over many frames, so the parent is
 * looked up again for each cell.
 */
#include "flows/level/InGameRewardsPanel.h"

#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/UiTweens.h"

namespace Veltrane::App::Scenes::Game {

void InGameRewardsPanel::Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<Core::RefilingServant> refilingServant) {
    _iconsConfig = std::move(iconsConfig);
    _refilingServant = std::move(refilingServant);
}

Platform::Task<> InGameRewardsPanel::GenerateRewards(bool isBonus, std::vector<Reward> rewards, bool instant) {
    if (Platform::GameObject* base = _baseRewardsSection.Get()) {
        base->SetActive(true);
    }
    if (Platform::GameObject* bonus = _bonusRewardsSection.Get()) {
        bonus->SetActive(isBonus);
    }
    // A bonus without a root of its own lands in the base root, yet its cells are still marked as
    // bonus.
    Platform::RectTransform* root = isBonus ? _bonusRewardsRoot.Get() : _baseRewardsRoot.Get();
    if (root == nullptr) {
        root = _baseRewardsRoot.Get();
    }
    co_await GenerateRewards(root, isBonus, std::move(rewards), instant);
}

// The rewards are taken by value because the coroutine outlives the call; a reference could dangle
// after the first delay.
Platform::Task<> InGameRewardsPanel::GenerateRewards(Platform::RectTransform* root, bool isBonus, std::vector<Reward> rewards,
                                                     bool instant) {
    Platform::GameObject* parent = root != nullptr ? &root->GetGameObject() : &GetGameObject();
    const Platform::Ref<Platform::GameObject> parentRef(parent);
    const RefillSpawnPlace place = isBonus ? RefillSpawnPlace::InGameExtraRewardPanel : RefillSpawnPlace::InGameBaseRewardPanel;
    for (const Reward& reward : rewards) {
        Platform::GameObject* under = parentRef.Get();
        // The parent may have been destroyed during the delay; the remaining cells are then
        // dropped.
        if (under == nullptr) {
            co_return;
        }
        auto& cell = GetGameObject().GetEngine().Prefabs().Instantiate<InGameCurrencyRewardItem>(_inGameCurrencyRewardItemPrefab, under);
        _cells.emplace_back(cell);
        cell.Initialize(reward.CurrenciesType, place, isBonus, *_refilingServant,
                        _iconsConfig->GetCurrenciesIconConfig(reward.CurrenciesType), reward.Quantity);
        if (!instant) {
            cell.SpawnAnimation();
            // The wait follows the last cell too: three rewards finish after three delays. An
            // instant run never suspends here.
            co_await Platform::Delay(_spawnDelay, DestroyToken());
        }
    }
}

void InGameRewardsPanel::HideRewardPanel() {
    if (Platform::CanvasGroup* group = _rewardPanelCanvasGroup.Get()) {
        Platform::TweenAlpha(*group, 0.0f, _hideRewardPanelDuration).SetDelay(_hideRewardPanelDelay);
    }
}

} // namespace Veltrane::App::Scenes::Game

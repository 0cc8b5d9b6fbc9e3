#pragma once

#include "core/flyin/RefilingServant.h"
#include "economy/InGameCurrencyRewardItem.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/levels/Reward.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The reward rows of the battle's result windows (win, fail, pause): one cell per reward in a
// base or a bonus section, popping in one after another or all at once; each cell is where its
// currency's fly-in starts.
class InGameRewardsPanel final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(InGameRewardsPanel, "Veltrane.App.Scenes.Game");

    // Authored.
    Platform::Ref<Platform::GameObject> _baseRewardsSection;
    Platform::Ref<Platform::RectTransform> _baseRewardsRoot;
    // Both may be absent: bonus cells then go under the base root.
    Platform::Ref<Platform::GameObject> _bonusRewardsSection;
    Platform::Ref<Platform::RectTransform> _bonusRewardsRoot;
    float _spawnDelay = 0.2f;
    std::string _inGameCurrencyRewardItemPrefab{InGameCurrencyRewardItem::TemplateKey};
    Platform::Ref<Platform::CanvasGroup> _rewardPanelCanvasGroup;
    float _hideRewardPanelDuration = 0.3f;
    float _hideRewardPanelDelay = 0.25f;

    void Construct(std::shared_ptr<IconsConfig> iconsConfig, std::shared_ptr<Core::RefilingServant> refilingServant);

    // Fills the base or the bonus section (the bonus one shown exactly when filled); animated
    // cells pop in _spawnDelay apart and the task ends after the last delay.
    Platform::Task<> GenerateRewards(bool isBonus, std::vector<Reward> rewards, bool instant);
    // One cell per reward under `root`, in list order.
    Platform::Task<> GenerateRewards(Platform::RectTransform* root, bool isBonus, std::vector<Reward> rewards, bool instant);
    // Fades the panel out after a short delay; does not wait.
    void HideRewardPanel();

    // The cells made so far, in order (base and bonus).
    const std::vector<Platform::Ref<InGameCurrencyRewardItem>>& Cells() const noexcept { return _cells; }

private:
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    std::vector<Platform::Ref<InGameCurrencyRewardItem>> _cells;
};

} // namespace Veltrane::App::Scenes::Game

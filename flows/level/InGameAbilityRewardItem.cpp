/*
 * Fills a reward cell with an ability's icon and its experience amount, then pops it in;
 * Initialize and SpawnAnimation are independent, and each skips the widgets that are not set.
 */
#include "flows/level/InGameAbilityRewardItem.h"

#include "core/widgets/UiKit.h"
#include "platform/anim/SceneTweens.h"
#include "platform/base/Format.h"

namespace Veltrane::App::Scenes::Game {

void InGameAbilityRewardItem::Initialize(AbilityType abilityType, const IconsConfig& iconsConfig, int32_t count) {
    if (Platform::Image* icon = _rewardsIcon.Get()) {
        icon->SetSprite(
            Core::UiKit::Sprite(_render ? &_render->Sprites() : nullptr, iconsConfig.GetAbilityIconConfig(abilityType).BaseIcon.Key()));
    }
    if (Platform::Text* text = _rewardCountText.Get()) {
        text->SetText(Platform::Format("+{0}exp", count));
    }
}

void InGameAbilityRewardItem::SpawnAnimation() {
    if (Platform::RectTransform* root = _root.Get()) {
        // Set before the tween starts, so the cell shrinks from 1.5 to 1 by default.
        root->SetLocalScale({_startScale, _startScale, 1.0f});
        Platform::TweenScale(*root, 1.0f, _spawnDuration).SetEase(_spawnEase);
    }
}

} // namespace Veltrane::App::Scenes::Game

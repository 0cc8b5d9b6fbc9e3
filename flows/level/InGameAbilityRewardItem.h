#pragma once

#include "gamedata/configs/IconsConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "platform/anim/Ease.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

// A reward cell of an ability's in-session experience ("+40exp"); nothing in the game fills one,
// as designed.
class InGameAbilityRewardItem final : public Platform::Component, public Platform::IInjectable {
public:
    MG_CLASS(InGameAbilityRewardItem, "Veltrane.App.Scenes.Game");

    // The icon comes from the render system's sprites (none without one).
    void Construct(Platform::RenderSystem* render) { _render = render; }

    // Authored.
    Platform::Ref<Platform::RectTransform> _root;
    Platform::Ref<Platform::Image> _rewardsIcon;
    Platform::Ref<Platform::Text> _rewardCountText;
    float _startScale = 1.5f;
    float _spawnDuration = 0.5f;
    Platform::Ease _spawnEase = Platform::Ease::OutBounce;

    void Initialize(AbilityType abilityType, const IconsConfig& iconsConfig, int32_t count);
    // Pops in from _startScale; does not wait.
    void SpawnAnimation();

private:
    Platform::RenderSystem* _render = nullptr;
};

} // namespace Veltrane::App::Scenes::Game

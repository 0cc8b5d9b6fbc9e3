#pragma once

#include "economy/timed/DailyReward.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class RenderSystem;
}

namespace Veltrane::App::TimeBased {

// The module's generated icons, one white shape per reward type (the displays tint them).
struct TimedSprites {
    static std::string IconKey(RewardType type);
    // The tint of a reward type's icon.
    static Platform::Color TypeColor(RewardType type);
    // Paints the icons into the render system's library (once).
    static void Register(Platform::RenderSystem* render);
    // The sprite of a key; null without a render system or when the key is unknown.
    static std::shared_ptr<Platform::Sprite> Find(Platform::RenderSystem* render, std::string_view key);
};

} // namespace Veltrane::App::TimeBased

/*
 * Looks up the battle's probe in a scene and withholds it until injection, so callers never see
 * one without its container.
 */
#include "battle/scenes/BattleProbe.h"

#include "platform/scene/Queries.h"

namespace Veltrane::App::Scenes {

BattleProbe* BattleProbe::Of(Platform::Scene scene) {
    if (!scene.IsValid()) {
        return nullptr;
    }
    auto* probe = Platform::FindFirstComponentOfType<BattleProbe>(scene, true);
    return probe != nullptr && probe->IsInjected() ? probe : nullptr;
}

} // namespace Veltrane::App::Scenes

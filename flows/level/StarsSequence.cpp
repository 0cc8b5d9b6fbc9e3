/*
 * Pops a row of stars in one after another. Prepare puts the images into their hidden starting
 * look; Spawn then activates them in list order and tweens their colour and scale.
 */
#include "flows/level/StarsSequence.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTweens.h"

namespace Veltrane::App::Scenes::Game {

void StarsSequence::Prepare() const {
    for (const auto& ref : Stars) {
        if (Platform::Image* star = ref.Get()) {
            star->GetTransform().SetLocalScale({StartStarScale, StartStarScale, 1.0f});
            star->SetColor(StartStarColor);
            star->GetGameObject().SetActive(false);
        }
    }
}

Platform::Task<> StarsSequence::Spawn(Platform::CancellationToken token) const {
    // A copy: the steps never read the caller's fields after a wait.
    const StarsSequence self = *this;
    std::vector<Platform::Tween> scales;
    for (const auto& ref : self.Stars) {
        if (Platform::Image* star = ref.Get()) {
            star->GetGameObject().SetActive(true);
            Platform::TweenColor(*star, self.FinishStarColor, self.StarColorDuration);
            // The pops overlap: with 0.25 between stars and 0.35 per pop, a star is still settling
            // when the next one starts. So the tweens are gathered and awaited together at the
            // end.
            scales.push_back(
                Platform::TweenScale(star->GetTransform(), self.FinishStarScale, self.SpawnDuration).SetEase(self.SpawnStarEase));
        }
        co_await Platform::Delay(self.SpawnDelay, token);
    }
    co_await Platform::AwaitTweens(scales, token);
}

} // namespace Veltrane::App::Scenes::Game

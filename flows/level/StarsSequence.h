#pragma once

#include "platform/anim/Ease.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Veltrane::App::Scenes::Game {

// The win screens' row of stars that pop in one after another (the extra-reward window and the
// win panel play the same one).
struct StarsSequence {
    std::vector<Platform::Ref<Platform::Image>> Stars;
    float SpawnDelay = 0.25f;
    float SpawnDuration = 0.35f;
    Platform::Ease SpawnStarEase = Platform::Ease::OutBack;
    Platform::Color StartStarColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color FinishStarColor{1.0f, 1.0f, 1.0f, 1.0f};
    float StarColorDuration = 0.2f;
    float StartStarScale = 2.0f;
    float FinishStarScale = 1.5f;

    // Every star large, clear and hidden.
    void Prepare() const;
    // Each star in turn shows, colours in and shrinks to its size, SpawnDelay apart; ends when the
    // last one has. A cancelled wait ends it.
    Platform::Task<> Spawn(Platform::CancellationToken token) const;
};

} // namespace Veltrane::App::Scenes::Game

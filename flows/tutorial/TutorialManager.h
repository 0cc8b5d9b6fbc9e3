#pragma once

#include "battle/tutorials/ITutorialManager.h"
#include "platform/base/TypeName.h"

namespace Veltrane::App {

// The battle's tutorials. The attack tutorial is not written yet: asking for it completes at once.
class TutorialManager final : public Scenes::Game::ITutorialManager {
public:
    MG_TYPE_NAME(TutorialManager, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Scenes::Game::ITutorialManager>;

    Platform::Task<> TryShowAttackTutorialTutorial() override { co_return; }
};

} // namespace Veltrane::App

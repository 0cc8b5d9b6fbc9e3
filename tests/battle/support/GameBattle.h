#pragma once

// The container of the game's battle scene once its battle has been wired; null before.

#include "battle/stages/SessionController.h"
#include "game/StartScene.h"
#include "platform/di/SceneContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"

namespace BattleTest {

inline Platform::Container* GameBattle(Platform::Runtime& run) {
    Platform::Scene scene = run.GetEngine().Scenes().GetSceneByName(Veltrane::App::MossgateScenes::GameScene);
    if (!scene.IsValid()) {
        return nullptr;
    }
    auto* context = Platform::FindFirstComponentOfType<Platform::SceneContext>(scene, true);
    return context != nullptr && context->GetContainer().HasBinding<Veltrane::App::Scenes::Game::SessionController>()
               ? &context->GetContainer()
               : nullptr;
}

} // namespace BattleTest

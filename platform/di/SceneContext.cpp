/*
 * Binds a dependency-injection context to a scene component, whose frame and destroy calls drive
 * it.
 */
#include "platform/di/SceneContext.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Queries.h"

namespace Platform {

SceneContext::SceneContext() : _context(*this) {}

void SceneContext::Run() {
    // Scene and engine must be in the container before _context.Run(), since installers and
    // AfterInstall work on it during that call.
    Container& container = _context.GetContainer();
    container.SetScene(GetGameObject().GetScene());
    container.SetEngine(&GetGameObject().GetEngine());
    _context.Run();
}

void SceneContext::SceneBound::AfterInstall() {
    if (!_owner._injectSceneObjects) return;
    Container& container = GetContainer();
    for (GameObject* root : _owner.GetGameObject().GetScene().GetRootGameObjects()) container.InjectGameObject(*root);
}

SceneContext* SceneContext::FindIn(Scene scene) { return FindFirstComponentOfType<SceneContext>(std::move(scene), true); }

void SceneContext::Update() {
    // The component can be updated before anyone calls Run; such frames are skipped.
    if (_context.HasRun()) _context.Tick();
}

void SceneContext::LateUpdate() {
    if (_context.HasRun()) _context.LateTick();
}

void SceneContext::OnDestroy() { _context.Destroy(); }

} // namespace Platform

/*
 * Finds or adds the renderer in Awake and applies one of two looks to it in Switch.
 */
#include "battle/board/MaterialSwitcher.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Scenes::Game {

void MaterialSwitcher::Awake() {
    // The switcher requires its renderer: one is added when the object has none.
    Platform::MeshRenderer* renderer = GetGameObject().GetComponent<Platform::MeshRenderer>();
    _meshRenderer = renderer != nullptr ? renderer : &GetGameObject().AddComponent<Platform::MeshRenderer>();
}

// Has no effect until Awake has filled _meshRenderer, or once that renderer is gone. Material and
// order change together, so the two looks stay consistent.
void MaterialSwitcher::Switch(bool isNormal) {
    Platform::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSharedMaterial(isNormal ? _firstMaterial : _secondMaterial);
    renderer->SetSortingOrder(isNormal ? _normalSortingOrder : _targetSortingOrder);
}

} // namespace Veltrane::App::Scenes::Game

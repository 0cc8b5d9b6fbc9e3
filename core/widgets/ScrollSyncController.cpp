/*
 * Adds up the scroll view's movement frame by frame and writes the total to the synced materials.
 * Start settles the scroll view, the materials and the starting position; Update then works from
 * the difference to lastScrollPosition.
 */
#include "core/widgets/ScrollSyncController.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

#include <string>

void ScrollSyncController::Start() {
    if (scrollRect.Get() == nullptr) {
        Platform::ScrollRect* own = GetComponent<Platform::ScrollRect>();
        scrollRect =
            Platform::Ref<Platform::ScrollRect>(own != nullptr ? own : GetGameObject().GetComponentInParent<Platform::ScrollRect>());
    }
    if (!materialsToSync || materialsToSync->empty()) {
        FindMaterialsWithScrollShader();
    }
    if (Platform::ScrollRect* scroll = scrollRect.Get()) {
        // Without this baseline the first Update would count the whole starting position as
        // movement.
        lastScrollPosition = scroll->NormalizedPosition();
    }
}

void ScrollSyncController::FindMaterialsWithScrollShader() {
    std::vector<std::shared_ptr<Platform::Material>> found;
    for (Platform::Image* image : GetGameObject().GetComponentsInChildren<Platform::Image>()) {
        const std::shared_ptr<Platform::Material>& material = image->GetMaterial();
        if (material && material->ShaderNameContains("ScrollSync")) {
            // A material shared by several images is listed once for each. That only repeats the
            // same writes, since Update adds to the offset outside its material loop.
            found.push_back(material);
        }
    }
    Platform::Log::Info("Found " + std::to_string(found.size()) + " materials with ScrollSync shader");
    materialsToSync = std::move(found);
}

void ScrollSyncController::ResetScrollOffset() {
    // lastScrollPosition is left alone, so the next Update adds just the movement since the last
    // one.
    accumulatedOffset = glm::vec2(0.0f);
    if (!materialsToSync) {
        return;
    }
    for (const auto& material : *materialsToSync) {
        if (material) {
            material->SetVector("_ScrollOffset", glm::vec4(0.0f));
        }
    }
}

void ScrollSyncController::Update() {
    Platform::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || !materialsToSync) {
        return;
    }
    const glm::vec2 position = scroll->NormalizedPosition();
    const glm::vec2 delta = position - lastScrollPosition;
    // With invertY set and a multiplier of 1, a y position going from 1.0 to 0.9 gives a delta of
    // -0.1 and raises the y offset by 0.1.
    accumulatedOffset.x += (invertX ? -delta.x : delta.x) * scrollMultiplier;
    accumulatedOffset.y += (invertY ? -delta.y : delta.y) * scrollMultiplier;
    for (const auto& material : *materialsToSync) {
        if (material) {
            material->SetVector("_ScrollOffset", glm::vec4(accumulatedOffset.x, accumulatedOffset.y, 0.0f, 0.0f));
            material->SetFloat("_ScrollMultiplier", scrollMultiplier);
        }
    }
    lastScrollPosition = position;
}

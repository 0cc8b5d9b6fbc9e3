#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ScrollRect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

// Moves a tiled pattern together with a scroll view, so that a background seems to scroll with
// the content: the scroll view's normalised movement, scaled, goes into the "_ScrollOffset" of
// every material it syncs (the drawing shifts the texture by it). Outside every namespace, as the
// UI's other authored helpers of the original were.
class ScrollSyncController : public Platform::Component {
public:
    // Scroll Settings. Empty: the scroll view of this object, else the nearest among its parents.
    Platform::Ref<Platform::ScrollRect> scrollRect;
    // Absent or empty: the "ScrollSync" materials of the images below this object, found at start.
    // An empty slot is skipped.
    std::optional<std::vector<std::shared_ptr<Platform::Material>>> materialsToSync;

    // Sync Parameters: normalised scroll movement to texture offset.
    float scrollMultiplier = 1.0f;
    bool invertY = true;
    bool invertX = false;

    // The materials of the active images below this object (its own included), in hierarchy
    // order, whose shader name holds "ScrollSync".
    void FindMaterialsWithScrollShader();
    // Back to no offset ("Reset Scroll Offset").
    void ResetScrollOffset();

    glm::vec2 AccumulatedOffset() const noexcept { return accumulatedOffset; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec2 lastScrollPosition{0.0f};
    glm::vec2 accumulatedOffset{0.0f};
};

#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class GameObject;

// Alpha, interactability and raycast blocking for a subtree of the UI, inherited by the children:
// the alphas multiply, and an element is interactable (or blocks raycasts) only when every group
// above it allows it - up to a group that ignores its parent groups.
class CanvasGroup : public Component {
public:
    using RequiredComponents = TypeList<RectTransform>;

    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha) noexcept { _alpha = alpha; }
    bool Interactable() const noexcept { return _interactable; }
    // Selectables below show their disabled state at once.
    void SetInteractable(bool interactable);
    // Off: nothing below is hit; pointers go to what is behind.
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The product of the alphas of the enabled groups on `object` and above it.
    static float InheritedAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycastsFor(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void NotifySelectables();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Platform

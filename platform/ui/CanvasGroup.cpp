/*
 * Passes alpha, interactability and raycast blocking down a UI subtree by looking upwards on
 * demand: the static queries walk from an object through its ancestors with ForEachGroup and store
 * no result. Changes to interactability or to ignoring parents are also pushed to the selectables
 * below, while alpha and raycast blocking are simply read at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

void CanvasGroup::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    _interactable = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (_ignoreParentGroups == ignore) {
        return;
    }
    _ignoreParentGroups = ignore;
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    // An unattached or inactive group has nothing to tell.
    if (!Owner() || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    for (Selectable* s : GetGameObject().GetComponentsInChildren<Selectable>(false)) {
        s->OnCanvasGroupChanged();
    }
}

void CanvasGroup::OnEnable() {
    UiSystem::NotifyHierarchyChanged();
    NotifySelectables();
}

void CanvasGroup::OnDisable() {
    UiSystem::NotifyHierarchyChanged();
    NotifySelectables();
}

void CanvasGroup::OnDestroy() { UiSystem::NotifyHierarchyChanged(); }

namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents; stops when
// `visit` returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (auto* g = Detail::ComponentCast<CanvasGroup>(&c); g && g->IsEnabled() && !g->IsDestroyed()) {
                if (!visit(*g)) {
                    return;
                }
                // Only noted here, so the other groups on the same object still count before the
                // walk ends.
                stop = stop || g->IgnoreParentGroups();
            }
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

// Groups of 0.5 on the object and 0.5 on its parent give 0.25; with no group the result is 1.
float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.Interactable();
        // The first group that refuses settles the answer and ends the walk; without groups
        // interaction is allowed.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace Platform

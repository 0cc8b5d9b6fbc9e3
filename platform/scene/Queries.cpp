/*
 * Decides which of two components comes first without walking any scene. It compares their places
 * on a shared object, else the places of their scenes, else their parent chains from the root
 * down.
 */
#include "platform/scene/Queries.h"

#include <algorithm>

namespace Platform {

bool WalkBefore(const Component& a, const Component& b, const std::vector<Scene>& scenes) {
    const GameObject* oa = a.Owner();
    const GameObject* ob = b.Owner();
    if (oa == ob) {
        for (size_t i = 0; i < oa->ComponentCount(); ++i) {
            const Component* c = &oa->ComponentAt(i);
            if (c == &a || c == &b) {
                return c == &a;
            }
        }
        return false;
    }
    if (oa->GetScene() != ob->GetScene()) {
        // A scene that isn't in `scenes` gives end() and so sorts after the listed ones.
        return std::find(scenes.begin(), scenes.end(), oa->GetScene()) < std::find(scenes.begin(), scenes.end(), ob->GetScene());
    }
    // Kept between calls, so a sort that compares many pairs reuses their capacity.
    static thread_local std::vector<const GameObject*> pathA;
    static thread_local std::vector<const GameObject*> pathB;
    auto pathOf = [](const GameObject* o, std::vector<const GameObject*>& path) {
        path.clear();
        for (; o != nullptr; o = o->Parent()) {
            path.push_back(o);
        }
        std::reverse(path.begin(), path.end());
    };
    pathOf(oa, pathA);
    pathOf(ob, pathB);
    size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i]) {
        ++i;
    }
    // With paths R,X and R,X,Y the loop stops at i = 2, the size of pathA, so `a` comes first.
    if (i == pathA.size() || i == pathB.size()) {
        // One object holds the other: the holder's components come first.
        return i == pathA.size();
    }
    return pathA[i]->SiblingIndex() < pathB[i]->SiblingIndex();
}

} // namespace Platform

/*
 * Finds UI objects by path or by shown text and tells where they are on the screen. The searches
 * walk the roots of the loaded scenes in order. FindByText narrows the matches of FindTexts with
 * IsShown, and the two screen queries bring the canvases up to date before they measure through
 * the camera from CameraOf.
 */
#include "platform/ui/UiQueries.h"

#include "platform/render/FontLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/Text.h"

namespace Platform::UiQueries {

GameObject* FindByPath(Engine& engine, std::string_view path) {
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the child path "Panel/Button".
    // Without a slash the whole path is the root name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const Scene& scene : engine.Scenes().LoadedScenes(true)) {
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            GameObject& root = scene.Root(i);
            if (root.IsDestroyed() || root.Name() != rootName) {
                continue;
            }
            GameObject* found = slash == std::string_view::npos ? &root : root.FindChild(path.substr(slash + 1));
            // A missing or inactive match does not end the search: another root of the same name
            // may still hold an active one.
            if (found && found->ActiveInHierarchy()) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<Text*> FindTexts(Engine& engine, std::string_view text) {
    std::vector<Text*> found;
    for (const Scene& scene : engine.Scenes().LoadedScenes(true)) {
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            for (Text* t : scene.Root(i).GetComponentsInChildren<Text>(false)) {
                if (t->IsActiveAndEnabled() && t->PlainText() == text) {
                    found.push_back(t);
                }
            }
        }
    }
    return found;
}

GameObject* FindByText(Engine& engine, std::string_view text) {
    // FindTexts does not look at canvases or group alpha, so a text under a faded group is passed
    // over here in favour of a later match.
    for (Text* t : FindTexts(engine, text)) {
        if (IsShown(t->GetGameObject())) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

namespace {

// Null means that no camera applies: an overlay canvas, no canvas at all, or a canvas without an
// event camera.
const Camera* CameraOf(const GameObject& element) {
    if (Canvas* canvas = element.GetComponentInParent<Canvas>(true)) {
        if (canvas->EffectiveRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) {
            return canvas->EventCamera();
        }
    }
    return nullptr;
}

} // namespace

glm::vec2 ScreenPointOf(const GameObject& element) {
    // Pending placement and layout must be done first, or the point would come from old geometry.
    Canvas::ForceUpdateCanvases();
    if (auto* rect = Detail::ComponentCast<RectTransform>(&element.GetTransform())) {
        return RectUtility::ScreenCenter(*rect, CameraOf(element));
    }
    return RectUtility::WorldToScreenPoint(CameraOf(element), element.GetTransform().Position());
}

Rect ScreenRectOf(const GameObject& element) {
    Canvas::ForceUpdateCanvases();
    if (auto* rect = Detail::ComponentCast<RectTransform>(&element.GetTransform())) {
        return RectUtility::ScreenRect(*rect, CameraOf(element));
    }
    // Without a RectTransform there is no extent, so the result is an empty rect at the object's
    // point.
    const glm::vec2 p = ScreenPointOf(element);
    return Rect(p.x, p.y, 0.0f, 0.0f);
}

bool IsShown(const GameObject& element) {
    if (element.IsDestroyed() || !element.ActiveInHierarchy()) {
        return false;
    }
    Canvas* canvas = element.GetComponentInParent<Canvas>(false);
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        return false;
    }
    // An alpha of 0.01 counts as shown, 0 does not. The position is not tested, so an element
    // outside the screen can count as shown.
    return CanvasGroup::InheritedAlpha(element) > 0.001f;
}

} // namespace Platform::UiQueries

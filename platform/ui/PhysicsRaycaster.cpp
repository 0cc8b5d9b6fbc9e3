/*
 * Lets world colliders receive pointer events by lending the event system a raycast through this
 * object's camera. The raycaster is registered while the component is enabled, and Cast works from
 * the current camera and physics world on each call.
 */
#include "platform/ui/PhysicsRaycaster.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

std::optional<RaycastResult> PhysicsRaycaster::Cast(glm::vec2 screen) const {
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a camera, an enabled one, or a physics world, the pointer simply hits nothing.
    if (camera == nullptr || world == nullptr || !camera->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    // Limits the ray to the depth between the clip planes: 0.5 and 100 give 99.5.
    const float reach = camera->FarClipPlane() - camera->NearClipPlane();
    const std::optional<RaycastHit> hit = world->Raycast(ray, reach, _eventMask);
    if (!hit || hit->collider == nullptr) {
        return std::nullopt;
    }
    // isUi and graphic keep their defaults, which marks this as a world hit.
    RaycastResult result;
    result.gameObject = Ref<GameObject>(&hit->collider->GetGameObject());
    result.camera = camera;
    result.screenPosition = screen;
    result.worldPosition = hit->point;
    result.distance = hit->distance;
    return result;
}

void PhysicsRaycaster::OnEnable() {
    if (EventSystem* events = EventSystem::TryCurrent()) {
        _registration = events->AddWorldRaycaster([this](glm::vec2 screen) { return Cast(screen); });
    }
}

// The registered callback captures this, so it must not outlive the enabled component.
void PhysicsRaycaster::OnDisable() { _registration.Dispose(); }

} // namespace Platform

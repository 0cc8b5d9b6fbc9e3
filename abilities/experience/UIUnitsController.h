#pragma once

#include "platform/anim/Ease.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <span>

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Veltrane::App::Abilities {

class SoulObject;

// Moves HUD-bound objects along a raised Catmull-Rom arc with an eased parameter.
class UIUnitsController final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(UIUnitsController, "Veltrane.App.Abilities");

    // From `from` over the midpoint raised by moveShift to `to`, advanced by deltaTime's value
    // every frame (the battle clock's, so a pause stops it); then onArrive(soul).
    Platform::Task<> Move(Platform::Ref<Platform::Transform> item, glm::vec3 from, glm::vec3 to, float moveShift, float duration,
                          Platform::Ease ease, const Platform::ReactiveProperty<float>& deltaTime, SoulObject* soul,
                          std::function<void(SoulObject*)> onArrive, Platform::CancellationToken token = {});

    static glm::vec3 CalculateCatmullRomPosition(std::span<const glm::vec3> path, float t);
    static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
    static float ApplyEase(float t, Platform::Ease ease);

    // Authored.
    Platform::Transform* _container = nullptr;
    Platform::GameObject* TapHint = nullptr;
    Platform::Transform* Container() const noexcept { return _container; }
};

} // namespace Veltrane::App::Abilities

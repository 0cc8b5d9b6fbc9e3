/*
 * Moves a transform frame by frame along a three-point curve and reports the arrival. Move turns
 * elapsed time into an eased parameter, and the static helpers turn that into a position.
 */
#include "abilities/experience/UIUnitsController.h"

#include "platform/async/Waits.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Veltrane::App::Abilities {

Platform::Task<> UIUnitsController::Move(Platform::Ref<Platform::Transform> item, glm::vec3 from, glm::vec3 to, float moveShift,
                                         float duration, Platform::Ease ease, const Platform::ReactiveProperty<float>& deltaTime,
                                         SoulObject* soul, std::function<void(SoulObject*)> onArrive, Platform::CancellationToken token) {
    // With both ends at height 0 and moveShift 2, the curve passes through height 2 halfway.
    const std::array<glm::vec3, 3> path{from, (from + to) * 0.5f + glm::vec3(0.0f, moveShift, 0.0f), to};
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, so nothing divides by it and the item goes straight to the
    // end.
    while (elapsed < duration) {
        elapsed += deltaTime.Value();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (Platform::Transform* moved = item.Get()) {
            moved->SetPosition(CalculateCatmullRomPosition(path, ApplyEase(t, ease)));
        }
        co_await Platform::NextFrame(token);
    }
    if (Platform::Transform* moved = item.Get()) {
        moved->SetPosition(path.back());
    }
    // Called even if the item was destroyed on the way, since only the position writes depend on
    // it.
    if (onArrive) {
        onArrive(soul);
    }
}

glm::vec3 UIUnitsController::CalculateCatmullRomPosition(std::span<const glm::vec3> path, float t) {
    if (path.empty()) {
        return glm::vec3(0.0f);
    }
    if (path.size() < 2) {
        return path.front();
    }
    const int last = static_cast<int>(path.size()) - 1;
    // The whole part picks the segment, the rest the place in it: with three points, t 0.75 gives
    // 1.5, the middle of the second segment.
    const float s = static_cast<float>(last) * t;
    const int i = static_cast<int>(std::floor(s));
    if (i >= last) {
        return path.back();
    }
    // An ease below 0 extends the first segment backwards; one above 1 has already returned the
    // last point.
    const int first = std::max(i, 0);
    const glm::vec3& p0 = path[static_cast<size_t>(std::max(first - 1, 0))];
    const glm::vec3& p1 = path[static_cast<size_t>(first)];
    const glm::vec3& p2 = path[static_cast<size_t>(first + 1)];
    // A missing neighbour at either end is replaced by the end point itself.
    const glm::vec3& p3 = first + 2 <= last ? path[static_cast<size_t>(first + 2)] : p2;
    return CatmullRom(p0, p1, p2, p3, s - static_cast<float>(first));
}

glm::vec3 UIUnitsController::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

float UIUnitsController::ApplyEase(float t, Platform::Ease ease) {
    return Platform::Evaluate(ease == Platform::Ease::Unset ? Platform::Ease::Linear : ease, t);
}

} // namespace Veltrane::App::Abilities

/*
 * Feeds each tick's input to two triggers, the F8 release and the shake filter, either of which
 * opens the menu.
 */
#include "flows/debug/OpenDebugMenu.h"

#include "flows/debug/DebugMenu.h"

#include <algorithm>

namespace Veltrane::App {

ShakeFilter::ShakeFilter(float updateInterval, float kernelWidthSeconds, float threshold)
    : _lowPassFilterFactor(updateInterval / kernelWidthSeconds), _shakeDetectionThresholdSquared(threshold * threshold) {}

bool ShakeFilter::Shaken(const glm::vec3& acceleration) noexcept {
    // The average moves before the comparison. With the factor 1/60, a reading 3 away leaves 2.95,
    // and 8.70 passes the squared threshold 4.
    _lowPassValue += (acceleration - _lowPassValue) * std::clamp(_lowPassFilterFactor, 0.0f, 1.0f);
    const glm::vec3 delta = acceleration - _lowPassValue;
    return delta.x * delta.x + delta.y * delta.y + delta.z * delta.z >= _shakeDetectionThresholdSquared;
}

void OpenDebugMenu::Initialize() {
    if (_input != nullptr) {
        // Starting from the current reading keeps resting acceleration from counting as a jolt.
        _filter.Reset(_input->Acceleration());
    }
}

void OpenDebugMenu::Tick() {
    DebugMenu* menu = _debugMenu.Get();
    if (menu == nullptr || _input == nullptr) {
        return;
    }
    if (_input->GetKeyUp(Platform::KeyCode::F8)) {
        menu->Open();
    }
    if (_filter.Shaken(_input->Acceleration())) {
        menu->Open();
    }
}

} // namespace Veltrane::App

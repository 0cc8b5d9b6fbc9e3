#pragma once

#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace Veltrane::App {

class DebugMenu;

// The low-pass shake filter of the debug menu's opener: the filtered acceleration follows the
// device's slowly, and a jolt is a reading far enough from it.
class ShakeFilter {
public:
    ShakeFilter(float updateInterval, float kernelWidthSeconds, float threshold);

    void Reset(const glm::vec3& acceleration) noexcept { _lowPassValue = acceleration; }
    // Takes one reading; true when it is a jolt.
    bool Shaken(const glm::vec3& acceleration) noexcept;
    const glm::vec3& LowPassValue() const noexcept { return _lowPassValue; }

private:
    float _lowPassFilterFactor;
    float _shakeDetectionThresholdSquared;
    glm::vec3 _lowPassValue{0.0f};
};

// Opens the debug menu when F8 is released or the device is shaken, checked every frame.
class OpenDebugMenu final : public Platform::IInitializable, public Platform::ITickable {
public:
    MG_TYPE_NAME(OpenDebugMenu, "Veltrane.App");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::ITickable>;

    void Construct(Platform::Ref<DebugMenu> debugMenu, Platform::Input* input) {
        _debugMenu = std::move(debugMenu);
        _input = input;
    }

    void Initialize() override;
    void Tick() override;

private:
    Platform::Ref<DebugMenu> _debugMenu;
    Platform::Input* _input = nullptr;
    float _accelerometerUpdateInterval = 1.0f / 60.0f;
    float _lowPassKernelWidthInSeconds = 1.0f;
    float _shakeDetectionThreshold = 2.0f;
    ShakeFilter _filter{_accelerometerUpdateInterval, _lowPassKernelWidthInSeconds, _shakeDetectionThreshold};
};

} // namespace Veltrane::App

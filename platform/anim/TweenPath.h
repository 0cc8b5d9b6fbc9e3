#pragma once

#include "platform/anim/TweenDriver.h"
#include "platform/anim/TweenEngine.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Platform {

// A polyline made of the path's points (Catmull-Rom segments sampled `resolution` times), walked
// by arc length so the target moves at an even speed. The first point is the target's position
// when the tween starts.
class PathDriver final : public TweenDriver {
public:
    PathDriver(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> waypoints, PathType type,
               int resolution);

    void Startup() override;
    void Apply(float eased) override;

    // Point at a fraction 0..1 of the path's length (clamped).
    glm::vec3 PointAt(float fraction) const;
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    const std::vector<glm::vec3>& Samples() const { return _samples; }

private:
    std::function<glm::vec3()> _getter;
    std::function<void(glm::vec3)> _setter;
    std::vector<glm::vec3> _waypoints;
    PathType _type;
    int _resolution;
    std::vector<glm::vec3> _samples;
    std::vector<float> _lengths; // cumulative length at each sample
};

} // namespace Platform

/*
 * Moves a target along a path by turning the waypoints into a polyline once and then looking
 * points up by travelled length. Startup must run first: it reads the start position and fills the
 * samples and their cumulative lengths, which PointAt searches. Apply passes the point found to
 * the setter.
 */
#include "platform/anim/TweenPath.h"

#include "platform/base/Geometry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Platform {

PathDriver::PathDriver(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> waypoints,
                       PathType type, int resolution)
    : _getter(std::move(getter)), _setter(std::move(setter)), _waypoints(std::move(waypoints)), _type(type),
      _resolution(std::max(resolution, 1)) {}

void PathDriver::Startup() {
    std::vector<glm::vec3> points;
    points.reserve(_waypoints.size() + 1);
    // Without a getter the first waypoint doubles as the start, or the zero point when there are
    // none, so points.front() below is valid.
    points.push_back(_getter ? _getter() : (_waypoints.empty() ? glm::vec3(0.0f) : _waypoints.front()));
    points.insert(points.end(), _waypoints.begin(), _waypoints.end());

    _samples.clear();
    _samples.push_back(points.front());
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        if (_type == PathType::Linear) {
            _samples.push_back(points[i + 1]);
            continue;
        }
        // The ends are continued by mirroring their neighbours.
        const glm::vec3 p0 = i == 0 ? 2.0f * points[0] - points[1] : points[i - 1];
        const glm::vec3 p3 = i + 2 < n ? points[i + 2] : 2.0f * points[i + 1] - points[i];
        // Starts at 1 because the segment's first point is already the last sample. Three points
        // at resolution 10 give 1 + 2 * 10 = 21 samples.
        for (int s = 1; s <= _resolution; ++s) {
            _samples.push_back(Maths::CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / _resolution));
        }
    }
    _lengths.assign(_samples.size(), 0.0f);
    for (size_t i = 1; i < _samples.size(); ++i) {
        // The lengths never decrease, which the binary search in PointAt needs.
        _lengths[i] = _lengths[i - 1] + glm::distance(_samples[i - 1], _samples[i]);
    }
}

glm::vec3 PathDriver::PointAt(float fraction) const {
    if (_samples.empty()) {
        return glm::vec3(0.0f);
    }
    const float total = Length();
    if (_samples.size() == 1 || total <= 0.0f) {
        return fraction >= 1.0f ? _samples.back() : _samples.front();
    }
    // An ease that overshoots 0..1 is held at the path's ends.
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    // Finds the first sample at or beyond the distance. With lengths 0, 3, 7 and fraction 0.5, the
    // distance 3.5 lands on index 2 and t is (3.5 - 3) / 4 = 0.125.
    const auto it = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
    if (it == _lengths.begin()) {
        return _samples.front();
    }
    if (it == _lengths.end()) {
        return _samples.back();
    }
    const size_t i = static_cast<size_t>(it - _lengths.begin());
    const float span = _lengths[i] - _lengths[i - 1];
    const float t = span > 0.0f ? (distance - _lengths[i - 1]) / span : 1.0f;
    return _samples[i - 1] + (_samples[i] - _samples[i - 1]) * t;
}

void PathDriver::Apply(float eased) {
    if (_setter) {
        _setter(PointAt(eased));
    }
}

} // namespace Platform

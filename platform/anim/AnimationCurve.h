#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <vector>

namespace Platform {

// One key of an animation curve: a value at a time with the slopes on its two sides.
// An infinite tangent makes the segment a step (it holds the left key's value).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A cubic Hermite curve through its keys. Before the first key it holds the first value, after the
// last key the last value (clamped ends). No key evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float value, float time0 = 0.0f, float time1 = 1.0f);

    float Evaluate(float time) const;

    // Keys stay sorted by time; a key at the time of an existing key replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

// JSON form: {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1.2}, ...]}. Missing tangents
// read as 0; keys are sorted by time when read.
void to_json(nlohmann::json& json, const Keyframe& key);
void from_json(const nlohmann::json& json, Keyframe& key);
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

} // namespace Platform

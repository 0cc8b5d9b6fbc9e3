/*
 * Keeps keyframes sorted by time, evaluates the cubic between the two keys around a time, and
 * converts keys and curves to and from JSON. Both constructors sort, and the JSON reader builds
 * its curve through one of them, so Evaluate and AddKey can search by halves without checking the
 * order.
 */
#include "platform/anim/AnimationCurve.h"

#include "platform/base/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

namespace {

// Stable, so keys that share a time keep the order they were given in. Between the ends of the
// curve, the last of them gives the value at that time.
void SortKeys(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { SortKeys(_keys); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { SortKeys(_keys); }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // Equal times would divide by zero in the slope, so a single key with the end value stands for
    // the line.
    if (time1 == time0) {
        return AnimationCurve({Keyframe{time0, value1, 0.0f, 0.0f}});
    }
    const float slope = (value1 - value0) / (time1 - time0);
    return AnimationCurve({Keyframe{time0, value0, 0.0f, slope}, Keyframe{time1, value1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value, float time0, float time1) {
    return AnimationCurve({Keyframe{time0, value, 0.0f, 0.0f}, Keyframe{time1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time || _keys.size() == 1) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The first key strictly after time; the segment starts one before it.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.time - k0.time;
    // An infinite tangent has to be caught before the polynomial, where multiplying it by a zero
    // weight would give NaN.
    if (span <= 0.0f || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by span to fit s, which runs from 0
    // to 1. Linear(0, 0, 2, 10) has slope 5; at time 0.5, s is 0.25 and the four terms are 0 +
    // 1.40625 + 1.5625 - 0.46875 = 2.5.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    // Only an exactly equal time replaces a key. With keys at 0, 1 and 2, a key at 1.5 goes in at
    // index 2 and the last one moves to 3.
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
        return static_cast<int>(at - _keys.begin());
    }
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        throw ArgumentOutOfRangeException("AnimationCurve::RemoveKey: no key at index " + std::to_string(index));
    }
    _keys.erase(_keys.begin() + index);
}

namespace {

// JSON has no infinity; step tangents travel as the texts "Infinity" and "-Infinity".
nlohmann::json TangentToJson(float tangent) {
    // As a plain number an infinity would be dumped as null, which TangentFromJson reads as 0, and
    // the step would become a smooth segment.
    if (std::isinf(tangent)) {
        return tangent > 0 ? "Infinity" : "-Infinity";
    }
    return tangent;
}

float TangentFromJson(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        return 0.0f;
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "Infinity") {
            return INFINITY;
        }
        if (text == "-Infinity") {
            return -INFINITY;
        }
        throw FormatException(std::string("Keyframe: bad ") + name + " \"" + text + "\"");
    }
    return it->get<float>();
}

} // namespace

void to_json(nlohmann::json& json, const Keyframe& key) {
    json = nlohmann::json{{"time", key.time},
                          {"value", key.value},
                          {"inTangent", TangentToJson(key.inTangent)},
                          {"outTangent", TangentToJson(key.outTangent)}};
}

void from_json(const nlohmann::json& json, Keyframe& key) {
    key.time = json.at("time").get<float>();
    key.value = json.at("value").get<float>();
    key.inTangent = TangentFromJson(json, "inTangent");
    key.outTangent = TangentFromJson(json, "outTangent");
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) { json = nlohmann::json{{"keys", curve.Keys()}}; }

void from_json(const nlohmann::json& json, AnimationCurve& curve) { curve = AnimationCurve(json.at("keys").get<std::vector<Keyframe>>()); }

} // namespace Platform

#pragma once

#include "platform/json/JsonMembers.h"

#include <glm/vec3.hpp>

#include <string>

namespace Veltrane::Core {

// A plain three-component value that saves as JSON.
struct SerializableVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : x(x), y(y), z(z) {}
    SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }

    // "[x, y, z]" with each float in its short text form.
    std::string ToString() const;

    bool operator==(const SerializableVector3&) const = default;

    MG_JSON_MEMBERS(SerializableVector3, x, y, z)
};

} // namespace Veltrane::Core

#include "core/util/VectorExtension.h"

#include <cmath>

namespace Veltrane::Core {
namespace {

float RoundComponent(float value, float factor) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return std::nearbyint(value * factor) / factor;
}

} // namespace

glm::vec3 VectorExtension::RoundToDecimal(glm::vec3 vector, int decimalPlaces) {
    const float factor = std::pow(10.0f, static_cast<float>(decimalPlaces));
    return {RoundComponent(vector.x, factor), RoundComponent(vector.y, factor), RoundComponent(vector.z, factor)};
}

} // namespace Veltrane::Core

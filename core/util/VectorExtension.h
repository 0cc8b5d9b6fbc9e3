#pragma once

#include <glm/vec3.hpp>

namespace Veltrane::Core {

struct VectorExtension {
    // Each component rounded to `decimalPlaces` decimals in single precision, halves to even.
    static glm::vec3 RoundToDecimal(glm::vec3 vector, int decimalPlaces);
};

} // namespace Veltrane::Core

#pragma once

#include <string_view>

namespace Platform {
class CameraData;
}

namespace Veltrane::Core {

struct CameraExtensions {
    // The rendering layer's name of the per-camera clear-depth option.
    static constexpr std::string_view ClearDepthFieldName = "m_ClearDepth";

    // Sets the clear-depth option of a camera's rendering data. Never fails: a missing data or a
    // missing option is written to the log as an error and nothing changes.
    static void SetClearDepth(Platform::CameraData* data, bool value);
};

} // namespace Veltrane::Core

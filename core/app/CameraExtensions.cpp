/*
 * Switches a camera's clear-depth option by field name and turns both failures, null data and a
 * field that can't be set, into logged errors, so callers go on without a result to check.
 */
#include "core/app/CameraExtensions.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"

namespace Veltrane::Core {

void CameraExtensions::SetClearDepth(Platform::CameraData* data, bool value) {
    const char* text = value ? "True" : "False";
    if (data == nullptr) {
        Platform::Log::Error(Platform::Format("Can't set 'ClearDepth' field to {0} because {1} is null", text, "data"));
        return;
    }
    if (!data->TrySetBoolField(ClearDepthFieldName, value)) {
        Platform::Log::Error(Platform::Format("Can't set 'ClearDepth' field to {0} because field {1} in type {2} not found", text,
                                              ClearDepthFieldName, Platform::CameraData::TypeFullName()));
    }
}

} // namespace Veltrane::Core

#include "core/audio/HapticsLibrary.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

#include <string>

namespace Veltrane::Core {

void RecordingHapticsLibrary::PlayPreset(int nativePreset) {
    const Platform::Engine* engine = Platform::Engine::TryCurrent();
    _records.Push({engine != nullptr ? engine->Time().FrameCount() : 0, nativePreset});
    Platform::Log::Debug("Haptic preset " + std::to_string(nativePreset));
}

} // namespace Veltrane::Core

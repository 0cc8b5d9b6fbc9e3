#include "game/MossgateRun.h"

#include "core/audio/AudioConfig.h"
#include "core/data/DataSettings.h"
#include "game/StartScene.h"
#include "core/startup/DeviceInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace Veltrane::App {

void MossgateRun::DefineSettings(Platform::Settings& settings) {
    Core::DataSettings::DefineSettings(settings);
}

void MossgateRun::Register(Platform::Runtime& run) {
    StartSceneOptions options;
    options.device = Core::DeviceInfo::Read(&run.GetSettings());
    options.dataSettings = Core::DataSettings::FromRun(run.Data(), run.GetSettings());
    options.preferences = &run.Preferences();
    options.audioConfig = Core::AudioConfig::CreateDefault(&run.Audio().Mixer());
    MossgateScenes::Register(run.GetEngine().Scenes(), std::move(options));
}

} // namespace Veltrane::App

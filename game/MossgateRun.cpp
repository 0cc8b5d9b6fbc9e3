#include "game/MossgateRun.h"

#include "battle/scenes/BattleTrace.h"
#include "core/audio/AudioConfig.h"
#include "core/data/DataSettings.h"
#include "core/sdkfaces/SdkFaces.h"
#include "core/startup/DeviceInfo.h"
#include "flows/debug/DebugMenu.h"
#include "game/StartScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Version.h"
#include "platform/io/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/SdkServices.h"
#include "services/connectivity/ConnectivitySettings.h"
#include "services/sdk/SdkKeys.h"
#include "services/time/ValidationSettings.h"

#include <algorithm>

namespace Veltrane::App {

void MossgateRun::DefineSettings(Platform::Settings& settings) {
    Core::DataSettings::DefineSettings(settings);
    Core::ConnectivitySettings::Define(settings);
    Core::SdkKeys::Define(settings);
    Core::TimeValidator::ValidationSettings::Define(settings);
    // A file the battle writes its trace to (one JSON line per second of battle time).
    settings.Define(Scenes::BattleTrace::Setting, std::string());
    // The debug menu in the menu and the battle (F8 or a shake opens it).
    settings.Define(std::string(DebugMenu::Setting), Platform::BuildInfo::IsDevelopment);
}

std::vector<std::string> MossgateRun::SettingKeys() {
    Platform::Settings settings;
    Platform::Runtime::DefineSettings(settings);
    DefineSettings(settings);
    std::vector<std::string> keys = settings.Keys();
    for (std::string& key : Core::DeviceInfo::SettingKeys()) {
        keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MossgateRun::Register(Platform::Runtime& run, std::string firstModule) {
    StartSceneOptions options;
    options.firstModule = std::move(firstModule);
    options.device = Core::DeviceInfo::Read(&run.GetSettings());
    options.dataSettings = Core::DataSettings::FromRun(run.Data(), run.GetSettings(), &run.Log());
    options.preferences = &run.Preferences();
    options.settings = &run.GetSettings();
    options.log = &run.Log();
    options.audioConfig = Core::AudioConfig::CreateDefault(&run.Audio());
    MossgateScenes::Register(run.GetEngine().Scenes(), std::move(options));
    // The stand-ins show their desktop faces when the run has a window.
    run.Sdk().SetFaces(std::make_shared<Core::SdkFaces>(run.GetEngine(), &run.GetInput(), &run.Render().Sprites()));
}

} // namespace Veltrane::App

#pragma once

#include "core/audio/AudioConfig.h"
#include "gamedata/configs/GameConfigs.h"
#include "meta/PlayerExperienceConfig.h"
#include "platform/base/TypeName.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Veltrane::App {

// The start scene's installer of the game-level bindings; it installs before the core installer.
class MossgateInstaller : public Platform::Component, public Platform::IInstaller {
public:
    MG_TYPE_NAME(MossgateInstaller, "Veltrane.App");

    // Authored configuration assets, set by the start scene's builder.
    std::shared_ptr<Core::AudioConfig> _audioConfig;
    // The game's configs; absent: loaded from content/configs when the bindings are installed.
    std::shared_ptr<GameConfigs> _configs;
    // The player levels; absent: loaded from content/configs.
    std::shared_ptr<PlayerExperienceConfig> _playerExperienceConfig;

    void InstallBindings(Platform::Container& container) override;
};

} // namespace Veltrane::App

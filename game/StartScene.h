#pragma once

#include "core/audio/AudioConfig.h"
#include "core/data/DataSettings.h"
#include "core/startup/DeviceInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class LogService;
class PreferenceStore;
class Scene;
class SceneManager;
class Settings;
} // namespace Platform

namespace Veltrane::App {

struct GameConfigs;

// What the run hands the start scene.
struct StartSceneOptions {
    // The machine's facts for the frame-rate policy (read from the machine when absent).
    std::optional<Core::DeviceInfo> device;
    // Where the saved sections live; without it the data services cannot start.
    std::shared_ptr<Core::DataSettings> dataSettings;
    Platform::PreferenceStore* preferences = nullptr;
    // The audio configuration; absent: the shipped one over the run's mixer (when there is an
    // audio system).
    std::shared_ptr<Core::AudioConfig> audioConfig;
    // The run's settings (the deployment's SDK keys) and the log that keeps those keys out.
    const Platform::Settings* settings = nullptr;
    Platform::LogService* log = nullptr;
    // The module scene the application opens first after start-up (--open-scene); empty: the
    // battle for a player who has won no main level, else the menu.
    std::string firstModule;
};

struct MossgateScenes {
    static constexpr const char* StartScene = "StartScene";
    static constexpr const char* MenuScene = "Menu";
    static constexpr const char* GameScene = "Game";
    // The meta-construction module's host: no screen leads there, --open-scene opens it.
    static constexpr const char* MetaConstructionScene = "MetaConstruction";

    // The module scenes, each played through GameApplication::LoadModule with its own token; a
    // new module (a timed-reward host, the construction module) adds its name here and its
    // branch to MossgateApp::PlayModule.
    static std::vector<std::string> ModuleScenes() { return {MenuScene, GameScene, MetaConstructionScene}; }

    // Registers the start scene first (build index 0), then the menu and battle modules.
    static void Register(Platform::SceneManager& scenes, StartSceneOptions options);

    // The start scene: system camera, system panels, audio and fly-in roots, the application,
    // the scene context with the game's installer, the core installer and, last, the start-up
    // object.
    static void BuildStartScene(Platform::Scene scene, const StartSceneOptions& options);

    // The pictures and looks the configs name that are there from the start (icons, the menu's
    // equipment views, the skins' faces); the game's installer registers them with the configs.
    static void RegisterStartArt(Platform::Engine& engine, const GameConfigs& configs);
    // What every scene of the game registers by key, all at once: the templates and pictures an
    // asset key of the configs may name.
    static void RegisterEverything(Platform::Engine& engine, const GameConfigs& configs);
};

} // namespace Veltrane::App

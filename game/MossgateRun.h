#pragma once

#include <string>
#include <vector>

namespace Platform {
class Runtime;
class Settings;
} // namespace Platform

namespace Veltrane::App {

// The game's part of a run, for main: its compiled settings and its scenes.
struct MossgateRun {
    // The game's setting defaults (before settings.json and the command line).
    static void DefineSettings(Platform::Settings& settings);
    // Every setting the game reads (those DefineSettings defines and the device overrides), in
    // key order: what the command line may set.
    static std::vector<std::string> SettingKeys();
    // Registers the start scene (first, build index 0) and the module scenes with the run's data
    // folder, settings, preference store and mixer; the device facts come from the machine with
    // the "cpu_mhz", "cpu_count" and "memory_mb" overrides.
    // `firstModule`: the module scene opened first after start-up (--open-scene), empty: none.
    static void Register(Platform::Runtime& run, std::string firstModule = {});
};

} // namespace Veltrane::App

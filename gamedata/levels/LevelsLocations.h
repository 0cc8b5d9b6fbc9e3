#pragma once

#include "platform/io/Resources.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Platform {
class Runtime;
} // namespace Platform

namespace Veltrane::Core {

// Where the level packs live: the persistent "levels" folder of the data folder, and the
// built-in text resources (whose "Levels" folder holds the packs).
struct LevelsLocations {
    std::filesystem::path persistentRoot;
    std::shared_ptr<const Platform::Resources> resources;

    // The live run's data folder and resources; nullopt without a run.
    static std::optional<LevelsLocations> FromRun(Platform::Runtime* run);
    // Beside the saved sections' folder "datas", with the resources found as a run finds them.
    static LevelsLocations BesideDatas(const std::filesystem::path& dataDirectory);
};

} // namespace Veltrane::Core

/*
 * Builds the pair of places level packs are read from, either from a live run or from a data
 * directory alone.
 */
#include "gamedata/levels/LevelsLocations.h"

#include "platform/io/DataFolder.h"
#include "platform/io/Resources.h"
#include "platform/runtime/Runtime.h"

namespace Veltrane::Core {

// The resources pointer has no owner: it deletes nothing and must not be used after the run ends.
std::optional<LevelsLocations> LevelsLocations::FromRun(Platform::Runtime* run) {
    if (run == nullptr) {
        return std::nullopt;
    }
    // The run owns its resources for longer than any servant.
    return LevelsLocations{run->Data().Levels(), std::shared_ptr<const Platform::Resources>(std::shared_ptr<void>(), &run->GetResources())};
}

// The levels folder is a sibling: x/datas gives x/levels.
LevelsLocations LevelsLocations::BesideDatas(const std::filesystem::path& dataDirectory) {
    return LevelsLocations{dataDirectory.parent_path() / "levels",
                           std::make_shared<Platform::Resources>(Platform::Runtime::FindResourcesRoot(std::nullopt))};
}

} // namespace Veltrane::Core

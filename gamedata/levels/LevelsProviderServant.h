#pragma once

#include "core/data/AppData.h"
#include "core/data/DataSettings.h"
#include "core/startup/Servant.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsLocations.h"
#include "gamedata/levels/LevelsPackLoader.h"
#include "platform/base/Random.h"
#include "platform/runtime/Runtime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// Gives the game its levels: one loader per pack, made on demand.
class LevelsProviderServant final : public Servant {
public:
    MG_SERVANT(LevelsProviderServant, "Veltrane.Core");

    // A pack's groups index file name; {0} is the pack's text ("main", "loop").
    static constexpr std::string_view LevelsGroupsInfoPattern = "{0}_levels_groups_info.json";
    static std::string GroupsInfoFileName(std::string_view packName);

    // Without bound locations, the live run's, else those beside the saved sections.
    void Construct(std::shared_ptr<AppData> appData, std::optional<std::shared_ptr<LevelsLocations>> locations,
                   std::optional<std::shared_ptr<DataSettings>> dataSettings, Platform::Random& random, Platform::Runtime* run = nullptr);

    LevelsPackLoader& PreparePack(std::string_view packName);
    // Null (logged) when the pack was never prepared or the level can't be served.
    std::shared_ptr<App::LevelData> GetLevel(std::string_view packName, std::string_view levelHash);
    // Nullopt (logged) for an empty group; an entry is null when its level can't be served.
    std::optional<std::vector<std::shared_ptr<App::LevelData>>> GetLevelsFromGroup(std::string_view packName, int32_t groupIndex);
    // The flat index of a stage's level; ArgumentException for an empty group.
    int32_t GetLevelIndex(std::string_view packName, int32_t groupIndex, int32_t stageIndex);

private:
    std::shared_ptr<AppData> _appData;
    LevelsLocations _locations;
    Platform::Random* _random = nullptr;
    std::map<std::string, std::unique_ptr<LevelsPackLoader>, std::less<>> _levelsPackLoaders;
};

} // namespace Veltrane::Core

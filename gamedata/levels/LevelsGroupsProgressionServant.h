#pragma once

#include "core/data/AppData.h"
#include "core/data/DataServant.h"
#include "core/data/UserDataServant.h"
#include "core/startup/Servant.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelEndData.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsProviderServant.h"
#include "platform/base/Random.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltrane::Core {

// Which levels group is played next: the "main" pack once in order, then the "loop" pack in order
// and afterwards for ever in shuffled cycles. Its state is the packs' records in AppData.
class LevelsGroupsProgressionServant final : public Servant {
public:
    MG_SERVANT(LevelsGroupsProgressionServant, "Veltrane.Core");
    using DependsOn = Platform::TypeList<DataServant, UserDataServant>;

    static constexpr std::string_view MainPack = "main";
    static constexpr std::string_view LoopPack = "loop";

    using GroupInfo = std::pair<std::string, int32_t>;

    void Construct(std::shared_ptr<AppData> appData, std::shared_ptr<LevelsProviderServant> levelsProviderServant, Platform::Random& random,
                   std::optional<std::shared_ptr<App::GameData>> gameData);

    bool IsMainLevelsGroupMode() const;
    std::string GetCurrentPackName() const;
    // Throws when the pack has no record (records are made at start).
    LevelsGroupsPackData& GetCurrentLevelGroupPackData() const;
    // -1 (logged) when the loop pack has no group at all.
    int32_t GetLoopGroupIndex();
    GroupInfo GetCurrentGroupInfo();
    std::optional<std::vector<std::shared_ptr<App::LevelData>>> GetCurrentGroupLevels();
    int32_t GetCurrentLevelNumber(std::string_view packName, int32_t groupIndex, int32_t stageIndex);

    // The current pack's counters as completing its group (or failing at it) leaves them;
    // nothing changes.
    App::LevelEndPackTargets CompletionTargets();
    App::LevelEndPackTargets FailTargets() const;

    // Saves.
    void CompleteLevelGroup();
    void ResetLevelsGroupAttempts();
    // Saves, so a killed run keeps the attempt.
    void Fail();
    // The next `range` groups, the current one first; extends the loop chain and saves. With a
    // loop pack of no groups it returns what it has.
    std::vector<GroupInfo> GetLevelsGroupsIndexesRange(int32_t range);
    std::vector<int32_t> GetShuffledGroupIndexes(std::string_view tag);

protected:
    Platform::Task<> InitializeAsync() override;

private:
    LevelsGroupsPackData& Pack(std::string_view name) const;
    // GameData's won levels and the packs' completed groups count the same wins.
    void ReconcileLevelsCompleted();

    std::shared_ptr<AppData> _appData;
    std::shared_ptr<LevelsProviderServant> _levelsProviderServant;
    std::shared_ptr<App::GameData> _gameData;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::Core

/*
 * Keeps a player's place in two packs of level groups and works out which group comes now, which
 * come later, and what a win or a loss changes. The mode is not stored: it follows from comparing
 * the main pack's passed count with its group count, so writing the counters is what moves play to
 * the loop pack. InitializeAsync has to run before the queries, because they read pack records
 * that it prepares. Wins and losses are first computed as targets and then written to the record
 * and saved.
 */
#include "gamedata/levels/LevelsGroupsProgressionServant.h"

#include "core/util/ListExtensions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <numeric>

namespace Veltrane::Core {

// Without gameData the servant still works, but its counters are not compared with the won levels.
// random is kept as a pointer, so it must outlive the servant.
void LevelsGroupsProgressionServant::Construct(std::shared_ptr<AppData> appData,
                                               std::shared_ptr<LevelsProviderServant> levelsProviderServant, Platform::Random& random,
                                               std::optional<std::shared_ptr<App::GameData>> gameData) {
    _appData = std::move(appData);
    _levelsProviderServant = std::move(levelsProviderServant);
    _gameData = gameData ? std::move(*gameData) : nullptr;
    _random = &random;
}

Platform::Task<> LevelsGroupsProgressionServant::InitializeAsync() {
    // Saved progress is outside input: within the packs and the counters' bounds before any
    // battle reads it.
    _levelsProviderServant->PreparePack(MainPack).BoundPackData();
    _levelsProviderServant->PreparePack(LoopPack).BoundPackData();
    // Runs after both packs are prepared: it reads both records through Pack, which throws for a
    // missing one, and adds up counters that must already be within bounds.
    ReconcileLevelsCompleted();
    _appData->Save();
    co_return;
}

void LevelsGroupsProgressionServant::ReconcileLevelsCompleted() {
    if (!_gameData) {
        return;
    }
    constexpr int32_t max = LevelsGroupsPackData::MaxCount;
    // The pack that takes the difference when GameData counts more wins. With 7 won levels, 3
    // groups completed in main and 2 in loop, the current pack's count goes up by 2.
    LevelsGroupsPackData& current = GetCurrentLevelGroupPackData();
    // Added in 64 bits so that two large counts cannot overflow before the cap is applied.
    const int32_t packs = static_cast<int32_t>(std::min<int64_t>(
        int64_t{Pack(MainPack).CompletedLevelsGroupsCount.Value()} + Pack(LoopPack).CompletedLevelsGroupsCount.Value(), max));
    int32_t& won = _gameData->MainLevelsCompleted;
    if (won == packs) {
        return;
    }
    if (won < 0 || won > max) {
        Platform::Log::Warning("GameData.MainLevelsCompleted: " + std::to_string(won) + " is outside 0.." + std::to_string(max) +
                               "; taken as the " + std::to_string(packs) + " groups the packs completed");
        won = packs;
    } else if (won < packs) {
        Platform::Log::Warning("GameData.MainLevelsCompleted: " + std::to_string(won) + " is behind the " + std::to_string(packs) +
                               " groups the packs completed; taken as " + std::to_string(packs));
        won = packs;
    } else {
        // A win counted here whose group completion was lost: the larger count stands for both.
        const int32_t raised = std::min(max, current.CompletedLevelsGroupsCount.Value() + (won - packs));
        Platform::Log::Warning("AppData.LevelsGroupsPackDatas[" + GetCurrentPackName() +
                               "].CompletedLevelsGroupsCount: " + std::to_string(current.CompletedLevelsGroupsCount.Value()) +
                               " leaves the packs behind GameData.MainLevelsCompleted " + std::to_string(won) + "; taken as " +
                               std::to_string(raised));
        current.CompletedLevelsGroupsCount.Value(raised);
        // Only AppData changed here, and InitializeAsync saves it; the other two corrections
        // change GameData and go on to its Save below.
        return;
    }
    _gameData->Save();
}

// A null record counts as missing. The reference is to the live record, so changes through it
// reach AppData even though this method is const.
LevelsGroupsPackData& LevelsGroupsProgressionServant::Pack(std::string_view name) const {
    auto it = _appData->LevelsGroupsPackDatas.find(std::string(name));
    if (it == _appData->LevelsGroupsPackDatas.end() || !it->second) {
        throw Platform::KeyNotFoundException("The given key '" + std::string(name) + "' was not present in the dictionary.");
    }
    return *it->second;
}

// The passed count is also the index of the next group, so with 5 groups the values 0 to 4 are
// main mode and 5 is loop mode. A main pack without groups goes straight to the loop pack.
bool LevelsGroupsProgressionServant::IsMainLevelsGroupMode() const {
    const LevelsGroupsPackData& main = Pack(MainPack);
    return main.PassedLevelsGroups.Value() < main.LevelsGroupsCount.Value();
}

std::string LevelsGroupsProgressionServant::GetCurrentPackName() const {
    return std::string(IsMainLevelsGroupMode() ? MainPack : LoopPack);
}

LevelsGroupsPackData& LevelsGroupsProgressionServant::GetCurrentLevelGroupPackData() const { return Pack(GetCurrentPackName()); }

int32_t LevelsGroupsProgressionServant::GetLoopGroupIndex() {
    LevelsGroupsPackData& loop = Pack(LoopPack);
    if (loop.PassedLevelsGroups.Value() < loop.LevelsGroupsCount.Value()) {
        loop.RandomLevelsGroupsChain.clear();
        return loop.PassedLevelsGroups.Value();
    }
    // A new cycle is drawn only once the last is used up. The front stays in place until a
    // completion removes it, so repeated calls and retries give the same group.
    if (loop.RandomLevelsGroupsChain.empty()) {
        loop.RandomLevelsGroupsChain = GetShuffledGroupIndexes(LoopPack);
    }
    if (loop.RandomLevelsGroupsChain.empty()) {
        Platform::Log::Error("The loop pack has no group: no level to play");
        return -1;
    }
    return loop.RandomLevelsGroupsChain.front();
}

LevelsGroupsProgressionServant::GroupInfo LevelsGroupsProgressionServant::GetCurrentGroupInfo() {
    if (IsMainLevelsGroupMode()) {
        return {std::string(MainPack), Pack(MainPack).PassedLevelsGroups.Value()};
    }
    return {std::string(LoopPack), GetLoopGroupIndex()};
}

std::optional<std::vector<std::shared_ptr<App::LevelData>>> LevelsGroupsProgressionServant::GetCurrentGroupLevels() {
    const GroupInfo current = GetCurrentGroupInfo();
    return _levelsProviderServant->GetLevelsFromGroup(current.first, current.second);
}

int32_t LevelsGroupsProgressionServant::GetCurrentLevelNumber(std::string_view packName, int32_t groupIndex, int32_t stageIndex) {
    return _levelsProviderServant->GetLevelIndex(packName, groupIndex, stageIndex);
}

// Back to 1, the lowest value the counter may hold. Unlike Fail and CompleteLevelGroup, this does
// not save.
void LevelsGroupsProgressionServant::ResetLevelsGroupAttempts() { GetCurrentLevelGroupPackData().LevelsGroupAttempts.Value(1); }

namespace {

// Copies the values, so the targets can be changed without touching the record.
App::LevelEndPackTargets Snapshot(std::string name, const LevelsGroupsPackData& pack) {
    App::LevelEndPackTargets targets;
    targets.PackName = std::move(name);
    targets.PassedLevelsGroups = pack.PassedLevelsGroups.Value();
    targets.LevelsGroupAttempts = pack.LevelsGroupAttempts.Value();
    targets.CompletedLevelsGroupsCount = pack.CompletedLevelsGroupsCount.Value();
    targets.RandomLevelsGroupsChain = pack.RandomLevelsGroupsChain;
    return targets;
}

void Take(LevelsGroupsPackData& pack, const App::LevelEndPackTargets& targets) {
    pack.PassedLevelsGroups.Value(targets.PassedLevelsGroups);
    pack.LevelsGroupAttempts.Value(targets.LevelsGroupAttempts);
    pack.CompletedLevelsGroupsCount.Value(targets.CompletedLevelsGroupsCount);
    pack.RandomLevelsGroupsChain = targets.RandomLevelsGroupsChain;
}

// Limits the count before adding, so it cannot overflow: a count already at MaxCount stays there.
int32_t OneMore(int32_t count) { return std::min(count, LevelsGroupsPackData::MaxCount - 1) + 1; }

} // namespace

App::LevelEndPackTargets LevelsGroupsProgressionServant::FailTargets() const {
    const std::string name = GetCurrentPackName();
    App::LevelEndPackTargets targets = Snapshot(name, Pack(name));
    targets.LevelsGroupAttempts = OneMore(targets.LevelsGroupAttempts);
    return targets;
}

// The current group is left behind in one of two ways. In order, the passed count goes up by one.
// In the shuffled part the passed count stays and the chain loses its front: a loop pack of 4
// groups with 4 passed and the chain 2, 0, 3 keeps 4 and leaves 0, 3.
App::LevelEndPackTargets LevelsGroupsProgressionServant::CompletionTargets() {
    const bool main = IsMainLevelsGroupMode();
    const std::string name(main ? MainPack : LoopPack);
    const LevelsGroupsPackData& pack = Pack(name);
    App::LevelEndPackTargets targets = Snapshot(name, pack);
    targets.LevelsGroupAttempts = 1;
    if (main || targets.PassedLevelsGroups < pack.LevelsGroupsCount.Value()) {
        targets.PassedLevelsGroups += 1;
    } else if (!targets.RandomLevelsGroupsChain.empty()) {
        targets.RandomLevelsGroupsChain.erase(targets.RandomLevelsGroupsChain.begin());
    }
    targets.CompletedLevelsGroupsCount = OneMore(targets.CompletedLevelsGroupsCount);
    return targets;
}

void LevelsGroupsProgressionServant::Fail() {
    const App::LevelEndPackTargets targets = FailTargets();
    Take(Pack(targets.PackName), targets);
    _appData->Save();
}

// Writes exactly what CompletionTargets reports. After the main pack's last group the passed count
// equals the group count, so the next query answers for the loop pack.
void LevelsGroupsProgressionServant::CompleteLevelGroup() {
    const App::LevelEndPackTargets targets = CompletionTargets();
    Take(Pack(targets.PackName), targets);
    _appData->Save();
}

// Plays ahead on copies of the passed counts, so the real ones do not move. With main at 3 of 5,
// loop at 0 of 2 and a range of 6, the result is main 3 and 4, loop 0 and 1, then the chain's
// first two entries.
std::vector<LevelsGroupsProgressionServant::GroupInfo> LevelsGroupsProgressionServant::GetLevelsGroupsIndexesRange(int32_t range) {
    const LevelsGroupsPackData& main = Pack(MainPack);
    LevelsGroupsPackData& loop = Pack(LoopPack);
    int32_t mp = main.PassedLevelsGroups.Value();
    const int32_t mc = main.LevelsGroupsCount.Value();
    int32_t lp = loop.PassedLevelsGroups.Value();
    const int32_t lc = loop.LevelsGroupsCount.Value();
    int32_t ordered = 0;
    std::vector<GroupInfo> result;
    for (int32_t i = 0; i < range; ++i) {
        if (mp < mc) {
            result.emplace_back(std::string(MainPack), mp++);
            ++ordered;
        } else if (lp < lc) {
            result.emplace_back(std::string(LoopPack), lp++);
            ++ordered;
        } else {
            const auto j = static_cast<size_t>(i - ordered);
            auto& chain = loop.RandomLevelsGroupsChain;
            if (chain.size() <= j) {
                // Whole cycles are appended, so the chain can grow past what is asked: 6 entries
                // from a loop pack of 4 groups make 8. The extra ones stay for later calls.
                while (chain.size() < static_cast<size_t>(range - ordered)) {
                    std::vector<int32_t> cycle = GetShuffledGroupIndexes(LoopPack);
                    if (cycle.empty()) {
                        break;
                    }
                    chain.insert(chain.end(), cycle.begin(), cycle.end());
                }
            }
            if (chain.size() <= j) {
                // A loop pack without groups would never fill the chain.
                Platform::Log::Error("The loop pack has no group: no level to play");
                break;
            }
            result.emplace_back(std::string(LoopPack), chain[j]);
        }
    }
    // Stores the extended chain, so the shuffled order announced here survives a restart.
    _appData->Save();
    return result;
}

std::vector<int32_t> LevelsGroupsProgressionServant::GetShuffledGroupIndexes(std::string_view tag) {
    // A negative count would turn into a huge size_t, so it is raised to 0 and gives an empty
    // list.
    std::vector<int32_t> indexes(static_cast<size_t>(std::max(0, Pack(tag).LevelsGroupsCount.Value())));
    std::iota(indexes.begin(), indexes.end(), 0);
    ListExtensions::Shuffle(indexes, *_random);
    return indexes;
}

} // namespace Veltrane::Core

#pragma once

#include "core/data/AppData.h"
#include "core/data/DataModule.h"
#include "gamedata/CurrenciesData.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App {

// How a level ended. `FailOffered`: the wall fell and the revive offer waits for its answer.
enum class LevelEndOutcome : int32_t { None = 0, Won = 1, Left = 2, FailOffered = 3, Revived = 4 };
MG_ENUM(LevelEndOutcome, None, Won, Left, FailOffered, Revived);

// A pack's counters as the level's end leaves them.
struct LevelEndPackTargets {
    std::string PackName;
    int32_t PassedLevelsGroups = 0;
    int32_t LevelsGroupAttempts = 1;
    int32_t CompletedLevelsGroupsCount = 0;
    std::vector<int32_t> RandomLevelsGroupsChain;

    MG_JSON_MEMBERS(LevelEndPackTargets, PackName, PassedLevelsGroups, LevelsGroupAttempts, CompletedLevelsGroupsCount,
                    RandomLevelsGroupsChain)
};

// A currency's balance as the level's end leaves it.
struct LevelEndBalance {
    CurrenciesType Type = CurrenciesType::None;
    Platform::Decimal Balance;

    MG_JSON_MEMBERS(LevelEndBalance, Type, Balance)
};

// The end of a level as one record: its outcome and what it leaves behind (the won levels, the
// pack's counters, the cleared level state, the wallet's balances), written in one write before
// any of those sections changes. They are then brought to these targets (targets, not
// increments, so doing it twice is doing it once) and the record is cleared. A start that finds
// a record completes it before anything reads those sections; a revive offer stays, so the
// battle offers it again.
class LevelEndData final : public Core::DataModule {
public:
    MG_DATA_MODULE(LevelEndData, "Veltrane.App");

    // The sections it brings to their targets (a test may bind only some).
    void Construct(std::optional<std::shared_ptr<Core::AppData>> appData, std::optional<std::shared_ptr<GameData>> gameData,
                   std::optional<std::shared_ptr<LevelProgressData>> levelProgressData,
                   std::optional<std::shared_ptr<CurrenciesData>> currenciesData);

    LevelEndOutcome Outcome = LevelEndOutcome::None;
    std::optional<int32_t> LevelsCompleted;
    std::optional<LevelEndPackTargets> Pack;
    bool ClearProgress = false;
    std::vector<LevelEndBalance> Balances;
    // Where a revive offer stood (the countdown's seconds left; the lose button revealed), so a
    // killed game's offer goes on from there.
    std::optional<float> ReviveSecondsLeft;
    bool ReviveLoseButton = false;

    // A record waiting to be applied (a revive offer is not: it waits for its answer).
    bool IsPending() const noexcept { return Outcome != LevelEndOutcome::None && Outcome != LevelEndOutcome::FailOffered; }
    bool IsReviveOffered() const noexcept { return Outcome == LevelEndOutcome::FailOffered; }

    // Brings the won levels, the pack and the level state to the record's targets; each changed
    // section is written before the next.
    void ApplyProgress();
    // The wallet entries themselves (at a start, before the wallet service reads them).
    void ApplyBalancesToWallet();
    // The wallet on disk before the record goes (the wallet service's own saves may wait).
    void SaveWalletNow();
    // No record any more; written at once.
    void ClearRecord();

    // A start completes the record it finds: this section is prepared after the ones it changes.
    void ModuleLoaded() override;

    MG_JSON_MEMBERS_WITH_BASE(LevelEndData, Core::DataModule, Outcome, LevelsCompleted, Pack, ClearProgress, Balances, ReviveSecondsLeft,
                              ReviveLoseButton)

private:
    std::shared_ptr<Core::AppData> _appData;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<CurrenciesData> _currenciesData;
};

} // namespace Veltrane::App

/*
 * Brings the saved sections to the targets of a level-end record and then erases the record. On
 * load a pending record goes through ApplyProgress, ApplyBalancesToWallet and ClearRecord in that
 * order. The record is cleared last, so an interruption before that leaves it to be applied again
 * at the next start.
 */
#include "gamedata/LevelEndData.h"

#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <string>

namespace Veltrane::App {

void LevelEndData::Construct(std::optional<std::shared_ptr<Core::AppData>> appData, std::optional<std::shared_ptr<GameData>> gameData,
                             std::optional<std::shared_ptr<LevelProgressData>> levelProgressData,
                             std::optional<std::shared_ptr<CurrenciesData>> currenciesData) {
    // An absent section becomes null, and the methods below skip a null section.
    _appData = appData.value_or(nullptr);
    _gameData = gameData.value_or(nullptr);
    _levelProgressData = levelProgressData.value_or(nullptr);
    _currenciesData = currenciesData.value_or(nullptr);
}

void LevelEndData::ApplyProgress() {
    // With a target of 8 and 7 saved, the first pass writes 8; a repeat finds 8 and writes
    // nothing, where an increment would reach 9.
    if (LevelsCompleted && _gameData && _gameData->MainLevelsCompleted != *LevelsCompleted) {
        _gameData->MainLevelsCompleted = *LevelsCompleted;
        _gameData->SaveNow();
        Platform::KillPoint("level-end.levels");
    }
    if (Pack && _appData) {
        auto found = _appData->LevelsGroupsPackDatas.find(Pack->PackName);
        if (found != _appData->LevelsGroupsPackDatas.end() && found->second) {
            Core::LevelsGroupsPackData& pack = *found->second;
            // The counters and the chain are compared as one set: a single difference rewrites
            // them all, with one save.
            const bool changed = pack.PassedLevelsGroups.Value() != Pack->PassedLevelsGroups ||
                                 pack.LevelsGroupAttempts.Value() != Pack->LevelsGroupAttempts ||
                                 pack.CompletedLevelsGroupsCount.Value() != Pack->CompletedLevelsGroupsCount ||
                                 pack.RandomLevelsGroupsChain != Pack->RandomLevelsGroupsChain;
            if (changed) {
                pack.PassedLevelsGroups.Value(Pack->PassedLevelsGroups);
                pack.LevelsGroupAttempts.Value(Pack->LevelsGroupAttempts);
                pack.CompletedLevelsGroupsCount.Value(Pack->CompletedLevelsGroupsCount);
                pack.RandomLevelsGroupsChain = Pack->RandomLevelsGroupsChain;
                _appData->SaveNow();
                Platform::KillPoint("level-end.pack");
            }
        } else {
            Platform::Log::Error("LevelEndData: no progress record of the pack " + Pack->PackName + "; its targets are dropped");
        }
    }
    // A reward seed left without a stage still counts as state to clear. SaveNow follows the save
    // inside Clear, so this section is written before the wallet is touched.
    if (ClearProgress && _levelProgressData && (_levelProgressData->CurrentStage || _levelProgressData->RewardSeed)) {
        _levelProgressData->Clear();
        _levelProgressData->SaveNow();
        Platform::KillPoint("level-end.progress");
    }
}

void LevelEndData::SaveWalletNow() {
    if (_currenciesData) {
        _currenciesData->SaveNow();
    }
}

void LevelEndData::ApplyBalancesToWallet() {
    if (!_currenciesData || Balances.empty()) {
        return;
    }
    bool changed = false;
    // Entries are matched by the text of the currency type, and a target with no matching entry
    // adds none. All changed balances share the one save after the loop.
    for (const LevelEndBalance& target : Balances) {
        const auto text = Platform::Enums::TextOf(target.Type);
        for (const auto& entry : _currenciesData->Currencies) {
            if (entry && text && entry->Name() == *text && entry->Value().Value() != target.Balance) {
                entry->Value().Value(target.Balance);
                changed = true;
            }
        }
    }
    if (changed) {
        _currenciesData->SaveNow();
    }
}

void LevelEndData::ClearRecord() {
    Outcome = LevelEndOutcome::None;
    LevelsCompleted.reset();
    Pack.reset();
    ClearProgress = false;
    Balances.clear();
    ReviveSecondsLeft.reset();
    ReviveLoseButton = false;
    SaveNow();
}

void LevelEndData::ModuleLoaded() {
    DataModule::ModuleLoaded();
    // A revive offer is not pending, so it leaves here with its record untouched.
    if (!IsPending()) {
        return;
    }
    Platform::Log::Info("A level's end (" + Platform::Enums::ToString(Outcome) + ") was interrupted; it is completed now");
    ApplyProgress();
    ApplyBalancesToWallet();
    ClearRecord();
}

} // namespace Veltrane::App

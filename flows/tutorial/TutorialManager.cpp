#include "flows/tutorial/TutorialManager.h"

#include <algorithm>
#include <map>

namespace Veltrane::App {

namespace {

// Nothing bought of it yet: -1, also when the saved progress has no entry for it.
template <class Key>
int32_t ProgressOf(const std::map<Key, int32_t>& progress, Key key) {
    const auto found = progress.find(key);
    return found == progress.end() ? -1 : found->second;
}

} // namespace

bool TutorialManager::IsRecorded(TutorialType tutorialType) const {
    if (_tutorialData == nullptr) {
        return false;
    }
    const auto& done = _tutorialData->CompletedTutorials;
    return std::find(done.begin(), done.end(), tutorialType) != done.end();
}

void TutorialManager::Record(TutorialType tutorialType) {
    if (_tutorialData == nullptr || IsRecorded(tutorialType)) {
        return;
    }
    _tutorialData->SetComplete(tutorialType);
    _recorded.OnNext(tutorialType);
}

void TutorialManager::ValidateTutorialLevels(TutorialType tutorialType, bool& isNeedShow) {
    isNeedShow = false;
    if (_gameData == nullptr || _tutorialData == nullptr) {
        return;
    }
    const int32_t level = _gameData->CurrentLevelNumber();
    const bool recorded = IsRecorded(tutorialType);
    // The level it is shown at, whether the purchase it teaches is still to be made, and whether
    // that purchase was made without it.
    int32_t at = 0;
    bool open = true;
    switch (tutorialType) {
    case TutorialType::AttackTutorial: at = 1; break;
    case TutorialType::UpgradeTreeTutorial:
        at = 2;
        open = _playerData == nullptr || _playerData->SpecialTalentsProgress.Value() <= 0;
        // A talent bought without it is no reason to record it: it waits for level 3.
        if (level == at && !open) {
            return;
        }
        break;
    case TutorialType::UpgradeGunTutorial:
        at = 3;
        open = _playerData == nullptr || ProgressOf(_playerData->GunsProgress, GunsType::Gun01) < 0;
        break;
    case TutorialType::UpgradeSupportTutorial:
        at = 4;
        open = _playerData == nullptr || ProgressOf(_playerData->SupportAbilityProgress, AbilityType::FireBall) < 0;
        break;
    default: return;
    }
    if (level > at || (level == at && !open)) {
        Record(tutorialType);
        return;
    }
    isNeedShow = level == at && open && !recorded;
}

Platform::Task<> TutorialManager::ShowDue(TutorialType tutorialType) {
    bool isNeedShow = false;
    ValidateTutorialLevels(tutorialType, isNeedShow);
    if (isNeedShow) {
        // Until its overlay exists, a due tutorial counts as done at once.
        Record(tutorialType);
    }
    co_return;
}

} // namespace Veltrane::App

#pragma once

#include "core/data/DataModule.h"
#include "gamedata/vocabularies/TutorialType.h"

#include <algorithm>
#include <vector>

namespace Veltrane::App {

// The tutorials the player has completed, in order of completion.
class TutorialData final : public Core::DataModule {
public:
    MG_DATA_MODULE(TutorialData, "Veltrane.App");

    std::vector<TutorialType> CompletedTutorials;

    bool IsComplete(TutorialType tutorialType) const {
        return std::find(CompletedTutorials.begin(), CompletedTutorials.end(), tutorialType) != CompletedTutorials.end();
    }
    // Appends and saves once per type; a repeat writes nothing.
    void SetComplete(TutorialType tutorialType) {
        if (IsComplete(tutorialType)) {
            return;
        }
        CompletedTutorials.push_back(tutorialType);
        Save();
    }

    MG_JSON_MEMBERS_WITH_BASE(TutorialData, Core::DataModule, CompletedTutorials)
};

} // namespace Veltrane::App

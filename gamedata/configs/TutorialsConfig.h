#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/vocabularies/TutorialType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// Which template shows each tutorial on screen. A template is built for one manager class, which
// names it as its `TemplateKey`.
class TutorialsConfig {
public:
    MG_TYPE_NAME(TutorialsConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "tutorial_config";

    struct TutorialSettings {
        ::Veltrane::App::TutorialType TutorialType = ::Veltrane::App::TutorialType::None;
        TemplateKey ConcreteTutorialManager;
        MG_JSON_MEMBERS(TutorialSettings, TutorialType, ConcreteTutorialManager)
    };

    std::vector<TutorialSettings> _tutorialSettings;

    // The template of the first entry of that type: true when there is an entry, with the template
    // only when it is built for T (empty otherwise, also then true); later entries of the type are
    // never looked at. False and empty when there is none.
    template <class T>
    bool TryGetTutorialManager(TutorialType tutorialType, std::optional<TemplateKey>& tutorialManager) const {
        tutorialManager.reset();
        for (const TutorialSettings& settings : _tutorialSettings) {
            if (settings.TutorialType != tutorialType) {
                continue;
            }
            if (settings.ConcreteTutorialManager.Key() == T::TemplateKey) {
                tutorialManager = settings.ConcreteTutorialManager;
            }
            return true;
        }
        return false;
    }

    MG_JSON_MEMBERS(TutorialsConfig, _tutorialSettings)
};

} // namespace Veltrane::App

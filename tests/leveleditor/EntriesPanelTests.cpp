// The entries panel of the editor's scene, headless: a panel filled again for another level reuses
// its elements, and must show and store exactly what a panel filled for the first time does.
#include "leveleditor/LevelEditorInstaller.h"
#include "leveleditor/LevelsPanel.h"
#include "leveleditor/TileSettingsPanel.h"
#include "platform/di/SceneContext.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace LevelEditor::Scripts;
using LevelSettingsSection::SelectablePanels::Elements::TileDropElement;
using LevelSettingsSection::SelectablePanels::Panels::TileSettingsPanel;
using LevelsSelectorSection::LevelInfoes::LevelsPanel;
using Veltrane::App::Scenes::Game::UnitSettings;

struct EditorScene {
    std::unique_ptr<Platform::Runtime> run;
    LevelsPanel* levels = nullptr;
    TileSettingsPanel* tiles = nullptr;

    EditorScene() {
        Platform::RuntimeOptions options;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        options.minimumLogLevel = Platform::LogLevel::Warning;
        run = std::make_unique<Platform::Runtime>(options);
        const std::filesystem::path root = std::filesystem::temp_directory_path();
        LevelEditorInstaller::RegisterTemplates(run->GetEngine().Prefabs());
        run->GetEngine().Scenes().Register("LevelEditor", [root](Platform::Scene scene) { LevelEditorInstaller::BuildScene(scene, root); });
        run->GetEngine().Scenes().LoadScene("LevelEditor");
        run->RunFrames(2);
        auto* context = Platform::SceneContext::FindIn(run->GetEngine().Scenes().GetSceneByName("LevelEditor"));
        levels = context->GetContainer().ResolvePtr<LevelsPanel>();
        tiles = context->GetContainer().ResolvePtr<TileSettingsPanel>();
    }

    // The level's entries as the panel stored them, and what each element shows.
    std::string Fill(const std::vector<std::shared_ptr<UnitSettings>>& entries) {
        levels->CurrentLevelButton()->SaveCellDrop(entries);
        tiles->FillPanel();
        run->RunFrames(1);
        std::string seen;
        for (const auto& entry : levels->CurrentLevelButton()->Level().UnitSettings) {
            seen += Platform::Json::ToText(*entry) + "\n";
        }
        for (auto* element : tiles->DropPanelElements()) {
            auto* tile = dynamic_cast<TileDropElement*>(element);
            seen += tile->_speed->GetText() + " " + tile->_damage->GetText() + " " + tile->_count->GetText() + " " +
                    tile->_health->GetText() + " " + tile->_waveNumber->GetText() + " " + (tile->_isFinishWave->IsOn() ? "finish" : "-") +
                    " " + std::to_string(tile->_skinTypeDropDownFiled->Value()) + " " + std::to_string(tile->_typeDropDownFiled->Value()) +
                    "\n";
        }
        return seen;
    }
};

// New entries each time: a fill writes its limits into the entries it shows.
std::vector<std::shared_ptr<UnitSettings>> Entries(int count, int damage, int health, bool finish, int skin) {
    std::vector<std::shared_ptr<UnitSettings>> entries;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<UnitSettings>();
        entry->UnitType = i % 2 == 0 ? Veltrane::App::UnitType::Default : Veltrane::App::UnitType::HelmetMan;
        entry->SkinType = static_cast<Veltrane::App::SkinType>(skin);
        entry->Count = 3 + i;
        entry->Speed = 1.5f;
        entry->Damage = damage;
        entry->Health = health;
        entry->WaveNumber = i;
        entry->IsFinishWave = finish;
        entries.push_back(entry);
    }
    return entries;
}

TEST(EntriesPanel, AFillAfterAnotherShowsAndStoresWhatAFirstFillDoes) {
    struct Case {
        const char* what;
        int count, damage, health;
        bool finish;
        int skin;
    };
    // Each level after the first: the fields already show these texts, and out-of-range values
    // must still be clamped (250 damage stores 100, health 0 stores 1).
    const Case levels[] = {
        {"the first level", 3, 250, 0, true, 2},
        {"the same texts again, fewer entries", 2, 250, 0, true, 2},
        {"more entries, the flag off", 5, 250, 0, false, 3},
        {"values inside the limits", 4, 7, 40, false, 1},
        {"no entries", 0, 7, 40, false, 1},
        {"after none", 2, 250, 0, true, 2},
    };
    EditorScene editor;
    for (size_t i = 0; i < std::size(levels); ++i) {
        const Case& c = levels[i];
        const Case& before = levels[i == 0 ? std::size(levels) - 1 : i - 1];
        SCOPED_TRACE(c.what);
        auto entries = [](const Case& level) { return Entries(level.count, level.damage, level.health, level.finish, level.skin); };
        // Into an empty panel: every element made.
        editor.tiles->ClearPanel();
        editor.run->RunFrames(1);
        const std::string first = editor.Fill(entries(c));
        // Again over itself (every field shows its text already), and after another level.
        EXPECT_EQ(editor.Fill(entries(c)), first);
        editor.Fill(entries(before));
        EXPECT_EQ(editor.Fill(entries(c)), first);
        EXPECT_EQ(editor.tiles->DropPanelElements().size(), static_cast<size_t>(c.count));
    }
}

} // namespace

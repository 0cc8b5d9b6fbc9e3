#pragma once

#include "leveleditor/EditorConfigs.h"
#include "leveleditor/LevelsPanel.h"
#include "leveleditor/TileSettingsPanel.h"
#include "platform/di/Installer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Platform {
class PrefabRegistry;
class Scene;
} // namespace Platform

namespace LevelEditor::Scripts {

// The editor scene's installer: the palette registry, the configuration records and the scene's
// two panels.
class LevelEditorInstaller final : public Platform::Component, public Platform::IInstaller {
public:
    MG_TYPE_NAME(LevelEditorInstaller, "LevelEditor.Scripts");

    static constexpr std::string_view SceneName = "LevelEditor";
    // The editor's canvas, landscape.
    static constexpr float CanvasWidth = 1920.0f;
    static constexpr float CanvasHeight = 1080.0f;

    void InstallBindings(Platform::Container& container) override;

    std::shared_ptr<Configs::LevelEditorButtonsConfig> _levelEditorButtonsConfig;
    std::shared_ptr<Configs::LevelEditorColorConfig> _levelEditorColorConfig;
    std::shared_ptr<LevelEditorDifficultConfig> _levelEditorDifficultConfig;
    std::shared_ptr<LevelEditorPaths> _paths;
    Platform::Ref<LevelsSelectorSection::LevelInfoes::LevelsPanel> _levelsPanel;
    Platform::Ref<LevelSettingsSection::SelectablePanels::Panels::TileSettingsPanel> _tileSettingsPanel;

    // The row and entry templates.
    static void RegisterTemplates(Platform::PrefabRegistry& prefabs);
    // The editor's scene: toolbar above, level list left, unit entries right, status line below;
    // packs are opened and saved under `packsRoot`. Its context runs at once.
    static void BuildScene(Platform::Scene scene, const std::filesystem::path& packsRoot);
};

} // namespace LevelEditor::Scripts

/*
 * Converts the editor's per-skin colours to the platform's format and locates the folder of the
 * editor's own configuration.
 */
#include "leveleditor/EditorConfigs.h"

#include "gamedata/configs/GameConfigs.h"

#include <algorithm>

namespace LevelEditor::Scripts::Configs {

Platform::Color LevelEditorColorConfig::GridCellObjectsColorSettings::Color() const {
    // Clamping keeps authored values within 0 to 1 after the division: 128 gives about 0.502, 300
    // gives 1 and -5 gives 0.
    auto channel = [this](size_t i) { return static_cast<float>(std::clamp(_color[i], 0, 255)) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Platform::Color LevelEditorColorConfig::GetGridCellObjectColor(Veltrane::App::SkinType type) const {
    for (const auto& entry : _colorConfigs) {
        if (entry.SkinType() == type) {
            return entry.Color();
        }
    }
    return Neutral;
}

std::filesystem::path EditorConfigsFolder(Platform::Runtime* run) {
    return Veltrane::App::GameConfigs::FindFolder(run).parent_path() / "editor";
}

} // namespace LevelEditor::Scripts::Configs

#pragma once

#include "gamedata/vocabularies/SkinType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonCodec.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Runtime;
}

namespace LevelEditor::Scripts::Configs {

// The editor's element templates: the one row template of every list of editable entries.
class LevelEditorButtonsConfig {
public:
    MG_TYPE_NAME(LevelEditorButtonsConfig, "LevelEditor.Scripts.Configs");
    static constexpr std::string_view AssetName = "level_editor_buttons_config";

    std::string _tileDropElement = "LevelEditor/TileDropElement";
    const std::string& TileDropElement() const noexcept { return _tileDropElement; }

    MG_JSON_MEMBERS(LevelEditorButtonsConfig, _tileDropElement)
};

// One colour per skin: a unit row is tinted as its unit looks in the game.
class LevelEditorColorConfig {
public:
    MG_TYPE_NAME(LevelEditorColorConfig, "LevelEditor.Scripts.Configs");
    static constexpr std::string_view AssetName = "level_editor_color_config";
    // What a skin without an entry shows.
    static constexpr Platform::Color Neutral{0.5f, 0.5f, 0.5f, 1.0f};

    struct GridCellObjectsColorSettings {
        Veltrane::App::SkinType _skinType = Veltrane::App::SkinType::None;
        // 8 bits per channel: red, green, blue, alpha.
        std::array<int32_t, 4> _color{128, 128, 128, 255};

        Veltrane::App::SkinType SkinType() const noexcept { return _skinType; }
        Platform::Color Color() const;

        MG_JSON_MEMBERS(GridCellObjectsColorSettings, _skinType, _color)
    };

    std::vector<GridCellObjectsColorSettings> _colorConfigs;

    // The first entry's colour for that skin; neutral grey when there is none.
    Platform::Color GetGridCellObjectColor(Veltrane::App::SkinType type) const;

    MG_JSON_MEMBERS(LevelEditorColorConfig, _colorConfigs)
};

// The editor's configuration files (content/editor beside the run's content/configs, see
// GameConfigs::FindFolder).
std::filesystem::path EditorConfigsFolder(Platform::Runtime* run);

} // namespace LevelEditor::Scripts::Configs

namespace LevelEditor::Scripts {

// A difficulty band for a level number: (minimum, maximum) pairs.
struct DifficultSettings {
    int32_t Level = 0;
    std::array<float, 2> WavesCountRange{};
    std::array<float, 2> EnemyInWaveRange{};
    std::array<float, 2> SpeedRange{};

    MG_JSON_MEMBERS(DifficultSettings, Level, WavesCountRange, EnemyInWaveRange, SpeedRange)
};

} // namespace LevelEditor::Scripts

// Loaded with the editor; nothing reads it yet.
class LevelEditorDifficultConfig {
public:
    // A class of no namespace.
    using NamedType = LevelEditorDifficultConfig;
    static constexpr std::string_view ClassName = "LevelEditorDifficultConfig";
    static constexpr std::string_view FullName = "LevelEditorDifficultConfig";
    static constexpr std::string_view AssetName = "level_editor_difficult_config";

    std::vector<LevelEditor::Scripts::DifficultSettings> DifficultSettings;

    MG_JSON_MEMBERS(LevelEditorDifficultConfig, DifficultSettings)
};

// The editor's field limits, its colours and the palette framework its scene carries.
#include "gamedata/configs/GameConfigs.h"
#include "leveleditor/EditorConfigs.h"
#include "leveleditor/EditorPanels.h"
#include "leveleditor/UiHelper.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using LevelEditor::Scripts::Configs::LevelEditorColorConfig;
using LevelEditor::Scripts::Core::Utils::UiHelper;

// Tests three parts of the level editor: reading and clamping the text of a number field, looking
// up a colour for each skin, and the selection rule of a button palette. The field checks are
// plain calls to UiHelper with limits 1 and 100. The colour checks load configs from the editor's
// config folder and set a loaded config against an empty one built in place. The palette check
// builds an engine, a scene and two buttons, then takes the palette through subscription,
// Initialize, clicks and Dispose, in that order.
TEST(LevelEditorFields, TextIsClampedWhenReadableAndZeroOtherwise) {
    struct Case {
        const char* text;
        bool read;
        int32_t value;
    };
    const Case whole[] = {{"250", true, 100}, {"0", true, 1},  {"-7", true, 1},  {"42", true, 42},
                          {"", false, 0},     {"x", false, 0}, {"1.5", false, 0}};
    for (const auto& c : whole) {
        // Starts at -1, which is neither a clamped result nor the failure value, so the check
        // below proves that an unreadable text writes 0 instead of leaving the argument alone.
        // "250" reads and comes back as 100; "1.5" is no whole number, so it gives false and 0.
        int32_t value = -1;
        EXPECT_EQ(UiHelper::TryParseValue(c.text, 1, 100, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float speed = -1;
    EXPECT_TRUE(UiHelper::TryParseValue("1.5", 1.0f, 100.0f, speed));
    EXPECT_FLOAT_EQ(speed, 1.5f);
    // Invariant both ways: a comma is no decimal point.
    EXPECT_FALSE(UiHelper::TryParseValue("1,5", 1.0f, 100.0f, speed));
    // The 0 left by a failed read lies below the lower limit of 1, so the returned bool, not the
    // range, tells a caller what happened.
    EXPECT_EQ(speed, 0.0f);
    // NaN compares false with both limits, so a clamp by comparison cannot bring it into range; it
    // has to count as unreadable.
    EXPECT_FALSE(UiHelper::TryParseValue("nan", 1.0f, 100.0f, speed));
    EXPECT_TRUE(UiHelper::TryParseValue("0.25", 1.0f, 100.0f, speed));
    EXPECT_FLOAT_EQ(speed, 1.0f);
}

TEST(LevelEditorColours, EverySkinHasTheBattlesColourAndAMissingOneIsGrey) {
    const auto folder = LevelEditor::Scripts::Configs::EditorConfigsFolder(nullptr);
    const auto config = Veltrane::App::GameConfigs::LoadFile<LevelEditorColorConfig>(
        folder / Veltrane::App::GameConfigs::FileName(LevelEditorColorConfig::AssetName));
    // Goes by the numeric values 1 to 12, so a skin numbered above 12 is not covered until this
    // bound is raised.
    for (int skin = 1; skin <= 12; ++skin) {
        bool found = false;
        for (const auto& entry : config->_colorConfigs) {
            found = found || static_cast<int>(entry.SkinType()) == skin;
        }
        EXPECT_TRUE(found) << "skin " << skin;
    }
    // SkinType3's belt is 3FA7FF.
    EXPECT_EQ(config->GetGridCellObjectColor(Veltrane::App::SkinType::SkinType3).ToHexRgb(), "3FA7FF");
    LevelEditorColorConfig empty;
    EXPECT_EQ(empty.GetGridCellObjectColor(Veltrane::App::SkinType::SkinType3), LevelEditorColorConfig::Neutral);
    const auto difficult = Veltrane::App::GameConfigs::LoadFile<LevelEditorDifficultConfig>(
        folder / Veltrane::App::GameConfigs::FileName(LevelEditorDifficultConfig::AssetName));
    EXPECT_FALSE(difficult->DifficultSettings.empty());
}

namespace {

enum class Tool { Brush, Eraser };

class ToolButton final : public LevelEditor::Scripts::Core::Panels::SelectablePanel::SelectableButton<Tool> {};

class ToolPalette final : public Harnfold::Fernlock::LevelEditor::Panels::Settings::SelectablePanel<ToolButton, Tool> {};

} // namespace

TEST(LevelEditorPalette, OneButtonIsChosenAtATimeAndASecondClickLetsItGo) {
    auto engine = std::make_unique<Platform::Engine>();
    Platform::Engine::Scope scope{*engine};
    Platform::Scene scene = engine->Scenes().CreateScene("Palette");
    Platform::GameObject& root = scene.CreateGameObject("Palette");
    auto& palette = root.AddComponent<ToolPalette>();
    auto& brush = root.CreateChild("Brush").AddComponent<ToolButton>();
    auto& eraser = root.CreateChild("Eraser").AddComponent<ToolButton>();
    palette.SubscribeButton(brush);
    palette.SubscribeButton(eraser);
    // Counts from before Initialize, so an event raised by the choice at start is included with
    // those of the two clicks.
    int raised = 0;
    auto heard = palette.OnPanelButtonClick().Subscribe([&](auto*) { ++raised; });
    // At start the first button is chosen.
    palette.Initialize();
    EXPECT_TRUE(palette.IsSelected());
    EXPECT_EQ(palette.SelectedButton, &brush);
    EXPECT_TRUE(brush.ActiveState);
    Platform::PointerEventData click;
    eraser.OnPointerClick(click);
    EXPECT_EQ(palette.SelectedButton, &eraser);
    EXPECT_FALSE(brush.ActiveState);
    EXPECT_TRUE(eraser.ActiveState);
    eraser.OnPointerClick(click);
    EXPECT_FALSE(palette.IsSelected());
    EXPECT_EQ(palette.SelectedButton, nullptr);
    EXPECT_FALSE(eraser.ActiveState);
    EXPECT_EQ(raised, 3);
    palette.Dispose();
    EXPECT_TRUE(palette.PanelSelectableButtons.empty());
}

#include "leveleditor/LevelEditorInstaller.h"

#include "core/startup/CoreExtension.h"
#include "core/widgets/LoadingDots.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiControls.h"
#include "core/widgets/UiKit.h"
#include "gamedata/configs/GameConfigs.h"
#include "leveleditor/EditorPanels.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace LevelEditor::Scripts {

using LevelSettingsSection::SelectablePanels::Elements::TileDropElement;
using LevelSettingsSection::SelectablePanels::Panels::TileSettingsPanel;
using LevelsSelectorSection::LevelInfoes::LevelButton;
using LevelsSelectorSection::LevelInfoes::LevelsPanel;
using Veltrane::Core::ButtonStyle;
using Veltrane::Core::Theme;
using Veltrane::Core::UiControls;
using Veltrane::Core::UiKit;

namespace {

constexpr Platform::Color Panel{0.11f, 0.17f, 0.12f, 1.0f};
constexpr Platform::Color FieldBody{0.957f, 0.925f, 0.847f, 1.0f};
constexpr Platform::Color Light{1.0f, 0.984f, 0.918f, 1.0f};
constexpr float SmallText = 28.0f;

Platform::RectTransform& Place(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    return UiKit::MakeRect(parent, std::move(name), size, at);
}

Platform::Image& Fill(Platform::RectTransform& rect, const Platform::Color& colour) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(colour);
    return image;
}

Platform::Text& Label(Platform::GameObject& parent, std::string text, glm::vec2 size, glm::vec2 at, const Platform::Color& colour = Light,
                      Platform::TextAlign align = Platform::TextAlign::MiddleCenter) {
    Platform::Text& label = UiKit::MakeLabel(parent, std::move(text), SmallText, colour, size, at);
    label.SetAlignment(align);
    label.SetWrapping(false);
    return label;
}

Platform::Button& SmallButton(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string label, glm::vec2 size,
                              glm::vec2 at, ButtonStyle style = ButtonStyle::Secondary) {
    Platform::Button& button = UiKit::MakeButton(sprites, parent, std::move(label), style, 0.0f, size);
    button.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition(at);
    if (auto* text = button.GetGameObject().GetComponentInChildren<Platform::Text>(true)) {
        text->SetFontSize(SmallText);
        text->SetWrapping(false);
        auto* rect = text->GetGameObject().GetComponent<Platform::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0.0f, 2.0f});
    }
    return button;
}

Platform::InputField& Field(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at,
                            Platform::InputContentType type = Platform::InputContentType::Standard) {
    Platform::InputField& field = UiControls::MakeInputField(parent, std::move(name), size, at, SmallText, FieldBody, type);
    field.SetCharacterLimit(64);
    return field;
}

Platform::Dropdown& Choice(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    return UiControls::MakeDropdown(parent, std::move(name), size, at, SmallText, FieldBody);
}

// A vertical list inside a masked viewport: rows go under the returned content, top first.
Platform::RectTransform& ScrollList(Platform::GameObject& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    return UiControls::MakeScrollList(parent, std::move(name), size, at, Panel);
}

void BuildLevelButton(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("Row");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({580.0f, LevelsPanel::RowHeight});
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    root.AddComponent<Platform::LayoutElement>();
    auto& row = root.AddComponent<LevelButton>();
    auto& content = UiKit::MakeStretched(root, "Content");
    row._root = &content;
    Platform::GameObject& c = content.GetGameObject();
    row._background = &Fill(content, LevelButton::NotSelectedColor);
    // The caption is the row's select button.
    auto& caption = Place(c, "LevelButton", {190.0f, 70.0f}, {-185.0f, 0.0f});
    auto& captionImage = Fill(caption, Platform::Color::Clear());
    auto& select = caption.GetGameObject().AddComponent<Platform::Button>();
    select.SetTargetGraphic(&captionImage);
    row._levelButton = &select;
    row._levelInfo = &Label(caption.GetGameObject(), "Level_1", {190.0f, 70.0f}, {0.0f, 0.0f}, Light, Platform::TextAlign::MiddleLeft);
    row._levelsGroup = &Field(c, "Group", {70.0f, 60.0f}, {-45.0f, 0.0f}, Platform::InputContentType::IntegerNumber);
    row._upButton = &SmallButton(sprites, c, "Up", {66.0f, 60.0f}, {30.0f, 0.0f});
    row._downButton = &SmallButton(sprites, c, "Dn", {66.0f, 60.0f}, {100.0f, 0.0f});
    row._copyButton = &SmallButton(sprites, c, "Copy", {86.0f, 60.0f}, {180.0f, 0.0f});
    row._deleteButton = &SmallButton(sprites, c, "Del", {70.0f, 60.0f}, {260.0f, 0.0f}, ButtonStyle::Primary);
}

// The columns of an entry row, shared with the header above the entries.
struct Column {
    const char* name;
    float x;
    float width;
};
constexpr Column Columns[] = {{"Unit", -425.0f, 220.0f}, {"Skin", -200.0f, 210.0f},  {"Speed", -20.0f, 120.0f}, {"Damage", 110.0f, 120.0f},
                              {"Count", 240.0f, 120.0f}, {"Health", 370.0f, 120.0f}, {"Wave", 495.0f, 110.0f},  {"Finish", 572.0f, 50.0f}};

void BuildTileDropElement(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("Entry");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({1300.0f, TileSettingsPanel::ElementHeight - 8.0f});
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    Fill(rect, Platform::Color{0.2f, 0.28f, 0.21f, 1.0f});
    auto& element = root.AddComponent<TileDropElement>();
    auto& icon = Place(root, "Icon", {44.0f, 44.0f}, {-615.0f, 0.0f});
    element._icon = &Fill(icon, LevelEditor::Scripts::Configs::LevelEditorColorConfig::Neutral);
    element._typeDropDownFiled = &Choice(root, "UnitType", {Columns[0].width, 56.0f}, {Columns[0].x, 0.0f});
    element._skinTypeDropDownFiled = &Choice(root, "SkinType", {Columns[1].width, 56.0f}, {Columns[1].x, 0.0f});
    element._speed = &Field(root, "Speed", {Columns[2].width, 56.0f}, {Columns[2].x, 0.0f}, Platform::InputContentType::DecimalNumber);
    element._damage = &Field(root, "Damage", {Columns[3].width, 56.0f}, {Columns[3].x, 0.0f}, Platform::InputContentType::IntegerNumber);
    element._count = &Field(root, "Count", {Columns[4].width, 56.0f}, {Columns[4].x, 0.0f}, Platform::InputContentType::IntegerNumber);
    element._health = &Field(root, "Health", {Columns[5].width, 56.0f}, {Columns[5].x, 0.0f}, Platform::InputContentType::IntegerNumber);
    element._waveNumber = &Field(root, "Wave", {Columns[6].width, 56.0f}, {Columns[6].x, 0.0f}, Platform::InputContentType::IntegerNumber);
    auto& box = Place(root, "Finish", {44.0f, 44.0f}, {Columns[7].x, 0.0f});
    Fill(box, FieldBody);
    auto& toggle = box.GetGameObject().AddComponent<Platform::Toggle>();
    auto& check = Place(box.GetGameObject(), "Check", {28.0f, 28.0f}, {0.0f, 0.0f});
    toggle.SetCheckGraphic(&Fill(check, Theme::PrimaryButton));
    toggle.SetIsOnWithoutNotify(false);
    element._isFinishWave = &toggle;
    element._removeButton = &SmallButton(sprites, root, "X", {40.0f, 50.0f}, {626.0f, 0.0f}, ButtonStyle::Primary);
}

} // namespace

void LevelEditorInstaller::InstallBindings(Platform::Container& container) {
    // Nothing in the editor is ever cancelled from outside.
    container.Bind<Platform::CancellationToken>().FromValue(Platform::CancellationToken::None());
    Veltrane::Core::CoreExtension::BindCustomClass(container, std::make_shared<Core::Panels::SelectablePanel::SelectablePanelContainer>());
    container.Bind<Configs::LevelEditorButtonsConfig>().FromInstance(_levelEditorButtonsConfig);
    container.Bind<Configs::LevelEditorColorConfig>().FromInstance(_levelEditorColorConfig);
    container.Bind<LevelEditorDifficultConfig>().FromInstance(_levelEditorDifficultConfig);
    container.Bind<LevelEditorPaths>().FromInstance(_paths);
    container.BindInterfacesAndSelfTo<LevelsPanel>().FromInstance(_levelsPanel);
    container.BindInterfacesAndSelfTo<TileSettingsPanel>().FromInstance(_tileSettingsPanel);
}

void LevelEditorInstaller::RegisterTemplates(Platform::PrefabRegistry& prefabs) {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    prefabs.Register(LevelsPanel::RowTemplate, [sprites](Platform::GameObject& root) { BuildLevelButton(sprites, root); });
    prefabs.Register("LevelEditor/TileDropElement", [sprites](Platform::GameObject& root) { BuildTileDropElement(sprites, root); });
}

void LevelEditorInstaller::BuildScene(Platform::Scene scene, const std::filesystem::path& packsRoot) {
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;
    auto& camera = scene.CreateGameObject("EditorCamera").AddComponent<Platform::Camera>();
    camera.SetBackgroundColor({Theme::ScreenCover.r, Theme::ScreenCover.g, Theme::ScreenCover.b, 1.0f});

    Platform::GameObject& canvasObject = scene.CreateGameObject("EditorCanvas");
    Platform::Canvas& canvas = UiKit::MakeCanvas(canvasObject, 0);
    canvas.SetReferenceResolution({CanvasWidth, CanvasHeight});
    UiKit::MakeCover(canvasObject, Theme::ScreenCover, "Background");

    // Toolbar.
    auto& toolbar = Place(canvasObject, "Toolbar", {1900.0f, 90.0f}, {0.0f, 485.0f});
    Fill(toolbar, Panel);
    Platform::GameObject& bar = toolbar.GetGameObject();
    auto& levels = canvasObject.AddComponent<LevelsPanel>();
    Label(bar, "Pack", {80.0f, 60.0f}, {-900.0f, 0.0f});
    levels._levelsCategoryDropdown = &Choice(bar, "Pack", {150.0f, 60.0f}, {-780.0f, 0.0f});
    Label(bar, "Folder", {90.0f, 60.0f}, {-650.0f, 0.0f});
    levels._folderInputField = &Field(bar, "Folder", {220.0f, 60.0f}, {-490.0f, 0.0f});
    levels._openLevelsButton = &SmallButton(sprites, bar, "Open", {130.0f, 64.0f}, {-300.0f, 0.0f});
    levels._saveLevelsButton = &SmallButton(sprites, bar, "Save", {130.0f, 64.0f}, {-160.0f, 0.0f}, ButtonStyle::Primary);
    levels._addLevelButton = &SmallButton(sprites, bar, "Add", {130.0f, 64.0f}, {10.0f, 0.0f});
    Label(bar, "Position", {130.0f, 60.0f}, {160.0f, 0.0f});
    levels._changeLevelPositionInputField =
        &Field(bar, "Position", {90.0f, 60.0f}, {275.0f, 0.0f}, Platform::InputContentType::IntegerNumber);
    levels._changeLevelPosition = &SmallButton(sprites, bar, "Move", {130.0f, 64.0f}, {395.0f, 0.0f});
    Label(bar, "Group size", {160.0f, 60.0f}, {560.0f, 0.0f});
    levels._groupSizeInputField = &Field(bar, "GroupSize", {90.0f, 60.0f}, {690.0f, 0.0f}, Platform::InputContentType::IntegerNumber);
    levels._fillGroupNumberButton = &SmallButton(sprites, bar, "Fill", {130.0f, 64.0f}, {810.0f, 0.0f});

    // Level list, left, with the band outside which rows are culled.
    Label(canvasObject, "Levels", {600.0f, 40.0f}, {-650.0f, 415.0f}, Light, Platform::TextAlign::MiddleLeft);
    auto& list = ScrollList(canvasObject, "Levels", {600.0f, 820.0f}, {-650.0f, -20.0f});
    levels._levelsRoot = &list;
    Platform::GameObject& viewport = *list.GetGameObject().Parent();
    auto& top = UiKit::MakeRect(viewport, "TopAnchor", {10.0f, 1.0f});
    top.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    top.SetAnchoredPosition({0.0f, LevelsPanel::RowHeight * 0.5f});
    auto& bottom = UiKit::MakeRect(viewport, "BottomAnchor", {10.0f, 1.0f});
    bottom.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    bottom.SetAnchoredPosition({0.0f, -LevelsPanel::RowHeight * 0.5f});
    levels._topAnchor = &top;
    levels._bottomAnchor = &bottom;

    // Unit entries, right.
    auto& entriesHead = Place(canvasObject, "EntriesHead", {1300.0f, 50.0f}, {305.0f, 415.0f});
    auto& tiles = canvasObject.AddComponent<TileSettingsPanel>();
    for (const Column& column : Columns) {
        Label(entriesHead.GetGameObject(), column.name, {column.width + 20.0f, 50.0f}, {column.x, 0.0f});
    }
    tiles._addButton =
        &SmallButton(sprites, entriesHead.GetGameObject(), "Add unit", {170.0f, 50.0f}, {-560.0f, 0.0f}, ButtonStyle::Primary);
    tiles._elementsContainer = &ScrollList(canvasObject, "Entries", {1300.0f, 820.0f}, {305.0f, -20.0f});

    // Status line.
    auto& statusBar = Place(canvasObject, "StatusBar", {1900.0f, 56.0f}, {0.0f, -500.0f});
    Fill(statusBar, Panel);
    levels._statusText = &Label(statusBar.GetGameObject(), "", {1860.0f, 50.0f}, {0.0f, 0.0f}, Light, Platform::TextAlign::MiddleLeft);
    levels._statusText->GetGameObject().SetName("Status");

    // Spinner over everything while a save runs; its cover takes the input.
    auto& spinner = UiKit::MakeStretched(canvasObject, "Spinner");
    Fill(spinner, Theme::Dim);
    UiKit::MakeLoader(sprites, spinner.GetGameObject(), 0.0f);
    levels._spinner = &spinner.GetGameObject();

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    auto& installer = contextObject.AddComponent<LevelEditorInstaller>();
    const std::filesystem::path configs = Configs::EditorConfigsFolder(Platform::Runtime::TryCurrent());
    installer._levelEditorButtonsConfig = Veltrane::App::GameConfigs::LoadFile<Configs::LevelEditorButtonsConfig>(
        configs / Veltrane::App::GameConfigs::FileName(Configs::LevelEditorButtonsConfig::AssetName));
    installer._levelEditorColorConfig = Veltrane::App::GameConfigs::LoadFile<Configs::LevelEditorColorConfig>(
        configs / Veltrane::App::GameConfigs::FileName(Configs::LevelEditorColorConfig::AssetName));
    installer._levelEditorDifficultConfig = Veltrane::App::GameConfigs::LoadFile<LevelEditorDifficultConfig>(
        configs / Veltrane::App::GameConfigs::FileName(LevelEditorDifficultConfig::AssetName));
    installer._paths = std::make_shared<LevelEditorPaths>(LevelEditorPaths{packsRoot});
    installer._levelsPanel = &levels;
    installer._tileSettingsPanel = &tiles;
    context.AddInstaller(installer);
    context.Run();
}

} // namespace LevelEditor::Scripts

/*
 * Holds the level list of the editor as two cooperating classes: a panel that owns the order and
 * the selection, and rows that each carry one level and its group text. They are linked both ways:
 * a row reads the panel's two anchors to decide whether it is in view, and the panel listens to
 * the row's five subjects. Rows report clicks and leave changes of the list to the panel. Both get
 * their dependencies through Construct, and a row then needs InitializeLevelButton before its
 * visibility check does anything.
 */
#pragma once

#include "gamedata/levels/LevelData.h"
#include "gamedata/vocabularies/LevelsPacksType.h"
#include "leveleditor/LevelsPackFiles.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelEditor::Scripts {

// Where the editor opens and saves packs: root/<folder name>.
struct LevelEditorPaths {
    MG_TYPE_NAME(LevelEditorPaths, "LevelEditor.Scripts");
    std::filesystem::path Root;
};

} // namespace LevelEditor::Scripts

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfo {

// A row of the level list: its caption, background and five buttons.
class BaseLevelButton : public Platform::Component {
public:
    MG_TYPE_NAME(BaseLevelButton, "LevelEditor.Scripts.LevelsSelectorSection.LevelInfo");

    // Channels are 0 to 255 values scaled to 0 to 1, so 145 becomes about 0.569.
    static constexpr Platform::Color SelectedColor{40.0f / 255.0f, 145.0f / 255.0f, 160.0f / 255.0f, 1.0f};
    static constexpr Platform::Color NotSelectedColor{70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};

    std::string InfoText() const;
    void SetInfoText(std::string text);

    // Called from OnDestroy; a derived row ends its streams here.
    virtual void Dispose() {}
    // An override should call this one too, as the selected colour is set here.
    virtual void OnClickLevel();
    virtual void ResetButton();
    virtual void OnClickDown() = 0;
    virtual void OnClickUp() = 0;
    virtual void OnClickDelete() = 0;
    virtual void OnClickCopyLevel() = 0;

    // These references may be unset: the base's methods test each before using it, and a missing
    // button is simply not wired.
    Platform::Ref<Platform::Text> _levelInfo;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Platform::Button> _levelButton;
    Platform::Ref<Platform::Button> _upButton;
    Platform::Ref<Platform::Button> _downButton;
    Platform::Ref<Platform::Button> _deleteButton;
    Platform::Ref<Platform::Button> _copyButton;

protected:
    void Start() override;
    void OnDestroy() override { Dispose(); }
};

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfo

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes {

// Declared ahead because the classes refer to each other: a row keeps a Ref to its panel, and the
// panel's methods take rows.
class LevelsPanel;

// One level in the list. It sends itself as the subject's value on a click, so a single panel
// handler serves all rows. The level data and group text held here are what a save collects.
class LevelButton final : public LevelInfo::BaseLevelButton, public Platform::IInjectable {
    MG_CLASS(LevelButton, "LevelEditor.Scripts.LevelsSelectorSection.LevelInfoes");

    // Until this has set the panel, CheckPosition returns early, for it has no anchors to compare
    // with.
    void Construct(Platform::Ref<LevelsPanel> levelsPanel) { _levelsPanel = std::move(levelsPanel); }

    // The position counts from 1, unlike the indexes into the panel's vector.
    void InitializeLevelButton(Veltrane::App::LevelData levelData, int position);
    void UpdateLevelButtonPosition(int position);

    void OnClickLevel() override;
    void OnClickUp() override { _levelButtonUp.OnNext(this); }
    void OnClickDown() override { _levelButtonDown.OnNext(this); }
    void OnClickDelete() override { _levelButtonDelete.OnNext(this); }
    void OnClickCopyLevel() override { _levelButtonCopy.OnNext(this); }
    void Dispose() override;

    // The level's unit entries become this list.
    void SaveCellDrop(std::vector<std::shared_ptr<Veltrane::App::Scenes::Game::UnitSettings>> tileConfigs);
    // Overwrites whatever was typed in the group field.
    void SetLevelGroupNumber(int number);
    bool TryGetLevelGroup(int32_t& value) const;
    bool TryGetLevelHash(std::string& hash, int32_t levelIndex) const;

    // The row's content is hidden while it is outside the list's visible band.
    void CheckPosition();

    // Gives direct access to the row's own data: a change made through it is in the next save and
    // the next hash with no further call.
    Veltrane::App::LevelData& Level() noexcept { return _levelData; }
    const Veltrane::App::LevelData& Level() const noexcept { return _levelData; }
    std::string GroupText() const;
    void SetGroupText(std::string text);

    Platform::Subject<LevelButton*>& LevelButtonClick() noexcept { return _levelButtonClick; }
    Platform::Subject<LevelButton*>& LevelButtonUp() noexcept { return _levelButtonUp; }
    Platform::Subject<LevelButton*>& LevelButtonDown() noexcept { return _levelButtonDown; }
    Platform::Subject<LevelButton*>& LevelButtonDelete() noexcept { return _levelButtonDelete; }
    Platform::Subject<LevelButton*>& LevelButtonCopy() noexcept { return _levelButtonCopy; }

    // The part of the row that is switched off when out of view.
    Platform::Ref<Platform::RectTransform> _root;
    // Holds the group as text; there is no separate number to keep in step.
    Platform::Ref<Platform::InputField> _levelsGroup;

private:
    // Repeated at each LateUpdate, so scrolling or reordering needs no notice to the row.
    void LateUpdate() override { CheckPosition(); }

    Platform::Ref<LevelsPanel> _levelsPanel;
    Platform::Ref<Platform::LayoutElement> _layoutElement;
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Veltrane::App::LevelData _levelData;
    // Turns true at the end of InitializeLevelButton and never goes back.
    bool _initialized = false;
    Platform::Subject<LevelButton*> _levelButtonClick;
    Platform::Subject<LevelButton*> _levelButtonUp;
    Platform::Subject<LevelButton*> _levelButtonDown;
    Platform::Subject<LevelButton*> _levelButtonDelete;
    Platform::Subject<LevelButton*> _levelButtonCopy;
};

// The level list: its rows, the one selected, and the toolbar that opens, saves, adds, moves and
// numbers them.
class LevelsPanel final : public Platform::Component, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(LevelsPanel, "LevelEditor.Scripts.LevelsSelectorSection.LevelInfoes");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable>;

    // RecalculateContainer uses these two for the rows' offsets and for the list's length, so a
    // changed value stays consistent in both.
    static constexpr float RowHeight = 80.0f;
    static constexpr float RowSpacing = 8.0f;
    static constexpr const char* RowTemplate = "LevelEditor/LevelButton";

    // Only the container's address is kept, so the container has to outlive the panel's use of it;
    // the paths are shared.
    void Construct(Platform::Container& diContainer, std::shared_ptr<LevelEditorPaths> paths) {
        _diContainer = &diContainer;
        _paths = std::move(paths);
    }
    void Initialize() override;

    void OpenLevels();
    void SaveLevels();
    void AddLevel();
    // Replaces the whole list and selects its first row. An empty vector gives one default level
    // instead.
    void GenerateLevelButtons(const std::vector<Veltrane::App::LevelData>& levels);
    void ChangeLevelPosition();
    void FillGroupsNumber();
    // The option is an index into the drop-down's options, not an enum value.
    void SelectPack(int option);

    void OnLevelSelect(LevelButton* row);
    void OnLevelUp(LevelButton* row);
    void OnLevelDown(LevelButton* row);
    void OnLevelDelete(LevelButton* row);
    void OnLevelCopy(LevelButton* row);

    // The order is that of the saved pack. The reference follows later changes, so a loop over it
    // must not add, delete or move rows.
    const std::vector<LevelButton*>& LevelButtons() const noexcept { return _levelButtons; }
    // Null before the first row is selected, and for a moment while GenerateLevelButtons rebuilds
    // the list.
    LevelButton* CurrentLevelButton() const noexcept { return _currentLevelButton; }
    Platform::Subject<LevelButton*>& LevelSelect() noexcept { return _onLevelSelect; }
    Platform::RectTransform* TopAnchor() const noexcept { return _topAnchor.Get(); }
    Platform::RectTransform* BottomAnchor() const noexcept { return _bottomAnchor.Get(); }
    // The last warning or error, as the status line shows it.
    const std::string& Status() const noexcept { return _status; }
    // The folder name Open and Save use: the field's text, else the pack's text.
    std::string FolderName() const;

    // Names the pack in a save and serves as the folder name when the folder field is empty.
    Veltrane::App::LevelsPacksType LevelPackType = Veltrane::App::LevelsPacksType::Main;

    Platform::Ref<Platform::Button> _openLevelsButton;
    Platform::Ref<Platform::Button> _saveLevelsButton;
    Platform::Ref<Platform::GameObject> _spinner;
    Platform::Ref<Platform::Button> _addLevelButton;
    Platform::Ref<Platform::Button> _changeLevelPosition;
    Platform::Ref<Platform::InputField> _changeLevelPositionInputField;
    Platform::Ref<Platform::Dropdown> _levelsCategoryDropdown;
    Platform::Ref<Platform::InputField> _folderInputField;
    Platform::Ref<Platform::RectTransform> _levelsRoot;
    Platform::Ref<Platform::RectTransform> _topAnchor;
    Platform::Ref<Platform::RectTransform> _bottomAnchor;
    Platform::Ref<Platform::Button> _fillGroupNumberButton;
    Platform::Ref<Platform::InputField> _groupSizeInputField;
    Platform::Ref<Platform::Text> _statusText;

private:
    // Adds the row at the end, subscribed but neither selected nor laid out.
    LevelButton& InstantiateLevelButton(Veltrane::App::LevelData levelData);
    void Swap(size_t i, size_t j);
    void Renumber();
    // The rows placed one under another and the list's length recomputed.
    void RecalculateContainer();
    void SetStatus(std::string status);
    void DestroyRow(LevelButton* row);

    Platform::Container* _diContainer = nullptr;
    std::shared_ptr<LevelEditorPaths> _paths;
    // Plain pointers that own nothing: the rows are scene objects, so a row that is destroyed must
    // leave this vector in the same operation.
    std::vector<LevelButton*> _levelButtons;
    // Either null or one of _levelButtons; ChangeLevelPosition uses the result of its search on
    // the strength of that.
    LevelButton* _currentLevelButton = nullptr;
    Platform::Subject<LevelButton*> _onLevelSelect;
    std::string _status;
    // The opened index's version, kept by a save (a new pack's is "1.0.0").
    std::string _version{LevelsPackFiles::NewPackVersion};
};

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes

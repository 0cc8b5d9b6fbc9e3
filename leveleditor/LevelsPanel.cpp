/*
 * Runs the list of level rows: a click on a row leaves through that row's subject, and the panel,
 * which subscribed when it made the row, changes the vector of rows, the selection or the status
 * text. The vector's order rules: captions, object names, sibling order, positions and the order
 * of the saved rows are derived from it, so a reordering is followed by new numbers and a new
 * layout. Opening and saving hand the files to LevelsPackFiles and turn an exception into a logged
 * status text. Construct has to come before Initialize, whose last step already makes a row
 * through the container.
 */
#include "leveleditor/LevelsPanel.h"

#include "core/util/ClassExtension.h"
#include "leveleditor/UiHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfo {

// The caption is stored in the text widget alone, so without one this reads as empty and
// SetInfoText drops its argument.
std::string BaseLevelButton::InfoText() const { return _levelInfo ? _levelInfo->GetText() : std::string(); }

void BaseLevelButton::SetInfoText(std::string text) {
    if (_levelInfo) {
        _levelInfo->SetText(std::move(text));
    }
}

// The table names the base's methods, but a pointer to a virtual member still dispatches on the
// object, so the derived row's overrides run.
void BaseLevelButton::Start() {
    const std::pair<Platform::Button*, void (BaseLevelButton::*)()> wiring[] = {
        {_levelButton.Get(), &BaseLevelButton::OnClickLevel},    {_downButton.Get(), &BaseLevelButton::OnClickDown},
        {_upButton.Get(), &BaseLevelButton::OnClickUp},          {_deleteButton.Get(), &BaseLevelButton::OnClickDelete},
        {_copyButton.Get(), &BaseLevelButton::OnClickCopyLevel},
    };
    for (const auto& [button, action] : wiring) {
        if (button != nullptr) {
            // The init capture copies the member pointer: C++17 can't capture a structured binding
            // by name, and the handler must not refer to the local table after Start returns.
            button->OnClick().Subscribe(*button, [this, action = action](Platform::Unit) { (this->*action)(); });
        }
    }
}

void BaseLevelButton::OnClickLevel() {
    if (_background) {
        _background->SetColor(SelectedColor);
    }
}

// Changes the colour only; which row is selected is the panel's knowledge, in _currentLevelButton.
void BaseLevelButton::ResetButton() {
    if (_background) {
        _background->SetColor(NotSelectedColor);
    }
}

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfo

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes {

using Utils = Scripts::Core::Utils::UiHelper;

// ---- LevelButton ----------------------------------------------------------------------------

void LevelButton::InitializeLevelButton(Veltrane::App::LevelData levelData, int position) {
    _rectTransform = Platform::Ref<Platform::RectTransform>(GetGameObject().GetComponent<Platform::RectTransform>());
    _layoutElement = Platform::Ref<Platform::LayoutElement>(GetGameObject().GetComponent<Platform::LayoutElement>());
    UpdateLevelButtonPosition(position);
    _levelData = std::move(levelData);
    // Set last, so that CheckPosition leaves the row alone until its references and level data are
    // in place.
    _initialized = true;
}

// The position counts from 1: 3 gives the caption "Level_3" and the object name "Row3".
// TryGetLevelGroup reads the caption back, so its format matters beyond display.
void LevelButton::UpdateLevelButtonPosition(int position) {
    SetInfoText("Level_" + std::to_string(position));
    GetGameObject().SetName("Row" + std::to_string(position));
}

// Paints first, then publishes. The panel's OnLevelSelect, run by the publication, takes the
// colour off the row selected before.
void LevelButton::OnClickLevel() {
    BaseLevelButton::OnClickLevel();
    _levelButtonClick.OnNext(this);
}

void LevelButton::Dispose() { _levelButtonClick.OnCompleted(); }

void LevelButton::SaveCellDrop(std::vector<std::shared_ptr<Veltrane::App::Scenes::Game::UnitSettings>> tileConfigs) {
    // The size is read before the move below gives the vector's contents away.
    Platform::Log::Debug(std::to_string(tileConfigs.size()));
    _levelData.UnitSettings = std::move(tileConfigs);
}

void LevelButton::SetLevelGroupNumber(int number) { SetGroupText(std::to_string(number)); }

// The input field is the only store of the group, so a save picks up whatever was typed there,
// number or not.
std::string LevelButton::GroupText() const { return _levelsGroup ? _levelsGroup->GetText() : std::string(); }

void LevelButton::SetGroupText(std::string text) {
    if (_levelsGroup) {
        _levelsGroup->SetText(std::move(text));
    }
}

bool LevelButton::TryGetLevelGroup(int32_t& value) const { return LevelsPackFiles::TryGetLevelGroup(GroupText(), InfoText(), value); }

// The level is turned to JSON anew on each call, so edits made to _levelData since the last one
// count.
bool LevelButton::TryGetLevelHash(std::string& hash, int32_t levelIndex) const {
    return LevelsPackFiles::TryGetLevelHash(hash, Platform::Json::ToText(_levelData), levelIndex);
}

void LevelButton::CheckPosition() {
    if (!_initialized || !_levelsPanel || !_rectTransform || !_root) {
        return;
    }
    const Platform::RectTransform* top = _levelsPanel->TopAnchor();
    const Platform::RectTransform* bottom = _levelsPanel->BottomAnchor();
    if (top == nullptr || bottom == nullptr) {
        return;
    }
    // The row's own position is tested, not its edges, and both limits are exclusive: with anchors
    // at 500 and 100, a row at 499 shows and one at 500 doesn't.
    const float y = _rectTransform->GetTransform().Position().y;
    const bool shown = y < top->GetTransform().Position().y && y > bottom->GetTransform().Position().y;
    if (_layoutElement) {
        _layoutElement->SetPreferredHeight(_rectTransform->Size().y);
    }
    // Only _root's object is switched, while the row's own object stays as it is. The comparison
    // spares a SetActive call when nothing changed.
    if (_root->GetGameObject().ActiveSelf() != shown) {
        _root->GetGameObject().SetActive(shown);
    }
}

// ---- LevelsPanel ----------------------------------------------------------------------------

void LevelsPanel::Initialize() {
    // The handler keeps the panel and the member pointer by value; the button reference is used
    // only during the call. A button that isn't set is passed over.
    auto wire = [this](const Platform::Ref<Platform::Button>& button, void (LevelsPanel::*action)()) {
        if (button) {
            button->OnClick().Subscribe(*this, [this, action](Platform::Unit) { (this->*action)(); });
        }
    };
    wire(_openLevelsButton, &LevelsPanel::OpenLevels);
    wire(_saveLevelsButton, &LevelsPanel::SaveLevels);
    wire(_addLevelButton, &LevelsPanel::AddLevel);
    wire(_changeLevelPosition, &LevelsPanel::ChangeLevelPosition);
    wire(_fillGroupNumberButton, &LevelsPanel::FillGroupsNumber);
    if (_levelsCategoryDropdown) {
        // The options have to be filled before SelectPack(0), which finds the pack type by the
        // option's text.
        Utils::InitDropDownWithEnum<Veltrane::App::LevelsPacksType>(*_levelsCategoryDropdown);
        _levelsCategoryDropdown->OnValueChanged().Subscribe(*this, [this](int option) { SelectPack(option); });
        SelectPack(0);
    }
    if (_spinner) {
        _spinner->SetActive(false);
    }
    // Gives the list its first row and selects it, so the panel starts with a current level.
    AddLevel();
}

void LevelsPanel::SelectPack(int option) {
    if (_levelsCategoryDropdown) {
        // Set without notification, because the drop-down's own change handler calls this method.
        _levelsCategoryDropdown->SetValueWithoutNotify(option);
        const auto& options = _levelsCategoryDropdown->Options();
        if (option >= 0 && static_cast<size_t>(option) < options.size()) {
            // The type is looked up by the option's text, so the option numbers need not match the
            // enum's values. An option out of range, or a text that names no member, leaves
            // LevelPackType as it was.
            if (auto member =
                    Scripts::Core::Utils::MemberNamed<Veltrane::App::LevelsPacksType>(options[static_cast<size_t>(option)].text)) {
                LevelPackType = *member;
            }
        }
    }
}

std::string LevelsPanel::FolderName() const {
    if (_folderInputField && !_folderInputField->GetText().empty()) {
        return _folderInputField->GetText();
    }
    return std::string(*Platform::Enums::TextOf(LevelPackType));
}

void LevelsPanel::SetStatus(std::string status) {
    // Kept in _status even when there is no text widget, so Status() still reports it.
    _status = std::move(status);
    if (_statusText) {
        _statusText->SetText(_status);
    }
}

void LevelsPanel::OpenLevels() {
    const std::string folder = FolderName();
    try {
        // Open runs before the list is touched: if it throws, the rows and the selection on screen
        // stay as they were.
        OpenedPack opened = LevelsPackFiles::Open(_paths->Root, folder);
        std::vector<Veltrane::App::LevelData> levels;
        levels.reserve(opened.rows.size());
        for (auto& row : opened.rows) {
            // Only the level is moved out of the row; its group text is still needed below, once
            // the buttons exist.
            levels.push_back(std::move(row.level));
        }
        if (opened.hasGroupsInfo && _levelsCategoryDropdown) {
            // The drop-down follows the pack the index names.
            _levelsCategoryDropdown->SetValueWithoutNotify(Scripts::Core::Utils::OptionOf(opened.packType));
            LevelPackType = opened.packType;
        }
        GenerateLevelButtons(levels);
        // Both bounds are needed: for a pack with no rows GenerateLevelButtons still makes one
        // default row, which has no counterpart in opened.rows.
        for (size_t i = 0; i < _levelButtons.size() && i < opened.rows.size(); ++i) {
            _levelButtons[i]->SetGroupText(opened.rows[i].groupText);
        }
        // Remembered for the next SaveLevels, which writes the pack under this version.
        _version = opened.hasGroupsInfo ? opened.version : std::string(LevelsPackFiles::NewPackVersion);
        std::string status = "Opened " + std::to_string(opened.rows.size()) + " levels from " + folder;
        if (!opened.warnings.empty()) {
            // The status has room for one text, so the last warning takes the place of the count.
            status = opened.warnings.back();
            Platform::Log::Warning(status);
        }
        SetStatus(status);
    } catch (...) {
        const std::string why = "Open of " + folder + " failed: " + Platform::Describe(std::current_exception());
        Platform::Log::Error(why);
        SetStatus(why);
    }
}

void LevelsPanel::SaveLevels() {
    const std::string folder = FolderName();
    // The pack's text is passed apart from the folder, since the folder field may hold any other
    // name.
    const std::string pack(*Platform::Enums::TextOf(LevelPackType));
    // The spinner is up and the list takes no input while the pack is written, and goes on every path.
    struct Busy {
        LevelsPanel& panel;
        explicit Busy(LevelsPanel& p) : panel(p) {
            if (panel._spinner) {
                panel._spinner->SetActive(true);
            }
        }
        // Since busy is declared outside the try block, this runs after a failure has been caught
        // and its status set.
        ~Busy() {
            if (panel._spinner) {
                panel._spinner->SetActive(false);
            }
        }
    } busy(*this);
    try {
        std::vector<LevelRow> rows;
        rows.reserve(_levelButtons.size());
        for (const LevelButton* button : _levelButtons) {
            // Rows go out in list order, with the group text as it stands in the field at this
            // moment.
            rows.push_back(LevelRow{button->Level(), button->GroupText()});
        }
        LevelsPackFiles::Save(rows, _paths->Root, folder, pack, _version);
        SetStatus("Saved " + std::to_string(rows.size()) + " levels to " + folder);
        Platform::Log::Info(_status);
    } catch (...) {
        const std::string why = "Save to " + folder + " failed: " + Platform::Describe(std::current_exception());
        Platform::Log::Error(why);
        SetStatus(why);
    }
}

LevelButton& LevelsPanel::InstantiateLevelButton(Veltrane::App::LevelData levelData) {
    auto& row = _diContainer->InstantiateTemplate<LevelButton>(RowTemplate, &_levelsRoot->GetGameObject());
    // Added before the row is initialised, so that the vector's size is already the row's number:
    // the third row gets 3. The caller still has to select the row, if wanted, and lay out the
    // list.
    _levelButtons.push_back(&row);
    row.InitializeLevelButton(std::move(levelData), static_cast<int>(_levelButtons.size()));
    row.LevelButtonClick().Subscribe(*this, [this](LevelButton* r) { OnLevelSelect(r); });
    row.LevelButtonUp().Subscribe(*this, [this](LevelButton* r) { OnLevelUp(r); });
    row.LevelButtonDown().Subscribe(*this, [this](LevelButton* r) { OnLevelDown(r); });
    row.LevelButtonCopy().Subscribe(*this, [this](LevelButton* r) { OnLevelCopy(r); });
    row.LevelButtonDelete().Subscribe(*this, [this](LevelButton* r) { OnLevelDelete(r); });
    row.ResetButton();
    return row;
}

void LevelsPanel::AddLevel() {
    if (_currentLevelButton != nullptr) {
        _currentLevelButton->ResetButton();
    }
    LevelButton& row = InstantiateLevelButton(Scripts::Core::Utils::GridUtils::GetDefaultLevelData());
    // Acts as a click: the row is coloured and its subject leads to OnLevelSelect, which makes it
    // current. This works because InstantiateLevelButton has already subscribed the panel.
    row.OnClickLevel();
    RecalculateContainer();
}

// Touches neither the vector nor the selection; the caller has to drop its pointers to the row.
void LevelsPanel::DestroyRow(LevelButton* row) {
    Platform::GameObject& object = row->GetGameObject();
    object.SetActive(false);
    object.Destroy();
}

void LevelsPanel::GenerateLevelButtons(const std::vector<Veltrane::App::LevelData>& levels) {
    for (auto it = _levelButtons.rbegin(); it != _levelButtons.rend(); ++it) {
        DestroyRow(*it);
    }
    _levelButtons.clear();
    // Cleared before a new row is selected, or AddLevel and OnLevelSelect would call ResetButton
    // on a destroyed row.
    _currentLevelButton = nullptr;
    if (levels.empty()) {
        // The list always holds a row.
        AddLevel();
        return;
    }
    for (const auto& level : levels) {
        InstantiateLevelButton(level);
    }
    _levelButtons.front()->OnClickLevel();
    RecalculateContainer();
}

void LevelsPanel::OnLevelSelect(LevelButton* row) {
    // A second click on the current row ends here, so LevelSelect subscribers hear of changes
    // only.
    if (row == _currentLevelButton) {
        return;
    }
    if (_currentLevelButton != nullptr) {
        _currentLevelButton->ResetButton();
    }
    // Set before publishing, so a subscriber that asks for CurrentLevelButton gets the new row.
    _currentLevelButton = row;
    _onLevelSelect.OnNext(row);
    RecalculateContainer();
}

// The indexes count from 0 and must be valid, while the captions count from 1: Swap(0, 2) leaves
// those two rows as "Level_1" and "Level_3". Each row keeps its level and group text.
void LevelsPanel::Swap(size_t i, size_t j) {
    std::swap(_levelButtons[i], _levelButtons[j]);
    _levelButtons[i]->UpdateLevelButtonPosition(static_cast<int>(i + 1));
    _levelButtons[j]->UpdateLevelButtonPosition(static_cast<int>(j + 1));
    RecalculateContainer();
}

void LevelsPanel::OnLevelUp(LevelButton* row) {
    if (_levelButtons.size() < 2) {
        return;
    }
    const size_t i = static_cast<size_t>(std::find(_levelButtons.begin(), _levelButtons.end(), row) - _levelButtons.begin());
    if (i < _levelButtons.size()) {
        // Trades places with the row at the next higher index, and the last with the first. The
        // wrap is an exchange, not a rotation: for A B C, moving C gives C B A.
        Swap(i, i + 1 < _levelButtons.size() ? i + 1 : 0);
    }
}

void LevelsPanel::OnLevelDown(LevelButton* row) {
    if (_levelButtons.size() < 2) {
        return;
    }
    const size_t i = static_cast<size_t>(std::find(_levelButtons.begin(), _levelButtons.end(), row) - _levelButtons.begin());
    // A row that isn't in the list makes find return the end, so i equals the size and nothing
    // moves.
    if (i < _levelButtons.size()) {
        Swap(i, i > 0 ? i - 1 : _levelButtons.size() - 1);
    }
}

void LevelsPanel::OnLevelDelete(LevelButton* row) {
    // Refusing the selected row keeps _currentLevelButton from pointing at a destroyed one, and
    // refusing the last row keeps the list from becoming empty.
    if (_levelButtons.size() <= 1 || row == _currentLevelButton) {
        SetStatus(_levelButtons.size() <= 1 ? "The only level can't be deleted" : "The selected level can't be deleted");
        return;
    }
    _levelButtons.erase(std::remove(_levelButtons.begin(), _levelButtons.end(), row), _levelButtons.end());
    DestroyRow(row);
    Renumber();
    RecalculateContainer();
}

void LevelsPanel::OnLevelCopy(LevelButton* row) {
    // A level holds its unit entries by shared pointer, hence the deep clone: edits to the copy
    // must not reach the source. The new row goes to the end and isn't selected.
    LevelButton& copy = InstantiateLevelButton(Veltrane::Core::ClassExtension::DeepClone(row->Level()));
    // The group text isn't part of the level data, so the clone doesn't bring it along.
    copy.SetGroupText(row->GroupText());
    RecalculateContainer();
}

void LevelsPanel::ChangeLevelPosition() {
    if (!_changeLevelPositionInputField || _currentLevelButton == nullptr) {
        return;
    }
    auto parsed = Platform::ParseInt32(_changeLevelPositionInputField->GetText());
    if (!parsed) {
        return;
    }
    // A number below 1 counts as 1, but one past the end is refused: with 5 rows, -3 moves the row
    // to the top and 6 does nothing.
    const int32_t p = std::max(*parsed, 1);
    if (static_cast<size_t>(p) > _levelButtons.size()) {
        return;
    }
    auto from = std::find(_levelButtons.begin(), _levelButtons.end(), _currentLevelButton);
    LevelButton* moved = *from;
    _levelButtons.erase(from);
    // Once the row is erased, p - 1 is its final index whichever way it moves. Taking A to 3 in A
    // B C D leaves B C D, and inserting at index 2 gives B C A D.
    _levelButtons.insert(_levelButtons.begin() + (p - 1), moved);
    Renumber();
    RecalculateContainer();
}

void LevelsPanel::FillGroupsNumber() {
    int32_t size = 0;
    const bool grouped = _groupSizeInputField && Platform::ParseInt32(_groupSizeInputField->GetText()).has_value();
    if (grouped) {
        size = std::max(*Platform::ParseInt32(_groupSizeInputField->GetText()), 1);
    }
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        // With a group size of 3, indexes 0 to 2 get group 1, 3 to 5 get group 2, and index 7 gets
        // 7 / 3 + 1 = 3. Without a readable size each row gets 1, and the division by the zero
        // size isn't reached.
        _levelButtons[i]->SetLevelGroupNumber(grouped ? static_cast<int>(i / static_cast<size_t>(size)) + 1 : 1);
    }
}

// Needed after an insert or erase, which can shift many rows; Swap renumbers just its two.
void LevelsPanel::Renumber() {
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        _levelButtons[i]->UpdateLevelButtonPosition(static_cast<int>(i + 1));
    }
}

void LevelsPanel::RecalculateContainer() {
    if (!_levelsRoot) {
        return;
    }
    for (size_t i = 0; i < _levelButtons.size(); ++i) {
        auto* rect = _levelButtons[i]->GetGameObject().GetComponent<Platform::RectTransform>();
        // Each row takes 80 + 8 = 88 units and is placed at its middle: the first at -40, the
        // second at -128, the third at -216.
        rect->SetAnchoredPosition({0.0f, -(static_cast<float>(i) * (RowHeight + RowSpacing) + RowHeight * 0.5f)});
        // The list's order is the children's order too.
        _levelButtons[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
    }
    const glm::vec2 size = _levelsRoot->SizeDelta();
    // The width is kept. Three rows make a length of 264, as the last row's spacing is counted
    // too.
    _levelsRoot->SetSizeDelta({size.x, static_cast<float>(_levelButtons.size()) * (RowHeight + RowSpacing)});
}

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes

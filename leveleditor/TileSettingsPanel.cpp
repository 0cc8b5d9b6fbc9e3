/*
 * Shows the selected level's unit entries as a list of editable rows and writes each edit back to
 * that level. Selecting a level fills the panel; each row then holds a shared pointer to the
 * level's own record, changes it from its field handlers and asks the panel to store the list in
 * the level's row. Filling sets fields through those same handlers, so a flag holds back storing
 * until the list is complete. Drop-down options are positions in a list of enum names without
 * "None", not enum values.
 */
#include "leveleditor/TileSettingsPanel.h"

#include "leveleditor/UiHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Numbers.h"

namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Panels {

using Veltrane::App::Scenes::Game::UnitSettings;

// Makes a new record per call, so two added entries never share one. Health and WaveNumber keep
// the struct's own defaults.
UnitSettingsPtr TileSettingsPanel::DefaultEntry() {
    auto entry = std::make_shared<UnitSettings>();
    entry->UnitType = Veltrane::App::UnitType::Default;
    entry->SkinType = Veltrane::App::SkinType::SkinType1;
    entry->Damage = 1;
    entry->Count = 1;
    entry->Speed = 1.0f;
    entry->IsFinishWave = false;
    return entry;
}

void TileSettingsPanel::Initialize() {
    DropPanel::Initialize();
    // The button passed in is ignored, since FillPanel asks the levels panel for the current one.
    _disposable = _levelsPanel->LevelSelect().Subscribe([this](LevelsSelectorSection::LevelInfoes::LevelButton*) { FillPanel(); });
}

void TileSettingsPanel::Dispose() {
    DropPanel::Dispose();
    _disposable.Dispose();
}

void TileSettingsPanel::FillPanel() {
    auto* row = _levelsPanel->CurrentLevelButton();
    // With no level selected the rows are cleared and nothing is stored.
    if (row == nullptr) {
        DropPanel::FillPanel();
        return;
    }
    // Each element edits the level's own record; filling passes every shown value through its
    // field's limits, and the list is stored once at the end.
    struct Filling {
        // A scope guard, so both flags are cleared and the container is resized even if making an
        // element throws. Without the filling flag, the first field set would store a list that
        // mixes this level's entries with those of the level shown before.
        TileSettingsPanel& panel;
        explicit Filling(TileSettingsPanel& p) : panel(p) { panel._filling = panel._deferResize = true; }
        ~Filling() {
            panel._filling = panel._deferResize = false;
            panel.ResizeContainer();
        }
    };
    {
        Filling filling(*this);
        // Copies the list but not the records: the pointers still lead to the level's own entries.
        const std::vector<UnitSettingsPtr> entries = row->Level().UnitSettings;
        _dropPanelElements.reserve(entries.size());
        // The elements the last level showed are filled again; only the difference is made or
        // destroyed (making an element is most of a fill's cost).
        size_t filled = 0;
        for (const auto& entry : entries) {
            // Empty pointers are skipped without leaving a gap: for A, null, B the elements 0 and
            // 1 show A and B, a third is trimmed, and the list stored below holds two entries.
            if (entry) {
                FillElement(filled++, entry);
            }
        }
        TrimElements(filled);
    }
    row->SaveCellDrop(GetPanelDropDatas());
}

// The new element joins the list only after it has set itself up, so stores made by its own
// handlers lack it; the one here includes it.
void TileSettingsPanel::AddCellDrop() {
    CreateDropObject(DefaultEntry());
    StoreEntries();
}

void TileSettingsPanel::OnRemove(Element* element) {
    // The base call takes the element out of the list first; storing before it would save the
    // removed entry again.
    DropPanel::OnRemove(element);
    StoreEntries();
}

// Stores the whole list each time, in display order. Without a selected level it does nothing.
void TileSettingsPanel::StoreEntries() {
    if (_filling) {
        return;
    }
    if (auto* row = _levelsPanel->CurrentLevelButton()) {
        row->SaveCellDrop(GetPanelDropDatas());
    }
}

} // namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Panels

namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Elements {

using Scripts::Core::Utils::UiHelper;
using Veltrane::App::SkinType;
using Veltrane::App::UnitType;
using Veltrane::App::Scenes::Game::UnitSettings;

namespace {

// The option texts, made once: every entry of a filled panel shows the same lists.
template <class E>
const std::vector<std::string>& NamesWithoutNone() {
    // Built on first use and kept for the run, one list per enum type. The order is that of the
    // enum's members, so for None, A, B option 0 is A.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& member : Platform::EnumInfo<E>::Members) {
            if (member.name != "None") {
                list.emplace_back(member.name);
            }
        }
        return list;
    }();
    return names;
}

// Gives -1 for "None" and for a value without a name; both drop-downs then show option 0 while the
// record keeps its value.
template <class E>
int OptionWithoutNone(E value) {
    const auto& names = NamesWithoutNone<E>();
    const auto name = Platform::Enums::NameOf(value);
    for (size_t i = 0; i < names.size(); ++i) {
        if (name && names[i] == *name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::string TileDropElement::SpeedText(float speed) { return Platform::ToString(speed); }

void TileDropElement::Initialize(UnitSettingsPtr dropData) {
    // Has to come first: it sets DropData and starts a new handler lifetime, which ends the
    // subscriptions of an earlier fill and carries those made below.
    DropPanelElement::Initialize(std::move(dropData));
    if (_skinTypeDropDownFiled) {
        _skinTypeDropDownFiled->OnValueChanged().Subscribe(*_handlers, [this](int option) { ChangeSkinTypeDropValue(option); });
    }
    BindSpeed();
    BindNumber(_damage.Get(), &UnitSettings::Damage, DamageMin, DamageMax);
    BindNumber(_count.Get(), &UnitSettings::Count, CountMin, CountMax);
    BindNumber(_health.Get(), &UnitSettings::Health, HealthMin, HealthMax);
    BindNumber(_waveNumber.Get(), &UnitSettings::WaveNumber, WaveMin, WaveMax);
    if (_isFinishWave) {
        _isFinishWave->OnValueChanged().Subscribe(*_handlers, [this](bool value) { ChangeIsFinishWaveValue(value); });
    }
    // Filled after the handlers are attached: a shown value passes the same limits as typed text.
    const UnitSettings& entry = *DropData;
    if (_speed) {
        _speed->SetText(SpeedText(entry.Speed));
    }
    if (_damage) {
        _damage->SetText(std::to_string(entry.Damage));
    }
    if (_count) {
        _count->SetText(std::to_string(entry.Count));
    }
    if (_health) {
        _health->SetText(std::to_string(entry.Health));
    }
    if (_isFinishWave) {
        _isFinishWave->SetIsOn(entry.IsFinishWave);
    }
    InitializeSkinDropDown();
    if (_waveNumber) {
        _waveNumber->SetText(std::to_string(entry.WaveNumber));
    }
}

// The old handlers are still attached here and DropData is still the previous entry. The fields
// are therefore reset silently: a notifying reset of the toggle would clear the finish flag of
// that other entry.
void TileDropElement::Refill(UnitSettingsPtr dropData) {
    for (Platform::InputField* field :
         {_speed.Get(), _damage.Get(), _count.Get(), _health.Get(), _waveNumber.Get(), _dropValueField.Get()}) {
        if (field != nullptr) {
            field->SetTextWithoutNotify("");
        }
    }
    if (_isFinishWave) {
        _isFinishWave->SetIsOnWithoutNotify(false);
    }
    Initialize(std::move(dropData));
}

void TileDropElement::InitializeTypeDropDown() {
    if (!_typeDropDownFiled) {
        return;
    }
    UiHelper::InitDropDown(*_typeDropDownFiled, NamesWithoutNone<UnitType>());
    // Set without notifying because the base class has already attached the type handler, and
    // showing a value must not change the record.
    _typeDropDownFiled->SetValueWithoutNotify(std::max(OptionWithoutNone(DropData->UnitType), 0));
}

void TileDropElement::InitializeSkinDropDown() {
    if (_skinTypeDropDownFiled) {
        UiHelper::InitDropDown(*_skinTypeDropDownFiled, NamesWithoutNone<SkinType>());
        _skinTypeDropDownFiled->SetValueWithoutNotify(std::max(OptionWithoutNone(DropData->SkinType), 0));
    }
    // Coloured from the record, not from the drop-down, so it is right even where the skin has no
    // option or there is no drop-down.
    if (_icon) {
        _icon->SetColor(_levelEditorColorConfig->GetGridCellObjectColor(DropData->SkinType));
    }
}

void TileDropElement::ChangeTypeDropValue(int option) {
    const auto& names = NamesWithoutNone<UnitType>();
    // An option outside the list leaves the type as it is. The others are turned back by name,
    // because leaving out "None" means a position need not equal the enum value.
    if (option >= 0 && static_cast<size_t>(option) < names.size()) {
        if (auto type = Scripts::Core::Utils::MemberNamed<UnitType>(names[static_cast<size_t>(option)])) {
            DropData->UnitType = *type;
        }
    }
    Store();
}

void TileDropElement::ChangeSkinTypeDropValue(int option) {
    const auto& names = NamesWithoutNone<SkinType>();
    if (option >= 0 && static_cast<size_t>(option) < names.size()) {
        if (auto skin = Scripts::Core::Utils::MemberNamed<SkinType>(names[static_cast<size_t>(option)])) {
            DropData->SkinType = *skin;
        }
    }
    // Repainted here as well, since the icon is otherwise coloured only when the element is
    // filled.
    if (_icon) {
        _icon->SetColor(_levelEditorColorConfig->GetGridCellObjectColor(DropData->SkinType));
    }
    Store();
}

void TileDropElement::ChangeIsFinishWaveValue(bool value) {
    DropData->IsFinishWave = value;
    Store();
}

void TileDropElement::ChangeDropValue(std::string value) {
    // The value field means nothing for a unit entry: read within its limits, stored nowhere.
    int32_t ignored = 0;
    UiHelper::TryParseValue(value, ValueMin, ValueMax, ignored);
    Store();
}

// Handlers may call this at any time: while the panel fills, StoreEntries returns at once, and an
// element without a panel only changes its record.
void TileDropElement::Store() {
    if (_tileSettingsPanel) {
        _tileSettingsPanel->StoreEntries();
    }
}

// The pointer to member lets one handler serve four fields, each with its own limits. The lambdas
// copy the limits and the pointer, as they run long after this call has returned.
void TileDropElement::BindNumber(Platform::InputField* field, int32_t UnitSettings::*member, int32_t min, int32_t max) {
    if (field == nullptr) {
        return;
    }
    field->OnValueChanged().Subscribe(*_handlers, [this, member, min, max](const std::string& text) {
        int32_t value = 0;
        // Typing "250" as damage stores 100, while unreadable text leaves the last good number in
        // place.
        if (UiHelper::TryParseValue(text, min, max, value)) {
            (*DropData).*member = value;
        }
        Store();
    });
    // Puts the stored number back once typing ends, so "250" turns into "100". Doing it on each
    // change would rewrite the text under the typist, and the silent setter avoids another store.
    field->OnEndEdit().Subscribe(
        *_handlers, [this, field, member](const std::string&) { field->SetTextWithoutNotify(std::to_string((*DropData).*member)); });
}

// Works as BindNumber does, but apart from it because Speed is a float with its own limits and
// text form.
void TileDropElement::BindSpeed() {
    if (!_speed) {
        return;
    }
    Platform::InputField* field = _speed.Get();
    field->OnValueChanged().Subscribe(*_handlers, [this](const std::string& text) {
        float value = 0;
        if (UiHelper::TryParseValue(text, SpeedMin, SpeedMax, value)) {
            DropData->Speed = value;
        }
        Store();
    });
    field->OnEndEdit().Subscribe(*_handlers,
                                 [this, field](const std::string&) { field->SetTextWithoutNotify(SpeedText(DropData->Speed)); });
}

} // namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Elements

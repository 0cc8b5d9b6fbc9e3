#pragma once

#include "gamedata/levels/UnitSettings.h"
#include "leveleditor/EditorConfigs.h"
#include "leveleditor/EditorPanels.h"
#include "leveleditor/LevelsPanel.h"
#include "platform/async/Disposable.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LevelEditor::Scripts::Core::Panels::DropPanel {

template <class TDropData>
class IDropPanelElement {
public:
    virtual ~IDropPanelElement() = default;
    virtual void Initialize(TDropData dropData) = 0;
    virtual void ChangeDropValue(std::string value) = 0;
};

} // namespace LevelEditor::Scripts::Core::Panels::DropPanel

namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Panels {

// One editable element of a DropPanel: a type drop-down, a value field and a remove button over
// the record it edits.
template <class TDropData>
class DropPanelElement : public Platform::Component, public Scripts::Core::Panels::DropPanel::IDropPanelElement<TDropData> {
public:
    virtual void ChangeTypeDropValue(int option) = 0;

    void Initialize(TDropData dropData) override {
        DropData = std::move(dropData);
        _handlers.emplace();
        if (_typeDropDownFiled) {
            _typeDropDownFiled->OnValueChanged().Subscribe(*_handlers, [this](int option) { ChangeTypeDropValue(option); });
        }
        if (_dropValueField) {
            _dropValueField->OnValueChanged().Subscribe(*_handlers, [this](const std::string& text) { this->ChangeDropValue(text); });
        }
        if (_removeButton) {
            _removeButton->OnClick().Subscribe(*_handlers, [this](Platform::Unit) { Remove(); });
        }
        InitializeTypeDropDown();
        InitializeDropValue();
    }

    // Shows another entry: the element is set up again as a new one would be.
    virtual void Refill(TDropData dropData) { Initialize(std::move(dropData)); }
    virtual void Dispose() { _handlers.reset(); }
    virtual void InitializeTypeDropDown() = 0;
    virtual void InitializeDropValue() = 0;
    virtual void Remove() {
        _remove.OnNext(this);
        Dispose();
    }

    Platform::Dropdown* TypeDropDownFiled() const noexcept { return _typeDropDownFiled.Get(); }
    Platform::InputField* DropValueField() const noexcept { return _dropValueField.Get(); }
    Platform::Subject<DropPanelElement*>& RemoveClick() noexcept { return _remove; }

    Platform::Ref<Platform::Dropdown> _typeDropDownFiled;
    Platform::Ref<Platform::InputField> _dropValueField;
    Platform::Ref<Platform::Button> _removeButton;
    TDropData DropData{};

protected:
    void OnDestroy() override { _handlers.reset(); }

    // The element's own handlers, ended by Dispose.
    std::optional<Platform::Lifetime> _handlers;

private:
    Platform::Subject<DropPanelElement*> _remove;
};

// A list of editable elements under `_elementsContainer` with an add button.
template <class TDropData>
class DropPanel : public Platform::Component,
                  public Scripts::Core::Panels::IEditorPanel,
                  public Platform::IInitializable,
                  public Platform::IDisposable {
public:
    using Element = DropPanelElement<TDropData>;

    void Construct(Platform::Container& diContainer, std::shared_ptr<Scripts::Configs::LevelEditorButtonsConfig> levelEditorButtonsConfig) {
        _diContainer = &diContainer;
        LevelEditorButtonsConfig = std::move(levelEditorButtonsConfig);
    }

    void Initialize() override {
        if (_addButton) {
            _add = _addButton->OnClick().Subscribe([this](Platform::Unit) { AddCellDrop(); });
        }
    }
    void Dispose() override { _add.Dispose(); }

    virtual void FillPanel() { ClearPanel(); }
    virtual void OnRemove(Element* element) {
        auto at = std::find(_dropPanelElements.begin(), _dropPanelElements.end(), element);
        if (at != _dropPanelElements.end()) {
            _dropPanelElements.erase(at);
        }
        element->GetGameObject().SetActive(false);
        element->GetGameObject().Destroy();
        Relayout();
    }
    virtual void AddCellDrop() = 0;

    std::vector<TDropData> GetPanelDropDatas() const {
        std::vector<TDropData> datas;
        datas.reserve(_dropPanelElements.size());
        for (const Element* element : _dropPanelElements) {
            datas.push_back(element->DropData);
        }
        return datas;
    }
    void ClearPanel() {
        for (Element* element : _dropPanelElements) {
            element->GetGameObject().SetActive(false);
            element->GetGameObject().Destroy();
        }
        _dropPanelElements.clear();
        Relayout();
    }

    Element& CreateDropObject(TDropData dropPanelElement) {
        auto& object = _diContainer->InstantiateTemplate(LevelEditorButtonsConfig->TileDropElement(), &_elementsContainer->GetGameObject());
        auto* element = object.template GetComponent<Element>();
        if (element == nullptr) {
            throw Platform::InvalidOperationException("The template " + LevelEditorButtonsConfig->TileDropElement() +
                                                      " has no editable element");
        }
        element->Initialize(std::move(dropPanelElement));
        element->RemoveClick().Subscribe(*element, [this](Element* removed) { OnRemove(removed); });
        _dropPanelElements.push_back(element);
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Place(*element, _dropPanelElements.size() - 1);
        // A panel being filled takes its length once, at the end (each change moves every element).
        if (!_deferResize) {
            ResizeContainer();
        }
        return *element;
    }

    // The element at `index` shows `dropData`: the one already there is filled again, else one
    // is made. Refilling a panel so reuses what it shows.
    Element& FillElement(size_t index, TDropData dropData) {
        if (index < _dropPanelElements.size()) {
            Element& element = *_dropPanelElements[index];
            element.Refill(std::move(dropData));
            return element;
        }
        return CreateDropObject(std::move(dropData));
    }
    // Destroys the elements from `count` on.
    void TrimElements(size_t count) {
        for (size_t i = count; i < _dropPanelElements.size(); ++i) {
            _dropPanelElements[i]->GetGameObject().SetActive(false);
            _dropPanelElements[i]->GetGameObject().Destroy();
        }
        if (count < _dropPanelElements.size()) {
            _dropPanelElements.resize(count);
        }
    }

    Platform::Button* AddButton() const noexcept { return _addButton.Get(); }
    const std::vector<Element*>& DropPanelElements() const noexcept { return _dropPanelElements; }

    static constexpr float ElementHeight = 72.0f;

    Platform::Ref<Platform::RectTransform> _elementsContainer;
    Platform::Ref<Platform::Button> _addButton;
    std::shared_ptr<Scripts::Configs::LevelEditorButtonsConfig> LevelEditorButtonsConfig;

protected:
    void Place(Element& element, size_t index) {
        element.GetGameObject().SetName("Entry" + std::to_string(index + 1));
        if (auto* rect = element.GetGameObject().template GetComponent<Platform::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, -(static_cast<float>(index) + 0.5f) * ElementHeight});
        }
    }
    void ResizeContainer() {
        if (_elementsContainer) {
            _elementsContainer->SetSizeDelta(
                {_elementsContainer->SizeDelta().x, static_cast<float>(_dropPanelElements.size()) * ElementHeight});
        }
    }
    void Relayout() {
        for (size_t i = 0; i < _dropPanelElements.size(); ++i) {
            Place(*_dropPanelElements[i], i);
        }
        ResizeContainer();
    }

    Platform::Container* _diContainer = nullptr;
    std::vector<Element*> _dropPanelElements;
    bool _deferResize = false;

private:
    Platform::Disposable _add;
};

using UnitSettingsPtr = std::shared_ptr<Veltrane::App::Scenes::Game::UnitSettings>;

// The unit entries of the selected level, one element each; every change is stored in its row.
class TileSettingsPanel final : public DropPanel<UnitSettingsPtr>, public Platform::IInjectable {
    MG_CLASS(TileSettingsPanel, "LevelEditor.Scripts.LevelSettingsSection.SelectablePanels.Panels");
    using InjectBase = DropPanel<UnitSettingsPtr>;
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable, Scripts::Core::Panels::IEditorPanel>;

    void Construct(Platform::Ref<LevelsSelectorSection::LevelInfoes::LevelsPanel> levelsPanel) { _levelsPanel = std::move(levelsPanel); }

    void Initialize() override;
    void Dispose() override;
    void FillPanel() override;
    void AddCellDrop() override;
    void OnRemove(Element* element) override;

    // An element's change: the entries stored into the selected row (not while the panel fills).
    void StoreEntries();
    bool IsFilling() const noexcept { return _filling; }

    // The entry the add button appends.
    static UnitSettingsPtr DefaultEntry();

private:
    Platform::Ref<LevelsSelectorSection::LevelInfoes::LevelsPanel> _levelsPanel;
    Platform::Disposable _disposable;
    bool _filling = false;
};

} // namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Panels

namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Elements {

using Panels::UnitSettingsPtr;

// One unit entry's row: kind, skin (and its colour), speed, damage, count, health, wave, finish.
class TileDropElement final : public Panels::DropPanelElement<UnitSettingsPtr>, public Platform::IInjectable {
    MG_CLASS(TileDropElement, "LevelEditor.Scripts.LevelSettingsSection.SelectablePanels.Elements");

    // Limits of the fields (the first wave of every shipped level is wave 0).
    static constexpr float SpeedMin = 1.0f, SpeedMax = 100.0f;
    static constexpr int32_t DamageMin = 1, DamageMax = 100;
    static constexpr int32_t CountMin = 1, CountMax = 100;
    static constexpr int32_t HealthMin = 1, HealthMax = 1000;
    static constexpr int32_t WaveMin = 0, WaveMax = 1000;
    static constexpr int32_t ValueMin = 1, ValueMax = 100;

    void Construct(Platform::Ref<LevelsSelectorSection::LevelInfoes::LevelsPanel> levelsPanel,
                   Platform::Ref<Panels::TileSettingsPanel> tileSettingsPanel,
                   std::shared_ptr<Scripts::Configs::LevelEditorColorConfig> levelEditorColorConfig) {
        _levelsPanel = std::move(levelsPanel);
        _tileSettingsPanel = std::move(tileSettingsPanel);
        _levelEditorColorConfig = std::move(levelEditorColorConfig);
    }

    void Initialize(UnitSettingsPtr dropData) override;
    // The fields start again as the template's do (empty, the flag off), so the entry's values
    // pass their fields' limits as in a new element.
    void Refill(UnitSettingsPtr dropData) override;
    void ChangeTypeDropValue(int option) override;
    void ChangeDropValue(std::string value) override;
    void InitializeTypeDropDown() override;
    void InitializeDropValue() override {}
    void InitializeSkinDropDown();

    // The texts a field shows for a value.
    static std::string SpeedText(float speed);

    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Dropdown> _skinTypeDropDownFiled;
    Platform::Ref<Platform::InputField> _speed;
    Platform::Ref<Platform::InputField> _damage;
    Platform::Ref<Platform::InputField> _count;
    Platform::Ref<Platform::InputField> _health;
    Platform::Ref<Platform::Toggle> _isFinishWave;
    Platform::Ref<Platform::InputField> _waveNumber;

private:
    void ChangeSkinTypeDropValue(int option);
    void ChangeIsFinishWaveValue(bool value);
    void Store();
    // A whole-number field: readable text is clamped and stored, other text stores nothing; when
    // the edit ends the field shows what is stored.
    void BindNumber(Platform::InputField* field, int32_t Veltrane::App::Scenes::Game::UnitSettings::*member, int32_t min, int32_t max);
    void BindSpeed();

    Platform::Ref<LevelsSelectorSection::LevelInfoes::LevelsPanel> _levelsPanel;
    Platform::Ref<Panels::TileSettingsPanel> _tileSettingsPanel;
    std::shared_ptr<Scripts::Configs::LevelEditorColorConfig> _levelEditorColorConfig;
};

} // namespace LevelEditor::Scripts::LevelSettingsSection::SelectablePanels::Elements

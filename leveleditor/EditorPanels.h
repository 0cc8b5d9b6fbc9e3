/*
 * Provides the editor's palettes of tool buttons and the containers that find them. A click
 * travels from SelectableButton's subject to its SelectablePanel, which updates the choice and
 * then raises its own subject, to which SelectablePanelContainer subscribes. The panel alone
 * decides which button is chosen; a button merely reports clicks and shows the state it is given.
 * Containers and panels refer to each other's objects by raw pointer, so the order of set-up and
 * release matters.
 */
#pragma once

#include "leveleditor/EditorConfigs.h"
#include "platform/async/Disposable.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Injector.h"
#include "platform/di/Lifecycle.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace LevelEditor::Scripts::Core::Panels {

// Carried by the editor's panels.
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
};

// The panels of one kind the scene's container holds, gathered once it has started.
template <class TPanel>
class PanelsContainer : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(PanelsContainer, "LevelEditor.Scripts.Core.Panels");

    // Only the address is kept, so the container must outlive this object.
    void Construct(Platform::Container& diContainer) { _diContainer = &diContainer; }

    void Initialize() override {
        for (TPanel* panel : _diContainer->ResolveAllPtr<TPanel>()) {
            // These pointers are borrowed; nothing here deletes the panels.
            Panels.push_back(panel);
        }
    }
    void Dispose() override {}

    // The first panel whose class is exactly `panelType`.
    TPanel* GetPanel(const std::type_info& panelType) const {
        for (TPanel* panel : Panels) {
            // The null test must come first, because typeid on a dereferenced null pointer to a
            // polymorphic class throws std::bad_typeid.
            if (panel != nullptr && typeid(*panel) == panelType) {
                return panel;
            }
        }
        // A missing panel is logged and reported as null, so callers have to handle that.
        Platform::Log::Error(std::string("Can't find panel with ") + panelType.name());
        return nullptr;
    }

    std::vector<TPanel*> Panels;

protected:
    Platform::Container* _diContainer = nullptr;
};

} // namespace LevelEditor::Scripts::Core::Panels

namespace LevelEditor::Scripts::Core::Panels::SelectablePanel {

// A palette of tool buttons of which at most one is chosen.
class ISelectablePanel : public IEditorPanel {
public:
    virtual bool IsSelected() const = 0;
    virtual bool CanApplyWithOtherPanels() const = 0;
    // Raised with the palette after each of its buttons' clicks.
    virtual Platform::Subject<ISelectablePanel*>& OnPanelButtonClick() = 0;
    // In SelectablePanel, false also forgets the chosen button, so a later true does not bring it
    // back.
    virtual void ChangePanelStatus(bool status) = 0;
};

class SelectablePanelContainer final : public PanelsContainer<ISelectablePanel> {
public:
    MG_TYPE_NAME(SelectablePanelContainer, "LevelEditor.Scripts.Core.Panels.SelectablePanel");
    using InjectBase = PanelsContainer<ISelectablePanel>;
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    // Takes nothing itself; the base's Construct supplies the container that Initialize resolves
    // from.
    void Construct() {}

    void Initialize() override {
        // The base fills Panels, so it has to run before the loop below subscribes to them.
        PanelsContainer::Initialize();
        for (ISelectablePanel* panel : Panels) {
            // The container only listens; a palette tool would act here.
            _clicks.push_back(panel->OnPanelButtonClick().Subscribe([](ISelectablePanel*) {}));
        }
    }
    void Dispose() override {
        _clicks.clear();
        PanelsContainer::Dispose();
    }

    // Builds a new list in the order of Panels; it is empty when no palette has a choice.
    std::vector<ISelectablePanel*> GetSelectedPanels() const {
        std::vector<ISelectablePanel*> selected;
        for (ISelectablePanel* panel : Panels) {
            if (panel->IsSelected()) {
                selected.push_back(panel);
            }
        }
        return selected;
    }

private:
    std::vector<Platform::Disposable> _clicks;
};

// One tool button of a palette.
template <class TEnum>
class SelectableButton : public Platform::Component, public Platform::IPointerClickHandler {
public:
    // The button does not change its own state here, since the palette may need to switch off
    // another button or let this one go.
    void OnPointerClick(Platform::PointerEventData&) override { _click.OnNext(this); }

    virtual void Initialize(TEnum type) {
        // Stored before SetGraphics so that an override can choose its look by type.
        Type = type;
        SetGraphics();
    }
    virtual void SetGraphics() {}

    void SelectState(bool state) {
        // Recorded even when no background is set, so the flag does not depend on the visuals.
        ActiveState = state;
        if (Platform::GameObject* background = _selectBackground.Get()) {
            background->SetActive(state);
        }
    }

    Platform::Subject<SelectableButton*>& ClickObservable() noexcept { return _click; }

    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::GameObject> _selectBackground;
    TEnum Type{};
    bool ActiveState = false;

private:
    Platform::Subject<SelectableButton*> _click;
};

} // namespace LevelEditor::Scripts::Core::Panels::SelectablePanel

namespace Harnfold::Fernlock::LevelEditor::Panels::Settings {

namespace SP = ::LevelEditor::Scripts::Core::Panels::SelectablePanel;

// A palette: its buttons under `_cellObjectsContainer`, one chosen at a time (a second click on
// the chosen one lets it go), the first chosen at start when `_selectButtonOnStart`.
template <class TSelectableEditorButton, class TEnum>
class SelectablePanel : public Platform::Component,
                        public SP::ISelectablePanel,
                        public Platform::IInitializable,
                        public Platform::IDisposable {
public:
    void Construct(std::shared_ptr<::LevelEditor::Scripts::Configs::LevelEditorButtonsConfig> levelEditorButtonsConfig,
                   Platform::Container& diContainer) {
        LevelEditorButtonsConfig = std::move(levelEditorButtonsConfig);
        _diContainer = &diContainer;
    }

    bool IsSelected() const override { return _isSelected; }
    bool CanApplyWithOtherPanels() const override { return _canApplyWithOtherPanels; }
    Platform::Subject<SP::ISelectablePanel*>& OnPanelButtonClick() override { return _onPanelButtonClick; }

    // Switching on highlights whatever SelectedButton already points to, so the caller sets that
    // first; with none set, the palette still counts as selected. Switching off removes the
    // highlight while the pointer is still there to reach the button.
    void ChangePanelStatus(bool status) override {
        if (status) {
            _isSelected = true;
            if (SelectedButton != nullptr) {
                SelectedButton->SelectState(true);
            }
            return;
        }
        if (SelectedButton != nullptr) {
            SelectedButton->SelectState(false);
        }
        SelectedButton = nullptr;
        _isSelected = false;
    }

    // The container's start: the palette's own set-up, then its first button chosen.
    void Initialize() override {
        // This is where a palette can add its buttons, so it comes before the check for a first
        // one.
        InitializePanel();
        if (_selectButtonOnStart && !PanelSelectableButtons.empty()) {
            // Takes the same path as a real click, so the start-up choice also reaches current
            // subscribers of the palette's subject.
            OnSelectableEditorButtonClick(PanelSelectableButtons.front());
        }
    }
    void Dispose() override {
        // The list is cleared below, so a second call ends here.
        if (PanelSelectableButtons.empty()) {
            return;
        }
        // The subscriptions go before the buttons, because each handler refers to its button and
        // the subject it listens to lives inside that button.
        _selectableButtonsDisposables.clear();
        for (TSelectableEditorButton* button : PanelSelectableButtons) {
            button->GetGameObject().Destroy();
        }
        PanelSelectableButtons.clear();
        SelectedButton = nullptr;
    }

    TSelectableEditorButton& AddButton(std::string_view templateKey) {
        auto& button = _diContainer->InstantiateTemplate<TSelectableEditorButton>(templateKey, _cellObjectsContainer.Get());
        // Gives the button unit local scale whatever the template or parent brought with it.
        button.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        SubscribeButton(button);
        return button;
    }
    // The result has no parent and is not yet part of the palette; it joins the choice only once
    // passed to SubscribeButton.
    TSelectableEditorButton& CreateSelectableEditorButton(std::string_view templateKey) {
        return _diContainer->InstantiateTemplate<TSelectableEditorButton>(templateKey, nullptr);
    }
    void SubscribeButton(TSelectableEditorButton& button) {
        // Order counts: the first button added is the one chosen at start.
        PanelSelectableButtons.push_back(&button);
        // The handler holds the addresses of both the palette and the button, so both must stay
        // alive and in place while the subscription lasts.
        _selectableButtonsDisposables.push_back(
            button.ClickObservable().Subscribe([this, &button](auto*) { OnSelectableEditorButtonClick(&button); }));
    }

    // With A chosen, a click on B turns A off, stores B and turns B on. A second click on B turns
    // it off, finds it already stored and clears the choice, leaving the palette unselected.
    void OnSelectableEditorButtonClick(TSelectableEditorButton* button) {
        if (SelectedButton != nullptr) {
            SelectedButton->SelectState(false);
        }
        if (SelectedButton == button) {
            ChangePanelStatus(false);
        } else {
            SelectedButton = button;
            ChangePanelStatus(true);
        }
        // Raised last, so listeners reading IsSelected or SelectedButton see the settled choice.
        // It is raised when a button is let go as well.
        _onPanelButtonClick.OnNext(this);
    }

    bool _selectButtonOnStart = true;
    Platform::Ref<Platform::GameObject> _cellObjectsContainer;
    bool _canApplyWithOtherPanels = false;
    // Borrowed from PanelSelectableButtons; null while nothing is chosen.
    TSelectableEditorButton* SelectedButton = nullptr;
    std::vector<TSelectableEditorButton*> PanelSelectableButtons;
    std::shared_ptr<::LevelEditor::Scripts::Configs::LevelEditorButtonsConfig> LevelEditorButtonsConfig;

protected:
    // Runs at the start of Initialize, after Construct has supplied the container, so an override
    // can already call AddButton.
    virtual void InitializePanel() {}

    Platform::Container* _diContainer = nullptr;

private:
    bool _isSelected = false;
    // Holds one subscription for each button passed to SubscribeButton, and is cleared together
    // with the button list.
    std::vector<Platform::Disposable> _selectableButtonsDisposables;
    Platform::Subject<SP::ISelectablePanel*> _onPanelButtonClick;
};

} // namespace Harnfold::Fernlock::LevelEditor::Panels::Settings

/*
 * Declares the components of the owned-ability rows: the controller over two row panels, the cells
 * a panel creates, the unlock button inside a cell, and the bubble a held cell opens. Control runs
 * downwards from the controller's Initialize, while presses and unlock clicks start at the cells.
 * Components refer to each other by raw pointers that they do not delete, and templates are named
 * by string keys. Construct has to run before the methods that instantiate templates.
 */
#pragma once

#include "abilities/SessionAbilitiesUpgradingController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/configs/IconsConfig.h"
#include "platform/di/Container.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Platform

namespace Veltrane::App::Abilities {

// The fourth cell's button that opens a row's extra slot for an ad.
class SessionAbilitiesAdditionalButton final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(SessionAbilitiesAdditionalButton, "Veltrane.App.Abilities");
    // Records which row the button belongs to; the click itself is handled by the panel.
    void Initialize(Abilities::AbilityActionType type) { AbilityActionType = type; }
    // The member has the same name as its type, hence the qualified Abilities:: spelling.
    Abilities::AbilityActionType AbilityActionType = Abilities::AbilityActionType::Active;

    // Authored.
    Platform::Button* _button = nullptr;
};

// One line of an info bubble.
class AbilitiesInfoBubbleItem final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(AbilitiesInfoBubbleItem, "Veltrane.App.Abilities");
    void Initialize(const std::string& text);

    // Authored.
    Platform::Text* _titleTMP = nullptr;
};

// What an owned ability does now: its title and its collector's parameter lines, over the cell
// that is held, kept on the screen sideways.
class AbilitiesInfoBubble final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(AbilitiesInfoBubble, "Veltrane.App.Abilities");

    void Construct(Platform::Container& container) { _container = &container; }
    // Call once per bubble, after Construct: it sets the title and colours, adds the lines and
    // then positions the bubble over the target.
    void Initialize(const AbilitiesIconConfig* iconConfig, const SessionSelectedAbilitiesData& data, Platform::RectTransform& target);
    void GenerateItems(ISessionCollector& collector);
    void SetPosition(Platform::RectTransform& target);
    const std::vector<AbilitiesInfoBubbleItem*>& Items() const noexcept { return _items; }

    // Authored.
    Platform::Text* _titleTMP = nullptr;
    // May be left null; Rect() then finds the component on the bubble's own object.
    Platform::RectTransform* _rectTransform = nullptr;
    Platform::Image* _background = nullptr;
    Platform::Image* _backgroundGlow = nullptr;
    // Parent of the generated lines; if null they go directly under the bubble.
    Platform::Transform* _itemsRoot = nullptr;
    // Template key of one line. An empty key leaves the bubble without lines.
    std::string _abilitiesInfoBubbleItem;

private:
    Platform::RectTransform& Rect();
    Platform::Container* _container = nullptr;
    // Lines in the order the collector gave its parameters.
    std::vector<AbilitiesInfoBubbleItem*> _items;
};

// One cell: an owned ability (icon in its colours, "max" at the last grade), an empty cell, or the
// unlock button. Holding an ability's cell shows its info bubble.
class SessionSelectedAbilitiesView final : public Platform::Component,
                                           public Platform::IInjectable,
                                           public Platform::IPointerDownHandler,
                                           public Platform::IPointerUpHandler {
    MG_CLASS(SessionSelectedAbilitiesView, "Veltrane.App.Abilities");
    static constexpr const char* HideLog = "Hide ability info ";

    void Construct(Platform::Container& container, Platform::AssetLoader* assets) {
        _container = &container;
        _assets = assets;
    }
    // The entry is copied, but root and iconConfig are kept as pointers and must live as long as
    // the cell can be pressed.
    void Initialize(Platform::Transform* root, AbilityActionType actionType, const AbilitiesIconConfig* iconConfig,
                    const SessionSelectedAbilitiesData& data);
    SessionAbilitiesAdditionalButton* AdditionalButton() const noexcept { return _additionalButton; }
    const SessionSelectedAbilitiesData& Data() const noexcept { return _sessionSelectedAbilitiesData; }
    // The bubble shown while the cell is held; none otherwise.
    AbilitiesInfoBubble* Bubble() const { return _abilitiesInfoBubbleInstance.Get(); }

    // Down and up work as a pair: the first opens the bubble and stores its reference, the second
    // destroys it and clears the reference.
    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;

    // Authored.
    std::string _abilitiesInfoBubble;
    // Left null in a template that has no unlock button; the panel then has nothing to subscribe
    // to.
    SessionAbilitiesAdditionalButton* _additionalButton = nullptr;
    Platform::Image* _background = nullptr;
    Platform::Image* _border = nullptr;
    Platform::Text* _debug = nullptr;
    Platform::GameObject* _maxLabel = nullptr;
    Platform::Image* _icon = nullptr;

private:
    Platform::Container* _container = nullptr;
    Platform::AssetLoader* _assets = nullptr;
    // Empty until a press has created and filled a bubble, and emptied again on release.
    Platform::Ref<AbilitiesInfoBubble> _abilitiesInfoBubbleInstance;
    // None marks an empty or unlock cell, for which both pointer handlers return at once.
    AbilityType _abilityType = AbilityType::None;
    Platform::Transform* _rootRectTransform = nullptr;
    const AbilitiesIconConfig* _iconConfig = nullptr;
    // A copy, because the panel passes padding entries that are locals of its loop and are gone by
    // the time the cell is pressed.
    SessionSelectedAbilitiesData _sessionSelectedAbilitiesData;
};

// One row of owned abilities, filled up to four cells.
class SessionSelectedAbilitiesPanel : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(SessionSelectedAbilitiesPanel, "Veltrane.App.Abilities");

    void Construct(Platform::Container& container, std::shared_ptr<App::LevelProgressData> levelProgressData,
                   std::shared_ptr<App::IconsConfig> iconsConfig,
                   std::optional<std::shared_ptr<Core::ShowRewardedAdServant>> showRewardedAdServant,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController);

    // Virtual so that each row kind can supply its own unlock flag and padding. The controller
    // calls it through the base pointer.
    virtual void CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                                  const std::vector<SessionSelectedAbilitiesData>& data);
    // Cells in display order, padding included.
    const std::vector<SessionSelectedAbilitiesView*>& Cells() const noexcept { return _cells; }

    // Authored.
    Platform::Transform* _root = nullptr;
    // Sent to analytics with a click on the unlock button, to tell which screen it came from.
    std::string _source = "session_upgrade_screen";

    // Holds the unlock flags of both rows. The panels read them when filling and write them after
    // an ad.
    std::shared_ptr<App::LevelProgressData> LevelProgressData;
    // Asked for an icon config only for entries that have an ability.
    std::shared_ptr<App::IconsConfig> IconsConfig;

protected:
    void CreateContainer(AbilityActionType actionType, const std::string& cellTemplate, const SessionSelectedAbilitiesData& data);
    // Cells up to four: plain empty ones, the last an unlock button while the row's extra slot is shut.
    void FillRow(AbilityActionType actionType, const std::string& cellTemplate, const std::vector<SessionSelectedAbilitiesData>& data,
                 bool unlocked);

private:
    // Runs as a coroutine across the whole ad; the button is used again after the wait, so it must
    // still exist then.
    Platform::Task<> OnAdButtonClick(SessionAbilitiesAdditionalButton* button);

    Platform::Container* _container = nullptr;
    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    std::vector<SessionSelectedAbilitiesView*> _cells;
    // True from the click until the ad flow ends. It belongs to one panel, so it does not hold
    // back the other row.
    bool _adBusy = false;
};

// Pads its row according to the active unlock flag.
class SessionSelectedActiveAbilitiesPanel final : public SessionSelectedAbilitiesPanel {
    MG_CLASS(SessionSelectedActiveAbilitiesPanel, "Veltrane.App.Abilities");
    void CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                          const std::vector<SessionSelectedAbilitiesData>& data) override;
};

// Pads its row according to the passive unlock flag.
class SessionSelectedPassiveAbilitiesPanel final : public SessionSelectedAbilitiesPanel {
    MG_CLASS(SessionSelectedPassiveAbilitiesPanel, "Veltrane.App.Abilities");
    void CreateContainers(AbilityActionType actionType, const std::string& cellTemplate,
                          const std::vector<SessionSelectedAbilitiesData>& data) override;
};

// The owned-ability rows of the choice and pause windows.
class SessionSelectedAbilitiesPanelController final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(SessionSelectedAbilitiesPanelController, "Veltrane.App.Abilities");

    void Construct(Platform::Container& container) { _diContainer = &container; }
    // Call once after Construct. Without a container it does nothing, and a null panel is skipped
    // without affecting the other.
    void Initialize(const std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>>& rows);

    // Authored.
    std::string _sessionSelectedAbilitiesView;
    SessionSelectedAbilitiesPanel* _activeSessionSelectedAbilitiesPanel = nullptr;
    SessionSelectedAbilitiesPanel* _passiveSessionSelectedAbilitiesPanel = nullptr;

private:
    // Used to inject the panels just before their cells are created.
    Platform::Container* _diContainer = nullptr;
};

} // namespace Veltrane::App::Abilities

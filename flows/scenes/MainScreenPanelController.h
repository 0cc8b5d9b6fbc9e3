/*
 * Holds the home screen's state between loading, showing and playing. Load must have finished
 * before PLAY can work, since only it sets the armed flag; Show loads by itself, so callers need
 * not call Load first. The panel is kept as a reference that is looked up at each use, and calls
 * made while there is none do nothing or return null. The played, armed and pending flags together
 * decide what a press does.
 */
#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/EnergyServant.h"
#include "economy/GetEnergyWindowController.h"
#include "flows/scenes/MainScreenPanel.h"
#include "flows/scenes/MenuManager.h"
#include "gamedata/GameData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "meta/equipment/InMenuEquipmentsController.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Task.h"
#include "platform/di/Id.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes {

// The home screen's controller: the home tab's screen, and PLAY (or Return): one energy spent,
// the battle; without energy the get-energy window. Once every main group is passed the screen
// reads "Soon" and PLAY does nothing.
class MainScreenPanelController final : public Platform::ITickable, public Menu::ITemporaryHidePanelController<MainScreenPanel> {
public:
    MG_TYPE_NAME(MainScreenPanelController, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Platform::ITickable>;

    // The optional services are stored as null pointers when absent, and their uses check for
    // that. The others are used unchecked, so they must not be null.
    void Construct(std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
                   std::shared_ptr<GetEnergyWindowController> getEnergyWindowController,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"MainScreenPanel", std::shared_ptr<Core::AddressablePanelData>> menuPanelData,
                   std::shared_ptr<MenuManager> menuManager, std::shared_ptr<GameData> gameData,
                   std::shared_ptr<EnergyServant> energyServant, std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   Platform::Input& input,
                   std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController = std::nullopt,
                   std::optional<std::shared_ptr<Core::LevelsGroupsProgressionServant>> levelsGroupsProgressionServant = std::nullopt,
                   std::optional<std::shared_ptr<PlayerData>> playerData = std::nullopt,
                   std::optional<std::shared_ptr<CharactersEquipmentsConfig>> charactersEquipmentsConfig = std::nullopt);

    void Tick() override;

    // Overlapping calls share one run of LoadOnce through _loading.
    Platform::Task<> Load() override;
    Platform::Task<> Show() override;
    bool FirstShow() const override { return _firstShow; }
    Menu::ITemporaryHidePanel* TemporaryHidePanel() const override { return _panel.Get(); }
    // Only switches the existing panel on: it loads nothing, sends no analytics and leaves
    // _firstShow alone.
    void TemporaryShow() override {
        if (MainScreenPanel* panel = _panel.Get()) {
            panel->TemporaryShow();
        }
    }
    void TemporaryHide() override {
        if (MainScreenPanel* panel = _panel.Get()) {
            panel->TemporaryHide();
        }
    }
    // The play press.
    void PlayGame();

    static constexpr std::string_view SoonText = "Soon";
    // Must stay non-empty: the panel offers PLAY as its primary action whenever this text is
    // empty.
    static constexpr std::string_view NothingLeftText = "no more levels: the home screen reads Soon";

private:
    // Call it through Load only. Two direct calls could both find no panel before the first one's
    // await ends, and load it twice.
    Platform::Task<> LoadOnce();

public:
    MainScreenPanel* Panel() const override { return _panel.Get(); }

private:
    std::shared_ptr<AnalyticsController> _analyticsController;
    std::shared_ptr<GetEnergyWindowController> _getEnergyWindowController;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _menuPanelData;
    std::shared_ptr<MenuManager> _menuManager;
    std::shared_ptr<Equipment::InMenuEquipmentsController> _inMenuEquipmentsController;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<EnergyServant> _energyServant;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<Core::LevelsGroupsProgressionServant> _levelsGroupsProgressionServant;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CharactersEquipmentsConfig> _charactersEquipmentsConfig;
    // Not owned: it points at the reference given to Construct, so that input must outlive the
    // ticks. It is null until then, and Tick does not check it.
    Platform::Input* _input = nullptr;
    Platform::Ref<MainScreenPanel> _panel;
    Platform::SingleFlight<void> _loading;
    // The PLAY click subscription, made only when armed and dropped once a battle starts.
    Platform::Disposable _playDisposable;
    bool _played = false;
    // PLAY plays only while there is a main level to play.
    bool _armed = false;
    // A press made during the menu's entry, waiting for its end.
    bool _pendingPlay = false;
    // False until the first Show has a panel, then true for good; it means the first show has
    // begun, not that it is due.
    bool _firstShow = false;
    // Carries the entry-ended subscription and the get-energy window's task. As the last member it
    // is destroyed first, while the members its callbacks use still exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes

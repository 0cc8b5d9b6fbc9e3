/*
 * Loads the home panel, refreshes it on each show and starts the battle on PLAY. LoadOnce creates
 * the panel and decides whether PLAY is armed; Show waits for that, then updates the character,
 * analytics and name. A click and the Return key both reach PlayGame, which holds the checks
 * itself: already played, not armed, menu still entering, no energy. Passing them all ends the
 * menu with the Game token.
 */
#include "flows/scenes/MainScreenPanelController.h"

#include "platform/base/Format.h"

#include <utility>

namespace Veltrane::App::Scenes {

void MainScreenPanelController::Construct(
    std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
    std::shared_ptr<GetEnergyWindowController> getEnergyWindowController,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"MainScreenPanel", std::shared_ptr<Core::AddressablePanelData>> menuPanelData, std::shared_ptr<MenuManager> menuManager,
    std::shared_ptr<GameData> gameData, std::shared_ptr<EnergyServant> energyServant,
    std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Input& input,
    std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController,
    std::optional<std::shared_ptr<Core::LevelsGroupsProgressionServant>> levelsGroupsProgressionServant,
    std::optional<std::shared_ptr<PlayerData>> playerData,
    std::optional<std::shared_ptr<CharactersEquipmentsConfig>> charactersEquipmentsConfig) {
    _inMenuEquipmentsController = inMenuEquipmentsController.value_or(nullptr);
    _analyticsController = analyticsController ? std::move(*analyticsController) : nullptr;
    _getEnergyWindowController = std::move(getEnergyWindowController);
    _addressablePanelController = std::move(addressablePanelController);
    _menuPanelData = std::move(menuPanelData).value;
    _menuManager = std::move(menuManager);
    _gameData = std::move(gameData);
    _energyServant = std::move(energyServant);
    _audioServant = audioServant ? std::move(*audioServant) : nullptr;
    _input = &input;
    // When this is null, LoadOnce takes it that there are levels to play and arms PLAY.
    _levelsGroupsProgressionServant = levelsGroupsProgressionServant.value_or(nullptr);
    _playerData = playerData.value_or(nullptr);
    _charactersEquipmentsConfig = charactersEquipmentsConfig.value_or(nullptr);
}

void MainScreenPanelController::Tick() {
    // Return needs no check here: until LoadOnce has armed PLAY, PlayGame returns at once.
    if (_input->GetKeyDown(Platform::KeyCode::Return)) {
        PlayGame();
    }
}

Platform::Task<> MainScreenPanelController::Load() {
    // The tab bar's loading and the first show ask at once: one panel.
    return _loading.Run([this] { return LoadOnce(); });
}

Platform::Task<> MainScreenPanelController::LoadOnce() {
    // A later Load finds the live panel and leaves its level text, armed state and click
    // subscription as they are.
    if (_panel.Get() != nullptr) {
        co_return;
    }
    auto* panel =
        co_await _addressablePanelController->LoadPanel<MainScreenPanel>(_menuPanelData->AssetReference, _menuPanelData->Root.Get());
    _panel = panel;
    // Beneath the other screens of the menu.
    panel->GetTransform().SetAsFirstSibling();
    // Read once a visit: a level update that adds main groups arms PLAY at the next menu.
    _armed = _levelsGroupsProgressionServant == nullptr || _levelsGroupsProgressionServant->IsMainLevelsGroupMode();
    if (Platform::Text* level = panel->LevelText()) {
        level->SetText(_armed ? Platform::Format("Level {0}", _gameData->CurrentLevelNumber()) : std::string(SoonText));
    }
    if (PlayerExperienceProgressBar* progress = panel->PlayerProgress()) {
        progress->Initialize();
    }
    // The non-empty reason also makes the panel's PrimaryAction null, and the button gets no click
    // handler. When armed, the handler is kept in _playDisposable so that PlayGame can drop it.
    if (!_armed) {
        panel->SetNothingLeft(NothingLeftText);
    } else if (Platform::Button* play = panel->PlayButton()) {
        _playDisposable = play->OnClick().Subscribe([this] { PlayGame(); });
    }
}

Platform::Task<> MainScreenPanelController::Show() {
    co_await Load();
    MainScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        co_return;
    }
    // The flag is set before ShowAsync is awaited, so the full show runs once. A Show arriving
    // during that wait, or later, only activates the object.
    if (_firstShow) {
        panel->GetGameObject().SetActive(true);
    } else {
        _firstShow = true;
        co_await panel->ShowAsync();
    }
    if (_inMenuEquipmentsController) {
        // Only the character is shown, dressed as the player left the equipment.
        _inMenuEquipmentsController->UpdateCharacterView(_inMenuEquipmentsController->GetAppliedCharacterEquipmentData());
        _inMenuEquipmentsController->SetActiveModelsView(EquipmentCategory::Characters);
    }
    // Sent on every Show that has a panel, so returning to the home tab counts as another menu
    // opening.
    if (_analyticsController) {
        _analyticsController->MenuOpenEvent();
        _analyticsController->SetMenuSource("menu");
    }
    if (Platform::Text* name = panel->NameText(); name != nullptr && _playerData && _charactersEquipmentsConfig) {
        // The first skin with the current character type gives the name. With no match the text
        // stays as it was.
        for (const CharacterSkinConfig& skin : _charactersEquipmentsConfig->CharactersEquipmentsConfigs) {
            if (skin.CharacterType == _playerData->CurrentCharacterType) {
                name->SetText(skin.Title);
                break;
            }
        }
    }
}

void MainScreenPanelController::PlayGame() {
    // Not twice, and not once the main levels are done.
    if (_played || !_armed) {
        return;
    }
    if (!_menuManager->IsEntered()) {
        // The menu's entry has not run out (a level to go on with may still be offered): the
        // press plays once it has, unless the player was asked about that level meanwhile.
        if (!_pendingPlay) {
            // One flag and one subscription cover repeated presses: three presses during the entry
            // still give one PlayGame call. The exchange clears the flag when the entry ends, and
            // any result other than StayMenu drops the press.
            _pendingPlay = true;
            _menuManager->EntryEnded().Subscribe(_life, [this](EntryPointResult result) {
                if (std::exchange(_pendingPlay, false) && result == EntryPointResult::StayMenu) {
                    PlayGame();
                }
            });
        }
        return;
    }
    // Energy is taken only after the checks above, so a press they refuse costs nothing. On
    // failure _played stays false, and the player can press again after the get-energy window.
    if (!_energyServant->TryRemoveLive(1)) {
        _life.StartTask(_getEnergyWindowController->Show("play_button"));
        return;
    }
    // Nothing resets this, so one controller starts at most one battle, and a second press or
    // Return can't spend another energy.
    _played = true;
    if (_analyticsController) {
        _analyticsController->PlayButtonClickEvent();
    }
    _playDisposable.Dispose();
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI, 0.0f, 10);
    }
    _menuManager->FinishGame(MenuToken::Type::Game);
}

} // namespace Veltrane::App::Scenes

#include "flows/scenes/MainScreenPanelController.h"

#include "platform/base/Format.h"

namespace Veltrane::App::Scenes {

void MainScreenPanelController::Construct(
    std::optional<std::shared_ptr<AnalyticsController>> analyticsController,
    std::shared_ptr<GetEnergyWindowController> getEnergyWindowController,
    std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
    Platform::Id<"MainScreenPanel", std::shared_ptr<Core::AddressablePanelData>> menuPanelData, std::shared_ptr<MenuManager> menuManager,
    std::shared_ptr<GameData> gameData, std::shared_ptr<EnergyServant> energyServant,
    std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::Input& input,
    std::optional<std::shared_ptr<Equipment::InMenuEquipmentsController>> inMenuEquipmentsController) {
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
}

void MainScreenPanelController::Initialize() { _life.StartTask(Show()); }

void MainScreenPanelController::Tick() {
    if (_input->GetKeyDown(Platform::KeyCode::Return)) {
        PlayGame();
    }
}

Platform::Task<> MainScreenPanelController::Load() {
    // The tab bar's loading and the first show ask at once: one panel.
    return _loading.Run([this] { return LoadOnce(); });
}

Platform::Task<> MainScreenPanelController::LoadOnce() {
    if (_panel.Get() != nullptr) {
        co_return;
    }
    auto* panel =
        co_await _addressablePanelController->LoadPanel<MainScreenPanel>(_menuPanelData->AssetReference, _menuPanelData->Root.Get());
    _panel = panel;
    // Beneath the other screens of the menu.
    panel->GetTransform().SetAsFirstSibling();
    if (Platform::Text* level = panel->LevelText()) {
        level->SetText(Platform::Format("Level {0}", _gameData->CurrentLevelNumber()));
    }
    if (PlayerExperienceProgressBar* progress = panel->PlayerProgress()) {
        progress->Initialize();
    }
    // Armed also past the main groups: the loop pack plays on.
    if (Platform::Button* play = panel->PlayButton()) {
        _playDisposable = play->OnClick().Subscribe([this] { PlayGame(); });
    }
}

Platform::Task<> MainScreenPanelController::Show() {
    co_await Load();
    MainScreenPanel* panel = _panel.Get();
    if (panel == nullptr) {
        co_return;
    }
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
    if (_analyticsController) {
        _analyticsController->MenuOpenEvent();
        _analyticsController->SetMenuSource("menu");
    }
}

void MainScreenPanelController::PlayGame() {
    if (_played) {
        return;
    }
    if (!_energyServant->TryRemoveLive(1)) {
        _life.StartTask(_getEnergyWindowController->Show("play_button"));
        return;
    }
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

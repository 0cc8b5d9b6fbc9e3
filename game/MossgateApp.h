#pragma once

#include "battle/SceneToken.h"
#include "core/app/GameApplication.h"
#include "core/audio/AudioServant.h"
#include "gamedata/GameData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/LogService.h"
#include "platform/di/Injector.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/purchase/PurchaseServant.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltrane::App {

// The game's application: after start-up it plays the battle for a player who has won no main
// level and the menu otherwise, and then alternates the two modules for the rest of the run. The
// theme of the module on screen loops behind it; themes change only behind the transition panel.
class MossgateApp final : public Core::GameApplication {
    MG_CLASS(MossgateApp, "Veltrane.App");
    using InjectBase = Core::GameApplication;

    // Authored scene names.
    std::string _gameScene = "Game";
    std::string _menuScene = "Menu";
    std::string _metaConstructionScene = "MetaConstruction";
    // Opened first after start-up instead of the usual choice (--open-scene); empty: none.
    std::string _firstModule;

    void Construct(std::shared_ptr<Core::AudioServant> audioServant, std::shared_ptr<GameData> gameData,
                   std::shared_ptr<Core::InternetConnectionServant> internetConnectionServant,
                   std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> purchaseServant, Platform::LogService* log);

    void BindConcreteClass(Platform::Container& container) override;

    // Each starts one module and returns at once; the module's end picks the next one.
    void PlayMenu();
    void PlayGame();
    // Starts the module scene of that name (MossgateScenes::ModuleScenes); false for another name.
    bool PlayModule(std::string_view scene);

    Scenes::SceneToken::Type CurrentScene() const noexcept { return _currentScene; }
    // Modules that ended in an error since the last module that ended normally.
    int ConsecutiveFailures() const noexcept { return _consecutiveFailures; }

protected:
    void StartGame() override;
    Platform::Task<> HideSceneTransitionPanel(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> ShowSceneTransitionPanel() override;

private:
    Platform::Task<> StartGameAsync(Platform::CancellationToken cancellationToken);
    Platform::Task<> PlayMenuAsync();
    Platform::Task<> PlayGameAsync();
    // The meta-construction host; once closed, the usual first module follows.
    Platform::Task<> PlayMetaConstructionAsync();
    void PlayUsualModule();
    // A module that failed is logged, whatever it left loaded is unloaded and the menu comes
    // next, after a pause that grows while failures repeat.
    Platform::Task<> RecoverFromFailure(std::string scene, std::exception_ptr error);

    Scenes::SceneToken::Type _currentScene = Scenes::SceneToken::Type::Menu;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<Core::InternetConnectionServant> _internetConnectionServant;
    std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> _purchaseServant;
    Platform::LogService* _log = nullptr;
    int _consecutiveFailures = 0;
};

} // namespace Veltrane::App

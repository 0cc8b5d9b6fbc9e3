/*
 * Runs the game as a chain of modules: each is a task that waits for its scene's token, checks the
 * result and starts the next module. StartGame begins the chain after the connection check, and a
 * module that throws or returns an unexpected result goes through RecoverFromFailure to the menu.
 * Each module sets _currentScene before it loads, and the hiding of the transition panel reads it
 * to choose the music. _consecutiveFailures links the runs: a normal end clears it, a failure
 * raises it and so lengthens the pause.
 */
#include "game/MossgateApp.h"

#include "construction/host/MetaConstructionToken.h"
#include "core/app/MenuToken.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"

#include <algorithm>
#include <string>

namespace Veltrane::App {
namespace {

// Only the token's type varies: for MenuToken the text is "Unexpected Result result: " and then
// that type's full name. The offending value is not part of it.
template <class TToken>
std::string UnexpectedResult() {
    return Platform::Format("Unexpected {0} result: {1}", "Result", Platform::FullTypeName<TToken>());
}

} // namespace

// Has to run before StartGame, whose task uses the services without null checks. The log is
// borrowed and is the one dependency tested before use.
void MossgateApp::Construct(std::shared_ptr<Core::AudioServant> audioServant, std::shared_ptr<GameData> gameData,
                            std::shared_ptr<Core::InternetConnectionServant> internetConnectionServant,
                            std::shared_ptr<Core::Application::Servants::Purchase::PurchaseServant> purchaseServant,
                            Platform::LogService* log) {
    _audioServant = std::move(audioServant);
    _gameData = std::move(gameData);
    _internetConnectionServant = std::move(internetConnectionServant);
    _purchaseServant = std::move(purchaseServant);
    _log = log;
}

void MossgateApp::BindConcreteClass(Platform::Container& container) { container.Bind<MossgateApp>().FromInstance(this); }

void MossgateApp::StartGame() {
    // The engine's log goes quiet for the rest of the run; warnings and errors still reach log.txt.
    if (_log != nullptr) {
        _log->SetEnabled(false);
    }
    StartTask(StartGameAsync(DestroyToken()));
}

Platform::Task<> MossgateApp::StartGameAsync(Platform::CancellationToken cancellationToken) {
    co_await _internetConnectionServant->TryShowNoInternetPanel(cancellationToken);
    // The fetch is started but not awaited, so the first module does not wait for the products.
    _purchaseServant->StartFetchingProducts();
    // PlayModule both tests the name and starts the module, so false means that nothing was
    // started and the fallback below cannot open a second module.
    if (!_firstModule.empty() && PlayModule(_firstModule)) {
        co_return;
    }
    if (!_firstModule.empty()) {
        Platform::Log::Error("No module scene '" + _firstModule + "'; the usual one opens");
    }
    PlayUsualModule();
}

void MossgateApp::PlayUsualModule() {
    // Also reached when the meta-construction module closes, so the count is read afresh each
    // time: 0 opens the battle, 1 or more the menu.
    if (_gameData->MainLevelsCompleted == 0) {
        PlayGame();
    } else {
        PlayMenu();
    }
}

// The next module is a task of its own, not awaited by the one that starts it, so finished modules
// do not pile up behind the running one.
void MossgateApp::PlayMenu() { StartTask(PlayMenuAsync()); }

void MossgateApp::PlayGame() { StartTask(PlayGameAsync()); }

bool MossgateApp::PlayModule(std::string_view scene) {
    if (scene == _menuScene) {
        PlayMenu();
        return true;
    }
    if (scene == _gameScene) {
        PlayGame();
        return true;
    }
    if (scene == _metaConstructionScene) {
        StartTask(PlayMetaConstructionAsync());
        return true;
    }
    return false;
}

Platform::Task<> MossgateApp::PlayMetaConstructionAsync() {
    // The menu's theme plays behind it.
    _currentScene = Scenes::SceneToken::Type::Menu;
    // The error is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the recovery has to be awaited.
    std::exception_ptr failure;
    try {
        auto token = co_await LoadModule<Meta::MetaConstructionToken>(_metaConstructionScene);
        // Close is the one valid end. Any other result is thrown here, so it takes the same
        // recovery path as a failed load.
        if (token->Result != Meta::MetaConstructionToken::Type::Close) {
            throw Platform::ArgumentOutOfRangeException(UnexpectedResult<Meta::MetaConstructionToken>());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && DestroyToken().IsCancellationRequested()) {
        // The application itself goes (the start scene loaded again): no module follows.
        co_return;
    }
    if (failure) {
        co_await RecoverFromFailure(_metaConstructionScene, failure);
        co_return;
    }
    _consecutiveFailures = 0;
    PlayUsualModule();
}

Platform::Task<> MossgateApp::PlayMenuAsync() {
    _currentScene = Scenes::SceneToken::Type::Menu;
    std::exception_ptr failure;
    try {
        auto token = co_await LoadModule<MenuToken>(_menuScene);
        if (token->Result != MenuToken::Type::Game) {
            throw Platform::ArgumentOutOfRangeException(UnexpectedResult<MenuToken>());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && DestroyToken().IsCancellationRequested()) {
        // The application itself goes (the start scene loaded again): no module follows.
        co_return;
    }
    if (failure) {
        co_await RecoverFromFailure(_menuScene, failure);
        co_return;
    }
    _consecutiveFailures = 0;
    PlayGame();
}

Platform::Task<> MossgateApp::PlayGameAsync() {
    _currentScene = Scenes::SceneToken::Type::Game;
    std::exception_ptr failure;
    // The initial value is a placeholder: a failure returns before it is read, and otherwise the
    // token's result replaces it.
    Scenes::SceneToken::Type next = Scenes::SceneToken::Type::Menu;
    try {
        auto token = co_await LoadModule<Scenes::SceneToken>(_gameScene);
        next = token->Result;
        if (next != Scenes::SceneToken::Type::Menu && next != Scenes::SceneToken::Type::Game) {
            throw Platform::ArgumentOutOfRangeException(UnexpectedResult<Scenes::SceneToken>());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && DestroyToken().IsCancellationRequested()) {
        // The application itself goes (the start scene loaded again): no module follows.
        co_return;
    }
    if (failure) {
        co_await RecoverFromFailure(_gameScene, failure);
        co_return;
    }
    _consecutiveFailures = 0;
    // A battle may ask for another battle, which then opens without a visit to the menu.
    if (next == Scenes::SceneToken::Type::Game) {
        PlayGame();
    } else {
        PlayMenu();
    }
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the waits
// below.
Platform::Task<> MossgateApp::RecoverFromFailure(std::string scene, std::exception_ptr error) {
    Platform::Log::Error("Module " + scene + " failed: " + Platform::Describe(error));
    // Unloading comes before the pause, so the remains of the failed module are not kept through
    // the wait. The application may be destroyed meanwhile, hence the check that follows.
    co_await UnloadModuleAfterFailure(scene);
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    ++_consecutiveFailures;
    // The first failure goes to the menu without a pause. Counts 2 to 6 give 2, 4, 8, 16 and 32;
    // from 7 on the shift stays at 6, giving 64, which is cut to 60. Limiting the shift also keeps
    // a long run of failures from overflowing the int.
    if (_consecutiveFailures > 1) {
        // A module that keeps failing is retried at a falling rate, not every frame.
        const double pause = std::min(60.0, static_cast<double>(1 << std::min(_consecutiveFailures - 1, 6)));
        co_await Platform::Delay(pause, Platform::Clock::Realtime, DestroyToken());
    }
    // The menu follows even when it was the module that failed. The count is kept, so the next
    // failure waits longer.
    PlayMenu();
}

Platform::Task<> MossgateApp::HideSceneTransitionPanel(Platform::CancellationToken cancellationToken) {
    // The base finishes hiding the panel before the theme starts.
    co_await GameApplication::HideSceneTransitionPanel(cancellationToken);
    switch (_currentScene) {
    case Scenes::SceneToken::Type::Menu: _audioServant->PlayMusicLooped(Core::MusicsType::MenuTheme, Core::MixerGroup::Music); break;
    case Scenes::SceneToken::Type::Game: _audioServant->PlayMusicLooped(Core::MusicsType::MainTheme, Core::MixerGroup::Music); break;
    default: throw Platform::ArgumentOutOfRangeException("");
    }
}

Platform::Task<> MossgateApp::ShowSceneTransitionPanel() {
    // Both themes are told to stop, so this does not depend on which module was on screen.
    _audioServant->StopMusic(Core::MusicsType::MainTheme, Core::MixerGroup::Music, 0);
    _audioServant->StopMusic(Core::MusicsType::MenuTheme, Core::MixerGroup::Music, 0);
    co_await GameApplication::ShowSceneTransitionPanel();
}

} // namespace Veltrane::App

#include "flows/scenes/MenuManager.h"

#include "flows/scenes/MenuEntryPointFlow.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <exception>

namespace Veltrane::App::Scenes {

void MenuManager::Construct(std::shared_ptr<TutorialManager> tutorialManager, std::shared_ptr<LevelProgressData> levelProgressData,
                            Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken,
                            Platform::Container& diContainer, Platform::AssetLoader* assets) {
    _tutorialManager = std::move(tutorialManager);
    _levelProgressData = std::move(levelProgressData);
    _cancellationToken = std::move(cancellationToken);
    _menuToken = std::move(menuToken);
    _diContainer = &diContainer;
    _assets = assets;
}

void MenuManager::Initialize() { _life.StartTask(StartMenuEntryPointFlow()); }

void MenuManager::FinishGame(MenuToken::Type tokenType) { _menuToken->Finish(tokenType); }

Platform::Task<> MenuManager::StartMenuEntryPointFlow() {
    EntryPointResult result = EntryPointResult::StayMenu;
    try {
        MenuEntryPointFlow flow;
        _diContainer->Inject(flow);
        result = co_await flow.StartAndWait(_cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (...) {
        // The home screen, a bar or the offer did not come up: a menu nobody can leave. The shell
        // unloads it and starts it again.
        const std::exception_ptr error = std::current_exception();
        Platform::Log::Error("The menu's entry failed: " + Platform::Describe(error));
        // A bare run without assets (the shell's tests) keeps its menu, as the system panels
        // only track their overlays there.
        if (_assets != nullptr) {
            _menuToken->Fail(error);
        }
        co_return;
    }
    _entered = true;
    if (result == EntryPointResult::Continue) {
        FinishGame(MenuToken::Type::Game);
    } else {
        _levelProgressData->Clear();
        if (result == EntryPointResult::LoseProgress) {
            // The dropped level must not be offered again after a crash.
            _levelProgressData->SaveNow();
            Platform::KillPoint(AfterCloseKillPoint);
        }
        _entryEnded.OnNext(result);
    }
    _life.StartTask(TryShowTutorials());
}

Platform::Task<> MenuManager::TryShowTutorials() {
    try {
        co_await Platform::DelayFrames(4, _cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // A tutorial that fails has recorded nothing; the next check runs all the same.
    for (auto check : {&TutorialManager::TryShowUpgradeTreeTutorial, &TutorialManager::ShowUpgradeGunTutorial,
                       &TutorialManager::ShowUpgradeSupportTutorial}) {
        try {
            co_await ((*_tutorialManager).*check)();
        } catch (const Platform::OperationCanceledException&) {
            co_return;
        } catch (...) {
            Platform::Log::Error("A menu tutorial failed: " + Platform::Describe(std::current_exception()));
        }
    }
}

} // namespace Veltrane::App::Scenes

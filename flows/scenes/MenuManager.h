#pragma once

#include "core/app/MenuToken.h"
#include "core/app/ModuleScreen.h"
#include "flows/scenes/EntryPointResult.h"
#include "flows/tutorial/TutorialManager.h"
#include "gamedata/LevelProgressData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/io/AssetLoader.h"
#include "platform/reactive/Subject.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The menu scene's manager: its start is the menu's entry (the screens, the continue offer, then
// the menu tutorials), and the menu ends only through FinishGame.
class MenuManager : public Core::IModuleEnd, public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(MenuManager, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Core::IModuleEnd, Platform::IInitializable, Platform::IDisposable>;

    // The container makes the entry flow of each visit.
    void Construct(std::shared_ptr<TutorialManager> tutorialManager, std::shared_ptr<LevelProgressData> levelProgressData,
                   Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken, Platform::Container& diContainer,
                   Platform::AssetLoader* assets = nullptr);

    void Initialize() override;
    // The entry and the tutorial checks end with the menu's context. The screens the entry waits
    // on hold this manager (through PLAY) past the context: left to its last reference, an entry
    // that returns after the menu has gone would run on into a destroyed manager.
    void Dispose() override { _life.End(); }

    // Completes the module's token with `tokenType`.
    void FinishGame(MenuToken::Type tokenType);
    void EndModule() override { FinishGame(MenuToken::Type::Game); }

    // True once the entry has run to its end (the continue offer answered or not made): only
    // then may PLAY end the menu.
    bool IsEntered() const noexcept { return _entered; }
    // How the entry ended, once it has and the menu stays (replayed to a later subscriber).
    Platform::Observable<EntryPointResult> EntryEnded() const { return _entryEnded.AsObservable(); }

    static constexpr const char* AfterCloseKillPoint = "menu.after-close";

private:
    Platform::Task<> StartMenuEntryPointFlow();
    Platform::Task<> TryShowTutorials();

    std::shared_ptr<TutorialManager> _tutorialManager;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<MenuToken> _menuToken;
    Platform::Container* _diContainer = nullptr;
    Platform::AssetLoader* _assets = nullptr;
    bool _entered = false;
    Platform::ReplaySubject<EntryPointResult> _entryEnded;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes

#pragma once

#include "core/panels/AddressablePanelController.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltrane::App::Scenes::Game {

// The battle's blocking windows (fail, ability choice, pause) take turns: a flow asks for a turn
// by the window's class name and, when another of them is on screen or waiting, awaits its turn.
// A turn passes on when a blocking window's panel is removed; other panels (a settings or shop
// window opened from a blocking one) leave the queue as it is.
class GameSceneWindowsController : public Platform::IInitializable, public Platform::IDisposable {
public:
    MG_TYPE_NAME(GameSceneWindowsController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable>;

    static constexpr std::array<std::string_view, 3> BlockingPanels{"FailWindow", "AbilitiesUpgradingWindow", "PauseWindow"};

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController);

    // False: show the window now (another name, or nothing else blocking). True: `tcs` is the
    // turn to await before loading the window; a second request for a name already asked for
    // waits behind the first. Cancelled when the battle scene goes.
    bool TryAddToWaitingList(const std::string& panelName, Platform::TaskCompletionSource<>& tcs);

    void Initialize() override;
    // Ends the subscription and cancels every waiting turn.
    void Dispose() override;

    // A panel of that class was hidden and unloaded.
    void OnRemovePanel(const std::string& panelName);

    // Keeps the turn of `panelName` while its flow shows that window again and again (the pause
    // between its settings and its question): until the hold ends, the removals of that window
    // pass no turn; the first one after it passes it as usual.
    Platform::Disposable HoldTurn(const std::string& panelName);

    size_t WaitingCount() const noexcept { return _waitingList.size(); }

private:
    static bool IsBlocking(std::string_view panelName);
    void TryShowWaitingPanel();

    // Requests accepted per name: on screen or waiting.
    std::map<std::string, int> _panels;
    // Turns held by name.
    std::map<std::string, int> _held;
    std::deque<std::pair<std::string, Platform::TaskCompletionSource<>>> _waitingList;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

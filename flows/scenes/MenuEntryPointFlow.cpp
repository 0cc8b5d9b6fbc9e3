/*
 * Runs one visit's entry into the menu and reduces it to an EntryPointResult. StartAndWait()
 * brings up the tab screens and both bars together, selects home, then hands over to
 * TryContinue(), which asks about an interrupted level only if there is one. MenuManager acts on
 * the result; an exception from a step goes up to it instead.
 */
#include "flows/scenes/MenuEntryPointFlow.h"

#include "flows/scenes/ContinueGameWindow.h"
#include "platform/async/WhenAll.h"

#include <vector>

namespace Veltrane::App::Scenes {

void MenuEntryPointFlow::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                   Platform::Id<"ContinueGameWindow", std::shared_ptr<Core::AddressablePanelData>> continueGameWindow,
                                   std::shared_ptr<LevelProgressData> levelProgressData,
                                   std::shared_ptr<MainScreenTopHudPanelController> mainScreenTopHudPanelController,
                                   std::shared_ptr<MenuTabsController> menuTabsController) {
    _addressablePanelController = std::move(addressablePanelController);
    _continueGameWindow = std::move(continueGameWindow).value;
    _levelProgressData = std::move(levelProgressData);
    _mainScreenTopHudPanelController = std::move(mainScreenTopHudPanelController);
    _menuTabsController = std::move(menuTabsController);
}

Platform::Task<EntryPointResult> MenuEntryPointFlow::StartAndWait(Platform::CancellationToken cancellationToken) {
    std::vector<Platform::Task<>> loads;
    loads.push_back(_menuTabsController->LoadPanels());
    loads.push_back(_menuTabsController->Show(MenuTabCategories::Home));
    loads.push_back(_mainScreenTopHudPanelController->Show());
    // The three tasks are joined before a tab is forced, so the top bar's Show() has by then
    // subscribed to tab changes, if its panel loaded.
    co_await Platform::WhenAll(loads, cancellationToken);
    co_await _menuTabsController->ForceTabSelect(MenuTabCategories::Home);
    co_return co_await TryContinue();
}

Platform::Task<EntryPointResult> MenuEntryPointFlow::TryContinue() {
    // MenuManager clears the progress for StayMenu too, but calls SaveNow() only for LoseProgress.
    if (!_levelProgressData->IsHaveProgress()) {
        co_return EntryPointResult::StayMenu;
    }
    auto* window = co_await _addressablePanelController->LoadPanel<ContinueGameWindow>(_continueGameWindow->AssetReference,
                                                                                       _continueGameWindow->Root.Get());
    if (window == nullptr) {
        // Nothing to ask with (a run without assets): as without a level to go on with.
        co_return EntryPointResult::StayMenu;
    }
    const Core::WindowResult result = co_await window->ShowAndWaitResult(true);
    // Every result but Ok counts as a refusal: it gives LoseProgress, on which MenuManager clears
    // the level and saves at once.
    co_return result == Core::WindowResult::Ok ? EntryPointResult::Continue : EntryPointResult::LoseProgress;
}

} // namespace Veltrane::App::Scenes

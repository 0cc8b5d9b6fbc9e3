/*
 * Holds the services one menu entry needs and the two coroutines that run it. MenuManager makes a
 * flow as a local, has the container inject it and awaits StartAndWait(), so the object stays
 * alive while the coroutines read its members.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "flows/scenes/EntryPointResult.h"
#include "flows/scenes/MainScreenTopHudPanelController.h"
#include "flows/scenes/MenuTabs.h"
#include "gamedata/LevelProgressData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"

#include <memory>

namespace Veltrane::App::Scenes {

// One entry into the menu: the tab screens loaded, the tab bar and the top bar shown, home
// selected, then the offer to go on with an interrupted level.
class MenuEntryPointFlow final {
public:
    MG_TYPE_NAME(MenuEntryPointFlow, "Veltrane.App.Scenes");

    // Must run before StartAndWait(), which dereferences these members from its first step.
    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"ContinueGameWindow", std::shared_ptr<Core::AddressablePanelData>> continueGameWindow,
                   std::shared_ptr<LevelProgressData> levelProgressData,
                   std::shared_ptr<MainScreenTopHudPanelController> mainScreenTopHudPanelController,
                   std::shared_ptr<MenuTabsController> menuTabsController);

    Platform::Task<EntryPointResult> StartAndWait(Platform::CancellationToken cancellationToken);
    // Last step of StartAndWait(): its result becomes the entry's result.
    Platform::Task<EntryPointResult> TryContinue();

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    // Asset and parent of the offer window, read only when there is progress to go on with.
    std::shared_ptr<Core::AddressablePanelData> _continueGameWindow;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<MainScreenTopHudPanelController> _mainScreenTopHudPanelController;
    std::shared_ptr<MenuTabsController> _menuTabsController;
};

} // namespace Veltrane::App::Scenes

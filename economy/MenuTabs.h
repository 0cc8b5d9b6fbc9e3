#pragma once

#include "platform/async/Task.h"
#include "platform/base/EnumInfo.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"

#include <cstdint>
#include <string>

namespace Veltrane::App {

// The menu's tabs, in the bar's order.
enum class MenuTabCategories : int32_t { Home = 0, UpgradeActiveAbilities = 1, UpgradeTalents = 2, Shop = 3, CharacterShop = 4 };
MG_ENUM(MenuTabCategories, Home, UpgradeActiveAbilities, UpgradeTalents, Shop, CharacterShop);

// What the tab screens ask of the menu's tab bar (the bar itself stands above them).
class IMenuTabsController {
public:
    virtual ~IMenuTabsController() = default;
    // Shows or hides the info badge of the category's tab; nothing for a locked tab.
    virtual void ChangeInfoBadgeState(MenuTabCategories category, bool state, std::string text) = 0;
    // The selected tab, at every selection.
    virtual Platform::Observable<MenuTabCategories> MenuTabSelected() const = 0;
    // Once the bar has shown; replayed to a later subscriber.
    virtual Platform::Observable<Platform::Unit> MenuTabsShowing() const = 0;
};

} // namespace Veltrane::App

namespace Veltrane::App::Scenes::Menu {

// A tab screen's panel: shown and hidden by activation, without animation.
class ITemporaryHidePanel {
public:
    virtual ~ITemporaryHidePanel() = default;
    virtual void TemporaryShow() = 0;
    virtual void TemporaryHide() = 0;
};

// A tab screen's controller: loaded with the menu, shown when its tab is selected (animated the
// first time), hidden when another one is.
template <class TPanel>
class ITemporaryHidePanelController {
public:
    virtual ~ITemporaryHidePanelController() = default;
    virtual TPanel* Panel() const = 0;
    virtual bool FirstShow() const = 0;
    virtual ITemporaryHidePanel* TemporaryHidePanel() const = 0;
    virtual void TemporaryShow() = 0;
    virtual void TemporaryHide() = 0;
    virtual Platform::Task<> Load() = 0;
    virtual Platform::Task<> Show() = 0;
};

} // namespace Veltrane::App::Scenes::Menu

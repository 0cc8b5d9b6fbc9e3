/*
 * Loads the top bar's panel, hands it to the base class and keeps its counters and add buttons in
 * step with the selected tab. Show() connects the two inputs: a press on the settings button
 * starts OpenSettings(), and a tab change goes to OnTabSelected().
 */
#include "flows/scenes/MainScreenTopHudPanelController.h"

#include "flows/settings/SettingsWindow.h"

namespace Veltrane::App::Scenes {

std::vector<CurrenciesType> MainScreenTopHudPanelController::TabCurrencies(MenuTabCategories tab) {
    switch (tab) {
    case MenuTabCategories::Home:
        return {CurrenciesType::Energy, CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Experience};
    case MenuTabCategories::UpgradeActiveAbilities: return {CurrenciesType::Coins, CurrenciesType::Scrolls};
    case MenuTabCategories::UpgradeTalents:
    case MenuTabCategories::CharacterShop: return {CurrenciesType::Coins, CurrenciesType::Scrolls, CurrenciesType::Diamonds};
    case MenuTabCategories::Shop: return {CurrenciesType::Coins, CurrenciesType::Diamonds};
    }
    // Reached only by a value outside the cases above, which gets no currencies.
    return {};
}

Platform::Task<MainScreenTopHUDPanel*> MainScreenTopHudPanelController::GetPanel() {
    co_return co_await _addressablePanelController->LoadPanel<MainScreenTopHUDPanel>(_mainScreenTopHudPanelData->AssetReference,
                                                                                     _mainScreenTopHudPanelData->Root.Get());
}

Platform::Task<> MainScreenTopHudPanelController::Show() {
    MainScreenTopHUDPanel* panel = co_await GetPanel();
    // Without a panel nothing is subscribed, and the entry that waits on Show() still goes on.
    if (panel == nullptr) {
        co_return;
    }
    SetPanel(panel);
    panel->StartTask(panel->ShowAsync());
    // Every counter counts from now on; the tab decides which of them show.
    panel->EnableTabCurrency(true, true, TopBarCurrencies());
    if (Platform::Button* settings = panel->Settings()) {
        // Subscribed on the panel, while the window's task runs on this controller's _life.
        settings->OnClick().Subscribe(*panel, [this] { _life.StartTask(OpenSettings()); });
    }
    if (_menuTabsController) {
        // The handler is held by _life and not by the panel, so it looks the panel up through the
        // reference at each tab change instead of keeping a raw pointer.
        Platform::Ref<MainScreenTopHUDPanel> bar(panel);
        (*_menuTabsController)->MenuTabSelected().Subscribe(_life, [this, bar](MenuTabCategories tab) {
            if (MainScreenTopHUDPanel* live = bar.Get()) {
                OnTabSelected(tab, *live);
            }
        });
    }
}

void MainScreenTopHudPanelController::OnTabSelected(MenuTabCategories tab, MainScreenTopHUDPanel& topHudPanel) {
    // Throws for a tab without a group, and then the add buttons keep their state.
    topHudPanel.EnableTabCurrency(tab);
    switch (tab) {
    case MenuTabCategories::Home:
    case MenuTabCategories::UpgradeActiveAbilities:
    case MenuTabCategories::UpgradeTalents:
    case MenuTabCategories::CharacterShop: SetAddButtonsState(true); break;
    case MenuTabCategories::Shop: SetAddButtonsState(false); break;
    }
}

Platform::Task<> MainScreenTopHudPanelController::OpenSettings() {
    // One settings window at a time, however fast the button is pressed.
    if (_settingsOpen || _settingsWindowData == nullptr) {
        co_return;
    }
    // Set before the first wait, so a second press during loading finds it true and returns at
    // once.
    _settingsOpen = true;
    try {
        auto* window = co_await _addressablePanelController->LoadPanel<SettingsWindow>(_settingsWindowData->AssetReference,
                                                                                       _settingsWindowData->Root.Get());
        if (window != nullptr) {
            if (_analyticsController) {
                _analyticsController->SendSettingsScreenOpenEvent("menu");
            }
            co_await window->ShowAndWaitResult(true);
        }
    } catch (...) {
        // A window that failed to load or show leaves the gear working for the next press.
        _settingsOpen = false;
        // Rethrown so the task still ends as failed once the flag is cleared.
        throw;
    }
    // Reached after the window's result arrives, and also when LoadPanel gave no window.
    _settingsOpen = false;
}

} // namespace Veltrane::App::Scenes

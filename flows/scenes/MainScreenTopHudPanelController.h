#pragma once

#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrenciesPanelController.h"
#include "economy/MenuTabs.h"
#include "flows/scenes/MainScreenTopHUDPanel.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Id.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <memory>

namespace Veltrane::App::Scenes {

// Loads and shows the menu's top bar when the menu starts; the bar the menu's fly-ins land in.
class MainScreenTopHudPanelController final : public CurrenciesPanelController<MainScreenTopHUDPanel>, public Platform::IInitializable {
public:
    MG_TYPE_NAME(MainScreenTopHudPanelController, "Veltrane.App.Scenes");
    using Interfaces =
        Platform::InterfaceList<ICurrenciesPanelController, ICurrenciesBagHandler, Platform::IDisposable, Platform::IInitializable>;

    // The kinds it shows, left to right.
    static std::vector<CurrenciesType> TopBarCurrencies() {
        return {CurrenciesType::Energy, CurrenciesType::Coins, CurrenciesType::Diamonds, CurrenciesType::Experience};
    }

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"MainScreenTopHUDPanel", std::shared_ptr<Core::AddressablePanelData>> mainScreenTopHudPanelData,
                   std::optional<Platform::Lazy<IMenuTabsController>> menuTabsController) {
        _addressablePanelController = std::move(addressablePanelController);
        _mainScreenTopHudPanelData = std::move(mainScreenTopHudPanelData).value;
        _menuTabsController = std::move(menuTabsController);
    }

    void Initialize() override {
        _life.StartTask(Show(true, TopBarCurrencies()));
        if (_menuTabsController) {
            (*_menuTabsController)->MenuTabSelected().Subscribe(_life, [this](MenuTabCategories tab) { OnTabSelected(tab); });
        }
    }

    // The shop's tab shows its own currencies without add buttons; every other tab the bar's.
    void OnTabSelected(MenuTabCategories tab) {
        if (tab == MenuTabCategories::Shop) {
            SetAddButtonsState(false);
        } else {
            _life.StartTask(Show(true, TopBarCurrencies()));
        }
    }

protected:
    Platform::Task<MainScreenTopHUDPanel*> GetPanel() override {
        co_return co_await _addressablePanelController->LoadPanel<MainScreenTopHUDPanel>(_mainScreenTopHudPanelData->AssetReference,
                                                                                         _mainScreenTopHudPanelData->Root.Get());
    }

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _mainScreenTopHudPanelData;
    std::optional<Platform::Lazy<IMenuTabsController>> _menuTabsController;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes

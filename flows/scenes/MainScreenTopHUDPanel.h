#pragma once

#include "economy/CurrenciesPanel.h"
#include "economy/MenuTabs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Veltrane::App::Scenes {

// The menu's top bar: the counters of the currencies the selected tab's purchases take, and the
// settings button; kinds without a counter fly into its bag.
class MainScreenTopHUDPanel final : public CurrenciesPanel {
    MG_CLASS(MainScreenTopHUDPanel, "Veltrane.App.Scenes");

    // What one tab shows of the bar.
    struct ElementsContainer {
        MenuTabCategories _tabCategory = MenuTabCategories::Home;
        std::vector<Platform::Ref<Platform::GameObject>> _elements;

        MenuTabCategories TabCategory() const noexcept { return _tabCategory; }
        const std::vector<Platform::Ref<Platform::GameObject>>& Elements() const noexcept { return _elements; }
    };

    // Authored.
    Platform::Ref<Platform::Button> _settings;
    std::vector<ElementsContainer> _currenciesContainers;
    // Every object some container switches.
    std::vector<Platform::Ref<Platform::GameObject>> _allElements;

    Platform::Button* Settings() const { return _settings.Get(); }
    const std::vector<ElementsContainer>& CurrenciesContainers() const noexcept { return _currenciesContainers; }

    using CurrenciesPanel::EnableTabCurrency;
    // Only the tab's own group shows; a tab without a group is an authoring fault ("Cant find ").
    void EnableTabCurrency(MenuTabCategories menuTabCategory);
};

} // namespace Veltrane::App::Scenes

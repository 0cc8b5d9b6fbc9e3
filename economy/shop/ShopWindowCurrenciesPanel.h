/*
 * Gives the shop window a currency bar type of its own and the controller that fetches it. The
 * shared behaviour comes from the two base classes; what is added is the set of dependencies
 * handed over in Construct and the GetPanel override that supplies the bar.
 */
#pragma once

#include "core/panels/AddressablePanelController.h"
#include "economy/CurrenciesPanel.h"
#include "economy/CurrenciesPanelController.h"
#include "gamedata/configs/PanelsConfig.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>

namespace Veltrane::App {

// The shop window's currency bar, over the window.
class ShopWindowCurrenciesPanel final : public CurrenciesPanel {
    MG_CLASS(ShopWindowCurrenciesPanel, "Veltrane.App");
};

// Loads the bar under the system panels; the shop window's bar and its fly-in bag.
class ShopWindowCurrenciesPanelController final : public CurrenciesPanelController<ShopWindowCurrenciesPanel> {
public:
    MG_TYPE_NAME(ShopWindowCurrenciesPanelController, "Veltrane.App");

    // Has to run before the bar is asked for: until then both shared pointers are null and the
    // root is unset.
    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController, std::shared_ptr<PanelsConfig> panelsConfig,
                   Platform::Ref<Platform::Transform> systemPanelsRoot) {
        _addressablePanelController = std::move(addressablePanelController);
        _panelsConfig = std::move(panelsConfig);
        _systemPanelsRoot = systemPanelsRoot;
    }

protected:
    // The hook through which the base controller gets the concrete panel, as a task.
    Platform::Task<ShopWindowCurrenciesPanel*> GetPanel() override;

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<PanelsConfig> _panelsConfig;
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
};

} // namespace Veltrane::App

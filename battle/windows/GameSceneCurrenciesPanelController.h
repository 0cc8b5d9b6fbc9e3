/*
 * Supplies the shared currencies controller with its battle panel. Construct stores the panel
 * loader and the panel data chosen by the injection id, and the GetPanel override uses both to
 * load the panel when the base asks for it.
 */
#pragma once

#include "battle/windows/GameSceneCurrenciesPanel.h"
#include "core/panels/AddressablePanelController.h"
#include "core/startup/AddressablePanelData.h"
#include "economy/CurrenciesPanelController.h"
#include "platform/base/TypeName.h"
#include "platform/di/Id.h"
#include "platform/di/TypeInfo.h"

#include <memory>

namespace Veltrane::App::Scenes::Game {

// The battle's currency bar, from the panel data the battle installer binds under its class name.
class GameSceneCurrenciesPanelController final : public CurrenciesPanelController<GameSceneCurrenciesPanel> {
public:
    MG_TYPE_NAME(GameSceneCurrenciesPanelController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<ICurrenciesPanelController, ICurrenciesBagHandler, Platform::IDisposable>;

    // The Id wrapper picks the binding by its string, so that string has to match the one the data
    // is bound under. Only the wrapped pointer is kept.
    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::Id<"GameSceneCurrenciesPanel", std::shared_ptr<Core::AddressablePanelData>> panelData) {
        _addressablePanelController = std::move(addressablePanelController);
        _panelData = std::move(panelData).value;
    }

protected:
    // Both members are dereferenced without a check, so Construct must have run with non-null
    // pointers. The root is resolved at the time of the call, not when the data was bound.
    Platform::Task<GameSceneCurrenciesPanel*> GetPanel() override {
        co_return co_await _addressablePanelController->LoadPanel<GameSceneCurrenciesPanel>(_panelData->AssetReference,
                                                                                            _panelData->Root.Get());
    }

private:
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    std::shared_ptr<Core::AddressablePanelData> _panelData;
};

} // namespace Veltrane::App::Scenes::Game

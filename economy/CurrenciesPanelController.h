#pragma once

#include "economy/CurrenciesPanel.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

namespace Veltrane::App {

// A bar that shows currencies (the shop's users drive it through this).
class ICurrenciesPanelController {
public:
    virtual ~ICurrenciesPanelController() = default;
    virtual Platform::Task<> Show(bool addButtonsState, std::vector<CurrenciesType> currenciesTypes) = 0;
};

// A bar that receives fly-ins: the bag shows for the kinds it has no visible counter of.
class ICurrenciesBagHandler {
public:
    virtual ~ICurrenciesBagHandler() = default;
    virtual void TryShowBag(std::span<const CurrenciesType> currenciesTypes) = 0;
    virtual Platform::Task<> TryHideBag() = 0;
};

// Loads and drives one currency bar; the subclass says where its panel comes from. The panel is
// loaded once and kept until the controller goes (with its scene).
template <class TPanel>
class CurrenciesPanelController : public ICurrenciesPanelController, public ICurrenciesBagHandler, public Platform::IDisposable {
    static_assert(std::is_base_of_v<CurrenciesPanel, TPanel>, "a currencies bar is a CurrenciesPanel");

public:
    ~CurrenciesPanelController() override = default;

    Platform::Task<> Preload() { co_await LoadedPanel(); }

    Platform::Task<> Show(bool addButtonsState, std::vector<CurrenciesType> currenciesTypes) override {
        if (TPanel* panel = co_await LoadedPanel()) {
            panel->EnableTabCurrency(true, addButtonsState, currenciesTypes);
            panel->Show();
        }
    }

    // Nothing while no bar is loaded.
    void TryShowBag(std::span<const CurrenciesType> currenciesTypes) override {
        TPanel* panel = _panel.Get();
        if (panel == nullptr) {
            return;
        }
        const bool allVisible = std::all_of(currenciesTypes.begin(), currenciesTypes.end(), [panel](CurrenciesType type) {
            const CurrencyPanel* counter = panel->FindCounter(type);
            return counter != nullptr && counter->IsActive();
        });
        if (!allVisible) {
            panel->StartTask(panel->ShowBag());
            _bagShowing = true;
        }
    }

    Platform::Task<> TryHideBag() override {
        TPanel* panel = _panel.Get();
        if (!_bagShowing || panel == nullptr) {
            co_return;
        }
        co_await panel->HideBag();
        _bagShowing = false;
    }

    void SetAddButtonsState(bool state) {
        if (TPanel* panel = _panel.Get()) {
            for (const auto& counter : panel->CurrencyPanels) {
                if (CurrencyPanel* live = counter.Get()) {
                    live->SetAddButtonState(state);
                }
            }
        }
    }

    TPanel* Panel() const { return _panel.Get(); }

    void Dispose() override {
        if (TPanel* panel = _panel.Get()) {
            panel->StartTask(panel->HideAsync());
        }
    }

protected:
    virtual Platform::Task<TPanel*> GetPanel() = 0;
    void SetPanel(TPanel* panel) { _panel = panel; }

private:
    Platform::Task<TPanel*> LoadedPanel() {
        if (_panel.Get() == nullptr) {
            _panel = co_await GetPanel();
        }
        co_return _panel.Get();
    }

    Platform::Ref<TPanel> _panel;
    bool _bagShowing = false;
};

} // namespace Veltrane::App

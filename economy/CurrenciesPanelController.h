#pragma once

#include "economy/CurrenciesPanel.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"

#include <type_traits>

namespace Veltrane::App {

// Shows a currency bar over a window (rewards, shop). The subclass says where its panel comes
// from; the panel is loaded once and kept.
template <class TPanel>
class CurrenciesPanelController {
    static_assert(std::is_base_of_v<CurrenciesPanel, TPanel>, "a currencies bar is a CurrenciesPanel");

public:
    virtual ~CurrenciesPanelController() = default;

    // Loads the panel, hidden, unless it is loaded already.
    Platform::Task<> Preload() { co_await Panel(); }
    Platform::Task<> Show() {
        if (TPanel* panel = co_await Panel()) {
            co_await panel->ShowAsync();
        }
    }
    // Shows or hides a loaded panel; false when none is loaded.
    bool TryShowBag() {
        if (_panel.Get() == nullptr) {
            return false;
        }
        _panel->Show();
        return true;
    }
    bool TryHideBag() {
        if (_panel.Get() == nullptr) {
            return false;
        }
        Platform::StartTask(*_panel, _panel->HideAsync());
        return true;
    }

protected:
    virtual Platform::Task<TPanel*> GetPanel() = 0;

private:
    Platform::Task<TPanel*> Panel() {
        if (_panel.Get() == nullptr) {
            _panel = co_await GetPanel();
        }
        co_return _panel.Get();
    }

    Platform::Ref<TPanel> _panel;
};

} // namespace Veltrane::App

/*
 * Drives the counters of one currency bar and its bag through scene references that may be empty,
 * so each access checks for null first. A kind is resolved to its counter by FindCounter, and
 * showing or hiding then acts on that counter alone.
 */
#include "economy/CurrenciesPanel.h"

namespace Veltrane::App {

void CurrenciesPanel::Initialize() {
    if (BagRefillingAttractor* bag = BagRefillingAttractor_.Get(); bag != nullptr && _refilingServant) {
        _refilingServant->InitializeResource(*bag);
    }
    Panel::Initialize();
}

// Linear search that passes over empty references. With two counters of one kind the first in the
// list wins.
CurrencyPanel* CurrenciesPanel::FindCounter(CurrenciesType currenciesType) const {
    for (const auto& counter : CurrencyPanels) {
        if (CurrencyPanel* live = counter.Get(); live != nullptr && live->Currency() == currenciesType) {
            return live;
        }
    }
    return nullptr;
}

void CurrenciesPanel::EnableTabCurrency(bool isShow, bool buttonsState, std::span<const CurrenciesType> currenciesTypes) {
    for (CurrenciesType type : currenciesTypes) {
        CurrencyPanel* counter = FindCounter(type);
        if (counter == nullptr) {
            continue;
        }
        if (isShow) {
            counter->SetAddButtonState(buttonsState);
            // Repeated showing is fine: CurrencyPanel::Initialize returns early after its first
            // run.
            counter->Initialize();
            counter->Show();
        } else {
            // Started without being awaited, so this method returns while counters may still be
            // hiding.
            StartTask(counter->HideAsync());
        }
    }
}

Platform::Task<> CurrenciesPanel::ShowBag() {
    if (BagRefillingAttractor* bag = BagRefillingAttractor_.Get()) {
        bag->GetGameObject().SetActive(true);
    }
    co_return;
}

Platform::Task<> CurrenciesPanel::HideBag() {
    if (BagRefillingAttractor* bag = BagRefillingAttractor_.Get()) {
        bag->GetGameObject().SetActive(false);
    }
    co_return;
}

bool CurrenciesPanel::IsBagShown() const {
    const BagRefillingAttractor* bag = BagRefillingAttractor_.Get();
    return bag != nullptr && bag->GetGameObject().ActiveSelf();
}

} // namespace Veltrane::App

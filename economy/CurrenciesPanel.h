#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/Panel.h"
#include "economy/CurrencyPanel.h"
#include "economy/RefillingAttractor.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <span>
#include <vector>

namespace Veltrane::App {

// A bar of currency counters with a bag for the currencies it shows no counter of.
class CurrenciesPanel : public Core::Panel {
    MG_CLASS(CurrenciesPanel, "Veltrane.App");

    // Authored.
    std::vector<Platform::Ref<CurrencyPanel>> CurrencyPanels;
    Platform::Ref<BagRefillingAttractor> BagRefillingAttractor_;

    void Construct(std::shared_ptr<Core::RefilingServant> refilingServant) { _refilingServant = std::move(refilingServant); }

    // Registers the bag, then the panel's own initialisation.
    void Initialize() override;
    // Shows (with their add buttons on or off) or hides the first counter of each kind; kinds
    // without a counter are skipped, other counters left as they are.
    void EnableTabCurrency(bool isShow, bool buttonsState, std::span<const CurrenciesType> currenciesTypes);
    CurrencyPanel* FindCounter(CurrenciesType currenciesType) const;
    Platform::Task<> ShowBag();
    Platform::Task<> HideBag();
    bool IsBagShown() const;

private:
    std::shared_ptr<Core::RefilingServant> _refilingServant;
};

} // namespace Veltrane::App

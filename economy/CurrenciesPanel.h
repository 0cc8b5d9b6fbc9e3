#pragma once

#include "core/panels/Panel.h"
#include "economy/CurrencyServant.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <memory>
#include <utility>
#include <vector>

namespace Veltrane::App {

// A bar of currency counters that follow the wallet's balances.
class CurrenciesPanel : public Core::Panel {
    MG_CLASS(CurrenciesPanel, "Veltrane.App");

    // Authored: one counter text per shown currency.
    std::vector<std::pair<CurrenciesType, Platform::Ref<Platform::Text>>> _counters;

    void Construct(std::shared_ptr<CurrencyServant> currencyServant) { _currencyServant = std::move(currencyServant); }

    // Fills the counters and follows every later change.
    void Initialize() override;

protected:
    std::shared_ptr<CurrencyServant> _currencyServant;
};

} // namespace Veltrane::App

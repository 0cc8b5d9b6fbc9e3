#pragma once

#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/base/Decimal.h"
#include "platform/base/TypeName.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App {

// A snapshot of the wallet's balances for analytics, in the wallet's order, copied when made so a
// later change of a balance does not reach an event already built.
class CurrenciesReport {
public:
    MG_TYPE_NAME(CurrenciesReport, "Veltrane.App");

    using Balances = std::vector<std::pair<CurrenciesType, Platform::Decimal>>;

    explicit CurrenciesReport(Balances balances) : _currencies(std::move(balances)) {}

    const Balances& GetBalances() const noexcept { return _currencies; }

    // One pair a currency, in order: its text ("coins") and the balance with all its digits.
    std::vector<std::pair<std::string, std::string>> GetParams() const;

private:
    Balances _currencies;
};

} // namespace Veltrane::App

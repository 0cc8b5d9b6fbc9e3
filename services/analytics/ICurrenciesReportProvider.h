#pragma once

#include "platform/base/TypeName.h"
#include "services/analytics/CurrenciesReport.h"

namespace Veltrane::App {

// Where analytics reads the wallet from. The wallet lives above analytics (its purchases report
// through the facade), so the facade knows it only by this face.
class ICurrenciesReportProvider {
public:
    MG_TYPE_NAME(ICurrenciesReportProvider, "Veltrane.App");

    virtual ~ICurrenciesReportProvider() = default;

    // The balances now, in the wallet's order; empty before the wallet has loaded.
    virtual CurrenciesReport GetCurrenciesReport() const = 0;
};

} // namespace Veltrane::App

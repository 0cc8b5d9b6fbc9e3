#pragma once

#include "platform/reactive/Observable.h"
#include "services/purchase/PurchaseProductReport.h"

namespace Veltrane::Core::Application::Servants::Purchase {

// The game's applier of successful purchases; the store service calls OnBuyApplied once per
// granted purchase, before it records and saves it.
class IPurchaseListener {
public:
    MG_TYPE_NAME(IPurchaseListener, "Veltrane.Core.Application.Servants.Purchase");
    virtual ~IPurchaseListener() = default;
    virtual Platform::Observable<PurchaseProductReport> OnBoughtProduct() const = 0;
    virtual void OnBuyApplied(const PurchaseProductReport& report) = 0;
};

} // namespace Veltrane::Core::Application::Servants::Purchase

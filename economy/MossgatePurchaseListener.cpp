#include "economy/MossgatePurchaseListener.h"

#include "core/data/AppData.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

void MossgatePurchaseListener::OnBuyApplied(const Core::Application::Servants::Purchase::PurchaseProductReport& report) {
    const std::string& id = report.PurchaseProduct.Id;
    Platform::Log::Info("OnBuyApplied " + id);
    if (id == "no_ads" && _appData) {
        _appData->NoAdsBought.Value(true);
    }
    if (id == "starter_pack_1" && _currencyServant) {
        _currencyServant->AddBoughtGun(GunsType::Gun02);
    }
    _onBoughtProduct.OnNext(report);
}

} // namespace Veltrane::App

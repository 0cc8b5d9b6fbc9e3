/*
 * Turns a reported store purchase into game state in a fixed order: effects tied to the product
 * id, then the payouts, then the announcement to subscribers. A report that repeats a credited
 * transaction still runs the first and last steps; only the payouts are held back.
 */
#include "economy/MossgatePurchaseListener.h"

#include "core/data/AppData.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::App {

using Core::Application::Servants::Purchase::PurchaseProductReport;

void MossgatePurchaseListener::OnBuyApplied(const PurchaseProductReport& report) {
    const std::string& id = report.PurchaseProduct.Id;
    Platform::Log::Info("OnBuyApplied " + id);
    if (id == "no_ads" && _appData) {
        _appData->NoAdsBought.Value(true);
    }
    if (id == "starter_pack_1" && _currencyServant) {
        _currencyServant->AddBoughtGun(GunsType::Gun02);
    }
    try {
        Credit(report);
    } catch (...) {
        // The offer's own effects and its announcement stand without the payouts.
        Platform::Log::Error("The payouts of " + id + " were not credited: " + Platform::Describe(std::current_exception()));
    }
    _onBoughtProduct.OnNext(report);
}

void MossgatePurchaseListener::Credit(const PurchaseProductReport& report) {
    // Without a transaction id a repeat could not be recognised, so such a report gets no payouts.
    if (report.TransactionId.empty() || !_purchaseHandler || !_currenciesData) {
        return;
    }
    auto& credited = _currenciesData->CreditedTransactions;
    if (std::find(credited.begin(), credited.end(), report.TransactionId) != credited.end()) {
        Platform::Log::Info("Already credited: " + report.TransactionId);
        return;
    }
    _purchaseHandler->ApplyPurchase(report.PurchaseProduct);
    // Recorded after the payouts: if ApplyPurchase throws, the id stays out and a later delivery
    // can still be credited.
    credited.push_back(report.TransactionId);
    // New ids go to the back, so the trim drops the oldest.
    if (credited.size() > CurrenciesData::KeptCreditedTransactions) {
        credited.erase(credited.begin(), credited.end() - static_cast<std::ptrdiff_t>(CurrenciesData::KeptCreditedTransactions));
    }
    _currenciesData->SaveNow();
    Platform::KillPoint("purchase.after-credit");
}

} // namespace Veltrane::App

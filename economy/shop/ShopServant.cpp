/*
 * Turns a credited purchase into a fly-in towards the open shop's bar. The handler's stream calls
 * OnBoughtProducts, which queues the refill transactions at once and then starts FlyIn for the
 * visual part. With no shop registered, nothing is queued or shown.
 */
#include "economy/shop/ShopServant.h"

#include "economy/CurrenciesPanelController.h"
#include "economy/RefillTransactions.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App {

Platform::Task<> ShopServant::InitializeAsync() {
    _purchaseHandler->OnPurchasedProducts().Subscribe(_life,
                                                      [this](const IPurchaseHandler::Credited& credited) { OnBoughtProducts(credited); });
    co_return;
}

void ShopServant::OnBoughtProducts(const IPurchaseHandler::Credited& credited) {
    if (_shopController == nullptr || !_refilingServant) {
        return;
    }
    std::vector<std::pair<CurrenciesType, int32_t>> counts;
    for (const auto& [key, amount] : credited) {
        counts.emplace_back(Platform::Enums::RequireFromText<CurrenciesType>(key), static_cast<int32_t>(amount));
    }
    // Queued now, inside the credit, so the fly-in's transactions come before the buyer's next step.
    RefillTransactions::Queue(*_refilingServant, *_currencyServant, _iconsConfig.get(), _render ? &_render->Sprites() : nullptr, counts,
                              RefillSpawnPlace::Shop, _shopController->GetShopAttractorPlaceTypes());
    // Queue has finished with counts by now, so the list can be moved into the task.
    _life.StartTask(FlyIn(*_shopController, std::move(counts)));
}

Platform::Task<> ShopServant::FlyIn(IShopController& shop, std::vector<std::pair<CurrenciesType, int32_t>> counts) {
    const auto table = shop.GetShopAttractorPlaceTypes();
    std::vector<CurrenciesType> currencies;
    for (const auto& [currency, count] : counts) {
        // Currencies without a place in the shop's table are left out: from gold and gems with
        // only gold in the table, the list holds gold alone.
        if (table.contains(currency)) {
            currencies.push_back(currency);
        }
    }
    Core::Panel* panel = shop.ShopPanel();
    if (panel == nullptr) {
        co_return;
    }
    // The panel may be destroyed while this task is suspended, so a Ref is kept to test after the
    // awaits.
    Platform::Ref<Core::Panel> panelRef(panel);
    shop.GenerateSpawnPositions(currencies);
    if (ICurrenciesBagHandler* bag = shop.ShopCurrenciesBagHandler()) {
        bag->TryShowBag(currencies);
    }
    try {
        // Either the panel's destruction or the shop's hiding cancels the animation.
        Platform::CancellationTokenSource linked =
            Platform::CancellationTokenSource::CreateLinked({panel->DestroyToken(), shop.ShopCancellationToken()});
        co_await Platform::NextFrame();
        co_await _refilingServant->ShowRefillingAsync(linked.Token());
    } catch (const Platform::OperationCanceledException&) {
        // The shop hid or went: the credit stands, the icons stop.
        co_return;
    }
    // The address is compared before shop is used again: it may have been withdrawn or replaced
    // during the animation.
    if (_shopController == &shop && panelRef.Get() != nullptr) {
        if (ICurrenciesBagHandler* bag = shop.ShopCurrenciesBagHandler()) {
            co_await bag->TryHideBag();
        }
    }
}

} // namespace Veltrane::App

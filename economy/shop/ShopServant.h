#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/Panel.h"
#include "core/startup/Servant.h"
#include "economy/CurrencyServant.h"
#include "economy/RefillPlaceTypeExt.h"
#include "economy/shop/MossgatePurchaseHandler.h"
#include "gamedata/configs/IconsConfig.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/render/RenderSystem.h"

#include <memory>
#include <optional>
#include <span>

namespace Veltrane::App {

class ICurrenciesPanelController;
class ICurrenciesBagHandler;

// An open shop: the window, or the menu's shop tab. Its bar receives the fly-in of a purchase.
class IShopController {
public:
    virtual ~IShopController() = default;
    // Its destruction stops a running fly-in.
    virtual Core::Panel* ShopPanel() const = 0;
    // Cancelled when the shop hides.
    virtual Platform::CancellationToken ShopCancellationToken() const = 0;
    virtual ICurrenciesPanelController* ShopCurrenciesPanelController() const = 0;
    virtual ICurrenciesBagHandler* ShopCurrenciesBagHandler() const = 0;
    virtual Platform::Observable<Platform::Unit> ShopHide() const = 0;
    virtual void GenerateSpawnPositions(std::span<const CurrenciesType> types) = 0;
    virtual RefillPlaceTypeExt::PlaceTypes GetShopAttractorPlaceTypes() const = 0;
};

// Knows which shop is open and plays the fly-in of every purchase into its bar.
class ShopServant final : public Core::Servant {
public:
    MG_SERVANT(ShopServant, "Veltrane.App");

    void Construct(std::shared_ptr<IPurchaseHandler> purchaseHandler, std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<IconsConfig>> iconsConfig, std::shared_ptr<Core::RefilingServant> refilingServant,
                   Platform::RenderSystem* render) {
        _purchaseHandler = std::move(purchaseHandler);
        _currencyServant = std::move(currencyServant);
        _iconsConfig = iconsConfig.value_or(nullptr);
        _refilingServant = std::move(refilingServant);
        _render = render;
    }

    // A later registration replaces an earlier one.
    void CollectShop(IShopController& shop) { _shopController = &shop; }
    // Clears the registration, whichever shop holds it.
    void RemoveShop(IShopController&) { _shopController = nullptr; }
    // Clears it only when that shop holds it (a shop that goes for good).
    void RemoveIfRegistered(IShopController& shop) {
        if (_shopController == &shop) {
            _shopController = nullptr;
        }
    }
    bool IsShopShowing() const noexcept { return _shopController != nullptr; }
    IShopController* Shop() const noexcept { return _shopController; }

protected:
    Platform::Task<> InitializeAsync() override;

private:
    void OnBoughtProducts(const IPurchaseHandler::Credited& credited);
    Platform::Task<> FlyIn(IShopController& shop, std::vector<std::pair<CurrenciesType, int32_t>> counts);

    std::shared_ptr<IPurchaseHandler> _purchaseHandler;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::RenderSystem* _render = nullptr;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    IShopController* _shopController = nullptr;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App

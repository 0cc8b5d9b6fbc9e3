#pragma once

#include "core/flyin/RefilingServant.h"
#include "core/panels/AddressablePanelController.h"
#include "economy/CurrenciesPanelController.h"
#include "economy/CurrencyServant.h"
#include "economy/RefillPlaceTypeExt.h"
#include "economy/RefillWindow.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/PanelsConfig.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Id.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltrane::App {

// Plays a refund the caller has credited as a fly-in into a currency bar: each currency's icons
// fly from the refill window's spawn positions and its counter counts up to the new balance.
// Refunds asked for while one plays are played in turn, each call's task completing with its own.
class RefillWindowController final {
public:
    MG_TYPE_NAME(RefillWindowController, "Veltrane.App");

    using Refund = std::vector<std::pair<CurrenciesType, Platform::Decimal>>;

    void Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                   std::shared_ptr<PanelsConfig> panelsConfig, std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<IconsConfig>> iconsConfig, std::shared_ptr<Core::RefilingServant> refilingServant,
                   Platform::RenderSystem* render);

    Platform::Task<> ShowRefillWindow(Refund boughtProductsInfo, ICurrenciesBagHandler* currenciesBagHandler);
    // Credits each pair (nothing calls it: the callers credit their refunds).
    void ApplyRewards(const Refund& rewards);

    static RefillPlaceTypeExt::PlaceTypes GetShopAttractorPlaceTypes() { return RefillPlaceTypeExt::GetDefaultAttractorPlaceTypes(); }

private:
    Platform::Task<> Play(std::optional<Platform::Task<>> previous, Refund refund, ICurrenciesBagHandler* bag);
    Platform::Task<> OnBoughtProducts(RefillWindow& window, const Refund& refund, ICurrenciesBagHandler* bag);

    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Platform::Transform> _systemPanelsRoot;
    std::shared_ptr<PanelsConfig> _panelsConfig;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<IconsConfig> _iconsConfig;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    Platform::RenderSystem* _render = nullptr;
    std::optional<Platform::Task<>> _last;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App

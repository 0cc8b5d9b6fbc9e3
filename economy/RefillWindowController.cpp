/*
 * Plays the fly-in of a refund inside a hidden window that is loaded for it and unloaded
 * afterwards. ShowRefillWindow chains each call behind the last one, Play owns the window's
 * lifetime and logs failures, and OnBoughtProducts queues the transactions, places their start
 * points and waits for the flight. The wallet is credited separately through ApplyRewards, which
 * has to come first because the counters start from the balance minus the refund.
 */
#include "economy/RefillWindowController.h"

#include "core/widgets/UiKit.h"
#include "economy/CurrencyExtension.h"
#include "economy/DefaultSpawnPositionItem.h"
#include "economy/RefillTransactions.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App {

void RefillWindow::GenerateSpawnPositions(std::span<const CurrenciesType> currencies, RefillSpawnPlace spawnPlace,
                                          const RefillPlaceTypeExt::PlaceTypes& table) {
    RefillTransactions::GenerateSpawnPositions(_spawnPositionsRoot.Get(), _refilingServant.get(), currencies, spawnPlace, table);
}

void RefillWindowController::Construct(std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                                       Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                                       std::shared_ptr<PanelsConfig> panelsConfig, std::shared_ptr<CurrencyServant> currencyServant,
                                       std::optional<std::shared_ptr<IconsConfig>> iconsConfig,
                                       std::shared_ptr<Core::RefilingServant> refilingServant, Platform::RenderSystem* render) {
    _addressablePanelController = std::move(addressablePanelController);
    _systemPanelsRoot = systemPanelsRoot.value;
    _panelsConfig = std::move(panelsConfig);
    _currencyServant = std::move(currencyServant);
    // Without an icons config the pointer stays null and the icons fly without a sprite.
    _iconsConfig = iconsConfig ? std::move(*iconsConfig) : nullptr;
    _refilingServant = std::move(refilingServant);
    _render = render;
}

Platform::Task<> RefillWindowController::ShowRefillWindow(Refund boughtProductsInfo, ICurrenciesBagHandler* currenciesBagHandler) {
    // Each refund waits for the one before it: a second call neither cuts the first short nor
    // leaves its caller waiting for nothing.
    Platform::Task<> play = Play(_last, std::move(boughtProductsInfo), currenciesBagHandler);
    // Play has already taken its copy of the former _last, so the new task waits for its
    // predecessor and not for itself.
    _last = play;
    _life.StartTask(play);
    return play;
}

// The refund is taken by value because the coroutine can outlive the call that started it. The bag
// is a plain pointer and must stay alive until the task ends.
Platform::Task<> RefillWindowController::Play(std::optional<Platform::Task<>> previous, Refund refund, ICurrenciesBagHandler* bag) {
    if (previous && !previous->IsCompleted()) {
        try {
            co_await *previous;
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation of the earlier refund ends this one too, while an ordinary failure lets
            // it go on.
            throw;
        } catch (...) {
            // The earlier refund logged its own failure.
        }
    }
    try {
        auto* window = co_await _addressablePanelController->LoadPanel<RefillWindow>(
            Platform::AssetReference(_panelsConfig->RefillWindow.Key()), _systemPanelsRoot.Get());
        // Active, so that its spawn positions are laid out where the icons leave from; it draws nothing.
        window->GetGameObject().SetActive(true);
        co_await OnBoughtProducts(*window, refund, bag);
        // It was never shown: it goes at once.
        _addressablePanelController->UnloadPanel(*window);
    } catch (const Platform::OperationCanceledException&) {
        // Passed on without logging, so a cancelled flight is not reported as an error and the
        // awaiting caller sees the cancellation.
        throw;
    } catch (...) {
        Platform::Log::Error("RefillWindowController: " + Platform::Describe(std::current_exception()));
    }
}

Platform::Task<> RefillWindowController::OnBoughtProducts(RefillWindow& window, const Refund& refund, ICurrenciesBagHandler* bag) {
    const auto table = GetShopAttractorPlaceTypes();
    std::vector<std::pair<CurrenciesType, int32_t>> counts;
    for (const auto& [currency, amount] : refund) {
        counts.emplace_back(currency, CurrencyExtension::WholeAmount(amount));
    }
    const std::vector<CurrenciesType> currencies =
        RefillTransactions::Queue(*_refilingServant, *_currencyServant, _iconsConfig.get(), _render ? &_render->Sprites() : nullptr, counts,
                                  RefillSpawnPlace::Default, table);
    // Only the kinds that Queue placed get a start point and are shown to the bag.
    window.GenerateSpawnPositions(currencies, RefillSpawnPlace::Default, table);
    if (bag != nullptr) {
        bag->TryShowBag(currencies);
    }
    // The start points created above get one frame before the flight begins.
    co_await Platform::NextFrame();
    // The window's destroy token ties the flight to the window that hosts its start points.
    co_await _refilingServant->ShowRefillingAsync(window.DestroyToken());
    if (bag != nullptr) {
        co_await bag->TryHideBag();
    }
}

void RefillWindowController::ApplyRewards(const Refund& rewards) {
    for (const auto& [currency, amount] : rewards) {
        // The amount is credited as it stands, whereas the fly-in counts with its WholeAmount.
        _currencyServant->AddResource(currency, amount);
    }
}

} // namespace Veltrane::App

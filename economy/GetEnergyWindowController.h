/*
 * Declares the controller that opens the get-energy window and takes its ad, purchase and close
 * clicks. Dependencies come in through Construct rather than a constructor, so a freshly made
 * object holds none of them and Show has to come after it. The window reference, its dimming, the
 * running task and the busy flag live side by side as the state of one open window.
 */
#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/AddressablePanelController.h"
#include "core/systempanels/SystemPanelsController.h"
#include "economy/CurrencyServant.h"
#include "economy/GetEnergyWindow.h"
#include "economy/shop/ShopWindowController.h"
#include "gamedata/configs/PanelsConfig.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Id.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "services/ads/ShowRewardedAdServant.h"
#include "services/analytics/AnalyticsController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::App {

// The get-energy window: an ad for one point, 100 diamonds for ten (the shop when they are
// short). One window at a time: a second Show while one is open waits for that one.
class GetEnergyWindowController final {
public:
    MG_TYPE_NAME(GetEnergyWindowController, "Veltrane.App");

    static constexpr int32_t CountPerAd = 1;
    static constexpr int32_t CountPerPurchase = 10;
    // Together with CountPerPurchase this sets the rate: 100 / 10 = 10 diamonds a point.
    static constexpr int32_t PurchasePrice = 100;

    // Parameters wrapped in std::optional or OptionalId may be absent, while the matching fields
    // are plain pointers and references, so a missing dependency can show there only as null.
    void Construct(std::shared_ptr<Core::ShowRewardedAdServant> showRewardedAdServant, std::shared_ptr<PanelsConfig> panelsConfig,
                   std::shared_ptr<Core::AddressablePanelController> addressablePanelController,
                   Platform::OptionalId<"MenuWindowsRoot", Platform::Ref<Platform::Transform>> menuWindowsRoot,
                   Platform::OptionalId<"SystemPanelsRoot", Platform::Ref<Platform::Transform>> systemPanelsRoot,
                   std::optional<std::shared_ptr<Core::SystemPanelsController>> systemPanelsController,
                   std::shared_ptr<CurrencyServant> currencyServant,
                   std::optional<std::shared_ptr<ShopWindowController>> shopWindowController,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   std::optional<std::shared_ptr<Scenes::AnalyticsController>> analyticsController);

    // Completes when the window has closed.
    Platform::Task<> Show(std::string source);
    // A borrowed pointer that is null while no window is held; test it before use.
    GetEnergyWindow* Window() const { return _energyWindow.Get(); }

    Platform::Task<> OnAdClicked();
    Platform::Task<> OnPurchaseClicked();
    void OnClose();

private:
    Platform::Task<> Run(std::string source);

    std::shared_ptr<Core::ShowRewardedAdServant> _showRewardedAdServant;
    std::shared_ptr<PanelsConfig> _panelsConfig;
    std::shared_ptr<Core::AddressablePanelController> _addressablePanelController;
    Platform::Ref<Platform::Transform> _menuWindowsRoot;
    std::shared_ptr<Core::SystemPanelsController> _systemPanelsController;
    std::shared_ptr<CurrencyServant> _currencyServant;
    std::shared_ptr<ShopWindowController> _shopWindowController;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<Scenes::AnalyticsController> _analyticsController;
    Platform::Ref<GetEnergyWindow> _energyWindow;
    // The window's own dimming, released with its close.
    Core::PanelsBackgroundHandle _background;
    std::optional<Platform::Task<>> _running;
    bool _busy = false;
    // Declared last, so it is destroyed first, while the running task, the window reference and
    // the dependencies above still exist.
    Platform::Lifetime _life;
};

} // namespace Veltrane::App

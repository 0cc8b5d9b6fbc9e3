/*
 * Follows one applied purchase through the listener, for ordinary packs and for the product that
 * removes ads. Each case builds its own log, app data and listener, subscribes to the published
 * reports and then calls OnBuyApplied directly. The log line, the report and the ads flag are all
 * read straight after that call.
 */
#include "core/data/AppData.h"
#include "economy/MossgatePurchaseListener.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core::Application::Servants::Purchase;

TEST(MossgatePurchaseListener, EveryGrantIsLoggedAndPublishedAndNoAdsSwitchesTheAdsOff) {
    struct Case {
        const char* id;
        bool noAds;
    };
    const std::vector<Case> cases{{"coffe_pack", false}, {"starter_pack_1", false}, {"no_ads", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Platform::LogService log;
        auto record = std::make_shared<Platform::RecordingLogSink>();
        log.AddSink(record);
        Platform::LogService::Scope scope(log);
        auto appData = std::make_shared<Veltrane::Core::AppData>();
        Veltrane::App::MossgatePurchaseListener listener;
        listener.Construct(appData, nullptr, nullptr, nullptr);
        std::vector<std::string> published;
        Platform::Disposable subscription = listener.OnBoughtProduct().Subscribe(
            [&](const PurchaseProductReport& report) { published.push_back(report.PurchaseProduct.Id); });

        // The payout list is empty on purpose of the case: the flag has to follow from the
        // product's id alone.
        listener.OnBuyApplied(PurchaseProductReport(
            PurchaseProductResult::Success, PurchaseProduct(c.id, Platform::StoreProductType::Consumable, {}, PurchaseType::InApp)));
        EXPECT_TRUE(record->Contains(std::string("OnBuyApplied ") + c.id));
        EXPECT_EQ(published, (std::vector<std::string>{c.id}));
        // Checked both ways, so a pack that switched the ads off would fail as well.
        EXPECT_EQ(appData->NoAdsBought.Value(), c.noAds);
    }
}

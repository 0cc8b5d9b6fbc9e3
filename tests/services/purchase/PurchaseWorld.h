/*
 * Builds the purchase service with its listener, connectivity service and AppData, and moves it
 * forward frame by frame. Each save request replaces one text with the whole section, and Start
 * reads that text back, which is how state crosses a restart. Fetch and Buy start a task and run
 * frames until it completes, so tests can call them like plain functions. Tests about overlapping
 * or half-finished work use the service and Frames directly.
 */
#pragma once

// The purchase service over the store stand-in, with AppData kept on a pretend disk (the text
// the data service would write at each save) so a restart can read back what was saved.

#include "core/data/AppData.h"
#include "platform/json/Json.h"
#include "services/connectivity/InternetConnectionServant.h"
#include "services/purchase/PurchaseServant.h"
#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PurchaseTests {

using namespace Veltrane::Core::Application::Servants::Purchase;

// Notes every granted purchase by id.
struct RecordingListener final : IPurchaseListener {
    Platform::Observable<PurchaseProductReport> OnBoughtProduct() const override { return _bought.AsObservable(); }
    void OnBuyApplied(const PurchaseProductReport& report) override { applied.push_back(report.PurchaseProduct.Id); }
    std::vector<std::string> applied;
    // Present to satisfy the interface: OnBuyApplied records ids and sends nothing through this
    // subject.
    Platform::Subject<PurchaseProductReport> _bought;
};

// Each call builds a new config, so a test may change its own. Tests also pick products by
// position, [1] for pack_1 and [3] for starter_pack_1, so the order must hold.
inline std::shared_ptr<PurchaseProductsConfig> GameProducts() {
    auto config = std::make_shared<PurchaseProductsConfig>();
    config->PurchaseProducts = {
        PurchaseProduct("coffe_pack", Platform::StoreProductType::Consumable, {{"coins", 500}}, PurchaseType::InApp),
        PurchaseProduct("pack_1", Platform::StoreProductType::Consumable, {{"coins", 3000}}, PurchaseType::InApp),
        PurchaseProduct("no_ads", Platform::StoreProductType::NonConsumable, {}, PurchaseType::InApp),
        PurchaseProduct("starter_pack_1", Platform::StoreProductType::NonConsumable, {{"coins", 1000}}, PurchaseType::InApp),
    };
    return config;
}

struct PurchaseWorld {
    using Settings = std::map<std::string, std::string>;
    PurchaseWorld() : PurchaseWorld(Settings{}) {}
    explicit PurchaseWorld(const Settings& settings) : sdk(settings) { Start(); }
    ~PurchaseWorld() { Stop(); }

    void Start() {
        appData = std::make_shared<Veltrane::Core::AppData>();
        // Restoring comes before Construct, so the service starts with the saved purchases and
        // applied transactions. An empty text means a first start and leaves AppData at its
        // defaults.
        if (!disk.empty()) {
            Platform::Json::Populate(static_cast<Veltrane::Core::DataModule&>(*appData), disk);
        }
        saves =
            appData->OnSaveRequested().Subscribe([this](Veltrane::Core::DataModule* section) { disk = Platform::Json::ToText(*section); });
        // A new listener for each start makes its list cover the current run only.
        listener = std::make_shared<RecordingListener>();
        network = std::make_shared<Veltrane::Core::InternetConnectionServant>();
        servant = std::make_shared<PurchaseServant>();
        servant->Construct(GameProducts(), network, appData, {listener}, sdk.sdk.get());
    }
    void Stop() {
        servant.reset();
        // The save callback captures this world and writes to its disk text, so the subscription
        // ends here, before those members are destroyed.
        saves.Dispose();
    }
    // A kill: nothing more runs (no confirm in a later frame), then a new start over the same
    // data folder and disk.
    void KillAndRestart() {
        Stop();
        // The service was given a raw pointer to the SDK. It is released before the restart, and
        // its successor receives the pointer afresh in Start.
        sdk.Restart();
        Start();
    }

    void Frames(int count) { sdk.Frames(count); }
    template <class T>
    T Await(const Platform::Task<T>& task, int frames = 120) {
        // A completed task costs no frame. The default limit of 120 is two seconds at the 60
        // frames per second the tests count with, so slower work needs a larger limit.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    PurchaseLoadResult Fetch() { return Await(servant->FetchAdditionalProducts()); }
    PurchaseProductResult Buy(const std::string& id) {
        // Held for the whole loop, because product refers into this list while Await runs.
        const auto config = GameProducts();
        for (const PurchaseProduct& product : config->PurchaseProducts) {
            if (product.Id == id) {
                return Await(servant->BuyAsync(product)).PurchaseProductResult;
            }
        }
        ADD_FAILURE() << "no product " << id;
        return PurchaseProductResult::ProductNotFound;
    }
    std::string StoreFile() const { return sdk.ReadData(Platform::Store::StateFile); }

    // Declared first and so destroyed last, after the services that were given its pointer.
    SdkTests::SdkWorld sdk;
    std::string disk;
    std::shared_ptr<Veltrane::Core::AppData> appData;
    Platform::Disposable saves;
    std::shared_ptr<RecordingListener> listener;
    std::shared_ptr<Veltrane::Core::InternetConnectionServant> network;
    std::shared_ptr<PurchaseServant> servant;
};

} // namespace PurchaseTests

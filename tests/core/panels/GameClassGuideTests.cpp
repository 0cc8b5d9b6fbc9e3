// The class that platform/GameClassGuide.md walks through, compiled and played as written there, so
// the guide cannot drift from the code.
#include "tests/core/support/UiTestSupport.h"

#include "platform/async/Waits.h"
#include "platform/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace CoreUiTests {
namespace {

// Plays a component that waits two seconds, mirrors a coin count as text, opens a window and keeps
// the player's answer. The fixture binds one shared wallet into the container, so a test changes
// the coins from outside and reads the effect in the banner's public fields. Injection has to
// happen before the wait ends, because the coroutine then uses both injected pointers.
struct Wallet {
    Platform::ReactiveProperty<int> Coins{0};
};

// ---- as in the guide -------------------------------------------------------------------------
class CoinsBanner final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(CoinsBanner, "Veltrane.Guide");

    void Construct(std::shared_ptr<Wallet> wallet, std::shared_ptr<AddressablePanelController> panels) {
        _wallet = std::move(wallet);
        _panels = std::move(panels);
    }

    std::string Shown;                  // what the banner says
    std::optional<WindowResult> Answer; // what the player chose

private:
    void Start() override { StartTask(Run()); }

    Platform::Task<> Run() {
        co_await Platform::Delay(2.0);
        // Subscribing delivers the current value at once: coins set to 5 during the wait show as
        // "5 coins" with no further change. Passing the banner as owner ends the subscription with
        // it; the lambda captures this and must not outlive it.
        _wallet->Coins.Subscribe(*this, [this](int coins) { Shown = std::to_string(coins) + " coins"; });
        auto* window = co_await _panels->LoadPanel<TestWindow>(Platform::AssetReference("Tests/TestWindow"), &GetTransform());
        Answer = co_await window->ShowAndWaitResult(true);
    }

    std::shared_ptr<Wallet> _wallet;
    std::shared_ptr<AddressablePanelController> _panels;
};
// -----------------------------------------------------------------------------------------------

class GameClassGuide : public ::testing::Test {
protected:
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    // Members are initialised in declaration order, so wallet has to stay above r for the binding
    // to find it constructed.
    RegistryWorld r{[this](Platform::Container& c) { c.Bind<Wallet>().FromInstance(wallet); }};

    CoinsBanner& AddBanner() {
        Platform::GameObject& holder = r.canvas.CreateChild("Banner");
        CoinsBanner& banner = holder.AddComponent<CoinsBanner>();
        r.context.GetContainer().InjectGameObject(holder);
        return banner;
    }
    TestWindow* ShownWindow() {
        // Stays null while no TestWindow is registered, which lets tests poll this method frame by
        // frame.
        TestWindow* window = nullptr;
        r.registry->TryGetPanel(window);
        return window;
    }
};

TEST_F(GameClassGuide, TheBannerWaitsFollowsTheCoinsAndGetsTheAnswer) {
    CoinsBanner& banner = AddBanner();
    wallet->Coins.Value(5);
    r.world.Frames(60); // one second: still waiting
    EXPECT_EQ(banner.Shown, "");
    // Makes 130 frames in all, ten more than the 120 that two seconds take.
    r.world.Frames(70);
    EXPECT_EQ(banner.Shown, "5 coins");
    wallet->Coins.Value(8);
    EXPECT_EQ(banner.Shown, "8 coins");

    ASSERT_TRUE(r.world.FramesUntil([&] { return ShownWindow() != nullptr; }, 10));
    Platform::Forget(ShownWindow()->Answer(WindowResult::Ok));
    ASSERT_TRUE(r.world.FramesUntil([&] { return banner.Answer.has_value(); }, 60));
    EXPECT_EQ(*banner.Answer, WindowResult::Ok);
}

TEST_F(GameClassGuide, ADestroyedBannerStopsFollowingAndNeverResumes) {
    const char* stages[] = {"during the wait", "while the window is up"};
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stages[stage]);
        CoinsBanner& banner = AddBanner();
        // 30 frames is half a second, inside the delay; 130 is past it and leaves about ten for
        // the window to load.
        r.world.Frames(stage == 0 ? 30 : 130);
        Platform::GameObject& holder = banner.GetGameObject();
        holder.Destroy(); // the banner is freed at the end of this frame: any later write is a use after free
        r.world.Frames(200);
        // The wallet outlives both rounds; 100 and then 101 are real changes that a leftover
        // observer would receive.
        wallet->Coins.Value(stage + 100);
        EXPECT_EQ(wallet->Coins.ObserverCount(), 0u);
    }
}

} // namespace
} // namespace CoreUiTests

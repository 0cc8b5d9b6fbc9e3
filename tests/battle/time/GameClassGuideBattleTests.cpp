// The battle class that platform/GameClassGuide.md walks through (a hold of the battle clock, an
// optional collaborator, an interface a higher layer answers), compiled and played as written there.
#include "battle/time/TimeScaleManager.h"
#include "tests/battle/support/BattleObjectsRun.h"

#include "platform/anim/TweenEngine.h"
#include "platform/di/Context.h"
#include "platform/di/Lifecycle.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Veltrane::App::Scenes::Game;

namespace {

// Stands in for a real sound and counts its plays, so a test can tell "played once" from "not
// played".
struct HintSound {
    int played = 0;
    void Play() { ++played; }
};

// ---- as in the guide -------------------------------------------------------------------------
// Declared in the battle's layer, answered by a layer above it.
class IAmmoOffer {
public:
    virtual ~IAmmoOffer() = default;
    virtual bool CanOffer() const = 0;
};

// Construct has to run before Initialize, which uses the clock it stores, and Initialize before
// Show, or Paused would miss the change that Show causes.
class ReloadHint final : public Platform::IInitializable {
public:
    MG_TYPE_NAME(ReloadHint, "Veltrane.Guide");

    void Construct(std::shared_ptr<TimeScaleManager> clock, std::shared_ptr<IAmmoOffer> offer,
                   std::optional<std::shared_ptr<HintSound>> sound) {
        _clock = std::move(clock);
        _offer = std::move(offer);
        // An absent optional becomes a null pointer here, so Show has a single null test to make.
        _sound = sound.value_or(nullptr);
    }
    void Initialize() override {
        // The callback captures this, so the subscription is tied to _life and ends with the hint.
        _clock->IsPause.Subscribe(_life, [this](bool paused) { Paused = paused; });
    }

    // The battle stops until Hide, or until the hint goes.
    void Show() {
        _pause = _clock->RequestPause();
        Offered = _offer->CanOffer();
        if (_sound) {
            _sound->Play();
        }
    }
    void Hide() { _pause.Release(); }

    bool Offered = false;
    bool Paused = false;

private:
    std::shared_ptr<TimeScaleManager> _clock;
    std::shared_ptr<IAmmoOffer> _offer;
    std::shared_ptr<HintSound> _sound; // null when no sound is bound
    PauseHandle _pause;
    // Declared last and so destroyed first: the hint stops following the clock before _pause lets
    // go, and the release can't call back into a hint that is half gone.
    Platform::Lifetime _life;
};
// -----------------------------------------------------------------------------------------------

// The higher layer's answer.
class ShopAmmoOffer final : public IAmmoOffer {
public:
    MG_TYPE_NAME(ShopAmmoOffer, "Veltrane.Guide");
    bool CanOffer() const override { return true; }
};

struct HintWorld {
    // Declared before the context, so the runtime is built first and outlives everything the
    // container made.
    Platform::Runtime run{BattleTest::QuietRun()};
    std::shared_ptr<HintSound> sound = std::make_shared<HintSound>();
    Platform::Context context;

    explicit HintWorld(bool withSound) {
        Platform::Container& c = context.GetContainer();
        c.Bind<TimeScaleManager>();
        c.Bind<IAmmoOffer>().To<ShopAmmoOffer>();
        if (withSound) {
            // The hint gets the very object the test reads; when unbound it still exists and its
            // count stays 0.
            c.Bind<HintSound>().FromInstance(sound);
        }
        c.Bind<ReloadHint>();
        context.Run();
    }
    TimeScaleManager& Clock() { return *context.GetContainer().Resolve<TimeScaleManager>(); }
    std::shared_ptr<ReloadHint> Hint() { return context.GetContainer().Resolve<ReloadHint>(); }
};

// Runs the same hint with and without the optional binding. Its hold is the sole one, so the scale
// goes from 0 straight back to 1 on Hide.
TEST(GameClassGuideBattle, TheHintHoldsTheClockAsksTheShopAndPlaysItsSoundWhenBound) {
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound ? "with a sound" : "without a sound");
        HintWorld world(withSound);
        std::shared_ptr<ReloadHint> hint = world.Hint();
        hint->Show();
        EXPECT_TRUE(hint->Offered);
        EXPECT_TRUE(hint->Paused);
        EXPECT_EQ(world.Clock().TimeScale.Value(), 0.0f);
        EXPECT_EQ(world.sound->played, withSound ? 1 : 0);
        hint->Hide();
        EXPECT_FALSE(hint->Paused);
        EXPECT_EQ(world.Clock().TimeScale.Value(), 1.0f);
    }
}

TEST(GameClassGuideBattle, AHintThatGoesWhileShownReleasesTheClockAndStopsFollowingIt) {
    HintWorld world(false);
    // Taken as a baseline, because the world itself may already have observers on the clock.
    const auto following = world.Clock().IsPause.ObserverCount();
    {
        // Built by hand rather than resolved, so this pointer is the sole owner and the closing
        // brace destroys the hint.
        auto hint = std::make_shared<ReloadHint>();
        hint->Construct(world.context.GetContainer().Resolve<TimeScaleManager>(), std::make_shared<ShopAmmoOffer>(), std::nullopt);
        hint->Initialize();
        hint->Show();
        EXPECT_EQ(world.Clock().PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 1);
        EXPECT_EQ(world.Clock().IsPause.ObserverCount(), following + 1);
    }
    // Hide was not called: destroying the handle and the lifetime is what brought both counts
    // back.
    EXPECT_EQ(world.Clock().PauseCount(std::string(TimeScaleManager::TotalGroupsID)), 0);
    EXPECT_EQ(world.Clock().TimeScale.Value(), 1.0f);
    EXPECT_EQ(world.Clock().IsPause.ObserverCount(), following);
}

} // namespace

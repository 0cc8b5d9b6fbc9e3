// Reward fly-ins: the emission rate, a counter counting up as the icons arrive, the matching of
// attractors and spawn positions by name, and the ends of a fly-in (last particle, a destroyed
// counter, a cancelled token, a missing attractor).
#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/BaseRefillingSpawner.h"
#include "core/flyin/FlyInTemplates.h"
#include "core/flyin/RefilingServant.h"
#include "core/widgets/UiKit.h"
#include "platform/async/Forget.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace FlyInTests {

// A currency counter as the economy's counters behave: it starts from InitialCount when
// prepared, counts one per arrived icon and settles on FinishCount at the end.
class CounterAttractor final : public BaseRefillingAttractor {
public:
    // Transactions name their counter by this text.
    std::string name = "Coins";
    bool isDefault = false;
    // Stays -1 until Prepare runs, a number no transaction in these tests starts from.
    int value = -1;
    int prepared = 0;
    int arrived = 0;
    int lastCalls = 0;
    // The count after each arrival, so a test can check the first and last steps and not just the
    // end.
    std::vector<int> values;

    std::string AttractorName() const override { return name; }
    bool IsDefault() const override { return isDefault; }
    void Prepare(const std::shared_ptr<RefillTransaction>& transaction) override {
        ++prepared;
        value = transaction->InitialCount;
        RefillTransactions.push_back(transaction);
    }
    // One arrival adds one, whatever amount the transaction carries.
    void OnParticleFinish(BaseRefillingSpawner&) override {
        ++arrived;
        ++value;
        values.push_back(value);
    }
    void OnLastParticleFinish(BaseRefillingSpawner& spawner) override {
        ++lastCalls;
        // Assigned from the transaction and not added up, so the total is right even when some
        // icons never arrive. With 10 at the start and 20 to add, it ends on 30 after an early
        // stop too.
        value = spawner.RefillTransaction()->FinishCount();
    }
};

// A reward item the icons leave from.
class SpawnPosition final : public Platform::Component, public IRefillingSpawnPositionInfo {
public:
    std::string name = "WinReward";
    // Must be set before AddToRefilingServant, which dereferences it. The fixture's Position()
    // does so.
    RefilingServant* servant = nullptr;
    bool destroyOnFinished = false;
    Platform::Ref<Platform::GameObject> destroyed;

    const std::string& SpawnerName() const override { return name; }
    // The cast is unchecked. It holds because Position() puts this component on an object made by
    // UiKit::MakeRect.
    Platform::RectTransform* SpawnRectTransform() const override { return static_cast<Platform::RectTransform*>(&GetTransform()); }
    bool DestroyOnFinished() const override { return destroyOnFinished; }
    Platform::GameObject* DestroyedObject() const override { return destroyed.Get(); }
    RefilingServant* GetRefilingServant() const override { return servant; }
    void AddToRefilingServant() override { servant->AddRefillSpawnerPosition(Platform::Ref<IRefillingSpawnPositionInfo>(this)); }
};

// Holds one world, a canvas with a root for the spawners, and the servant under test. A test adds
// counters and spawn positions, queues transactions, calls ShowRefillingAsync and then steps the
// world's frames until the returned task completes.
struct FlyInTest : ::testing::Test {
    // Declared first because the canvas and the spawners' root are references into it. Members are
    // destroyed in reverse order, so the fixture's hold on the servant goes before the world does.
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::RectTransform& spawnersRoot = UiKit::MakeStretched(canvas, "SpawnersRoot");
    std::shared_ptr<RefilingServant> servant = std::make_shared<RefilingServant>();
    std::shared_ptr<Platform::Sprite> coin = UiKit::Sprite(Platform::Testing::RunSprites(), Theme::DotSprite);

    void SetUp() override {
        FlyInTemplates::Register(world.Engine().Prefabs());
        servant->Construct({Platform::Ref<Platform::Transform>(&spawnersRoot)}, world.Engine());
    }

    // Leaves the counter unregistered. The tests call InitializeResource themselves, since whether
    // that comes before or after queueing decides when Prepare runs.
    CounterAttractor& Counter(std::string name = "Coins", glm::vec2 at = {300, 800}) {
        auto& rect = UiKit::MakeRect(canvas, name + "Counter", {120, 120}, at);
        auto& counter = rect.GetGameObject().AddComponent<CounterAttractor>();
        counter.name = std::move(name);
        return counter;
    }
    // Unlike Counter(), this registers the position with the servant at once, so it can be matched
    // by the next show.
    SpawnPosition& Position(std::string name = "WinReward", glm::vec2 at = {0, -300}) {
        auto& rect = UiKit::MakeRect(canvas, name, {200, 200}, at);
        auto& position = rect.GetGameObject().AddComponent<SpawnPosition>();
        position.name = std::move(name);
        position.servant = servant.get();
        position.AddToRefilingServant();
        return position;
    }
    // Takes the attractor before the spawner, the reverse of the RefillTransaction constructor,
    // because the tests vary the attractor more often.
    std::shared_ptr<RefillTransaction> Transaction(int initial, int count, std::string attractor = "Coins",
                                                   std::string spawner = "WinReward") {
        return std::make_shared<RefillTransaction>(std::move(spawner), std::move(attractor), initial, count, coin);
    }
};

// The rate is twice the count, held between 2 and 40: 7 gives 14, 500 stops at 40, and zero or a
// negative count still gives 2.
TEST(FlyInRate, TwiceTheCountFromTwoToForty) {
    const std::pair<int, float> cases[] = {{0, 2}, {1, 2}, {7, 14}, {20, 40}, {500, 40}, {-3, 2}};
    for (auto [count, rate] : cases) {
        EXPECT_FLOAT_EQ(BaseRefillingSpawner::EmissionRateFor(count), rate) << count;
    }
}

TEST_F(FlyInTest, TwentyCoinsCountTheCounterUpOneByOneFromInitialToFinish) {
    auto& counter = Counter();
    Position();
    servant->InitializeResource(counter);
    auto transaction = Transaction(100, 20);
    servant->AddRefillTransaction(transaction);
    EXPECT_EQ(counter.prepared, 1) << "queued after the counter registered: prepared at once";
    EXPECT_EQ(counter.value, 100);

    Platform::Task<> show = servant->ShowRefillingAsync({});
    // The transaction is under way and its spawner exists as soon as the call returns, before a
    // frame has run.
    EXPECT_EQ(transaction->TransactionStatus, RefillTransactionStatus::InProgress);
    ASSERT_EQ(servant->RunningSpawnerCount(), 1u);
    bool sawMiddle = false;
    ASSERT_TRUE(world.FramesUntil([&] {
        // Remembered across frames, because by the time the task completes the counter already
        // stands at 120. Both ends are excluded, so a jump straight from 100 to 120 would fail.
        sawMiddle = sawMiddle || (counter.value > 100 && counter.value < 120);
        return show.IsCompleted();
    }));
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(sawMiddle) << "the icons arrive one after the other";
    // 40 icons a second for the emitter's half second: one icon per coin.
    EXPECT_EQ(counter.arrived, 20);
    EXPECT_EQ(counter.values.front(), 101);
    EXPECT_EQ(counter.values.back(), 120);
    EXPECT_EQ(counter.value, transaction->FinishCount());
    EXPECT_EQ(counter.lastCalls, 1);
    EXPECT_EQ(transaction->TransactionStatus, RefillTransactionStatus::Realized);
    EXPECT_TRUE(servant->Transactions().empty());
    EXPECT_EQ(servant->RunningSpawnerCount(), 0u);
    EXPECT_FALSE(servant->IsContainsSpawner("WinReward")) << "a spawn position serves one fly-in";
    // The spawner's object is given one more frame to leave its root.
    world.Frames(1);
    EXPECT_EQ(spawnersRoot.GetGameObject().ChildCount(), 0u);
}

// A second ShowRefillingAsync while the first plays starts only what was queued since: the
// first call's transactions are not flown twice, and each call ends with its own.
TEST_F(FlyInTest, OverlappingShowsStartOnlyTheTransactionsStillQueued) {
    auto& counter = Counter();
    servant->InitializeResource(counter);
    Position();
    auto first = Transaction(100, 10);
    servant->AddRefillTransaction(first);
    Platform::Task<> showFirst = servant->ShowRefillingAsync({});
    ASSERT_EQ(servant->RunningSpawnerCount(), 1u);
    // A position serves one fly-in, so the second transaction brings its own under another name.
    Position("SecondReward", {100, -300});
    // Starts at 110, where the first one finishes (100 + 10). Queueing it prepares the counter at
    // once, which sets its value to 110 while the first icons are still to come, so the checks
    // below use arrivals and not the value.
    auto second = Transaction(110, 5, "Coins", "SecondReward");
    servant->AddRefillTransaction(second);
    Platform::Task<> showSecond = servant->ShowRefillingAsync({});
    EXPECT_EQ(servant->RunningSpawnerCount(), 2u) << "one spawner per transaction";
    ASSERT_TRUE(world.FramesUntil([&] { return showFirst.IsCompleted() && showSecond.IsCompleted(); }));
    // Ten icons from the first and five from the second. Flying the first again would give more.
    EXPECT_EQ(counter.arrived, 15);
    EXPECT_EQ(counter.lastCalls, 2);
    EXPECT_EQ(first->TransactionStatus, RefillTransactionStatus::Realized);
    EXPECT_EQ(second->TransactionStatus, RefillTransactionStatus::Realized);
}

TEST_F(FlyInTest, ATransactionQueuedBeforeItsCounterRegistersIsPreparedWhenItDoes) {
    auto transaction = Transaction(5, 3);
    servant->AddRefillTransaction(transaction);
    auto& counter = Counter();
    EXPECT_EQ(counter.prepared, 0);
    servant->InitializeResource(counter);
    EXPECT_EQ(counter.prepared, 1);
    EXPECT_EQ(counter.value, 5);
    // A second Prepare would put the value back to InitialCount and lose whatever had been counted
    // since.
    servant->InitializeResource(counter);
    EXPECT_EQ(counter.prepared, 1) << "registering twice changes nothing";
    EXPECT_EQ(servant->AttractorCount(), 1u);
}

TEST_F(FlyInTest, AnInactiveCounterHandsItsFlyInToTheDefaultOne) {
    auto& named = Counter("Diamonds");
    auto& fallback = Counter("TopBar", {-300, 800});
    fallback.isDefault = true;
    servant->InitializeResource(fallback);
    servant->InitializeResource(named);
    // Switched off after registering, so the servant still knows a counter by the right name and
    // has to pass it over for being inactive.
    named.GetGameObject().SetActive(false);
    Position();
    servant->AddRefillTransaction(Transaction(0, 4, "Diamonds"));
    Platform::Task<> show = servant->ShowRefillingAsync({});
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }));
    EXPECT_EQ(named.arrived, 0);
    EXPECT_EQ(fallback.arrived, 4) << "4 coins: 8 icons a second for half a second";
    EXPECT_EQ(fallback.lastCalls, 1);
}

TEST_F(FlyInTest, DestroyingTheCounterMidFlightEndsTheFlyInWithOneLastCall) {
    auto& counter = Counter();
    auto& position = Position();
    position.destroyOnFinished = true;
    auto& reward = world.Create("RewardItem");
    position.destroyed = &reward;
    servant->InitializeResource(counter);
    auto transaction = Transaction(0, 20);
    servant->AddRefillTransaction(transaction);
    Platform::Task<> show = servant->ShowRefillingAsync({});
    // Waits for the first arrival, so the counter is destroyed with the fly-in truly under way.
    // The check on arrivedBefore makes sure it has not already finished.
    ASSERT_TRUE(world.FramesUntil([&] { return counter.arrived > 0; }));
    const int arrivedBefore = counter.arrived;
    ASSERT_LT(arrivedBefore, 20);
    // A local copy, so that nothing has to be read from the counter after Destroy.
    int lastCalls = 0;
    // Read what the counter saw while it was being destroyed.
    counter.GetGameObject().OnDestroyed().Subscribe([&](Platform::Unit) { lastCalls = counter.lastCalls; }).Detach();
    counter.GetGameObject().Destroy();
    // No frame has run since Destroy, so the last call must have been made during the destruction
    // itself.
    EXPECT_EQ(lastCalls, 1);
    ASSERT_TRUE(world.FramesUntil([&] { return show.IsCompleted(); }, 5));
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(transaction->TransactionStatus, RefillTransactionStatus::Realized);
    EXPECT_TRUE(servant->Transactions().empty());
    EXPECT_EQ(servant->RunningSpawnerCount(), 0u);
    // The servant drops a destroyed counter without being told to.
    EXPECT_EQ(servant->AttractorCount(), 0u);
    EXPECT_FALSE(Platform::Ref<Platform::GameObject>(&reward).IsAlive()) << "the reward item goes with its fly-in";
}

TEST_F(FlyInTest, ACancelledTokenEndsTheFlyInWithinAFrameAndTheCallStillCompletes) {
    auto& counter = Counter();
    Position();
    servant->InitializeResource(counter);
    auto transaction = Transaction(10, 20);
    servant->AddRefillTransaction(transaction);
    // Cancelling writes to standard output. Capturing it lets the end of the test check that
    // something was written.
    testing::internal::CaptureStdout();
    Platform::CancellationTokenSource source;
    Platform::Task<> show = servant->ShowRefillingAsync(source.Token());
    world.Frames(5);
    source.Cancel();
    // The wait is abandoned at once (the cancellation is written out, the call completes)...
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    // ... and the spawner ends within a frame.
    world.Frames(1);
    EXPECT_EQ(counter.lastCalls, 1);
    // The full 10 + 20 although the flight was cut short: the last call settles the counter on the
    // finish count.
    EXPECT_EQ(counter.value, 30);
    EXPECT_EQ(transaction->TransactionStatus, RefillTransactionStatus::Realized);
    EXPECT_TRUE(servant->Transactions().empty());
    // Runs on well past the end, to catch a late particle calling the counter again.
    world.Frames(30);
    EXPECT_EQ(counter.lastCalls, 1) << "particles still out report nothing after the end";
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_EQ(spawnersRoot.GetGameObject().ChildCount(), 0u);
}

TEST_F(FlyInTest, AMissingCounterOrSpawnPositionFailsTheCallQuietlyAndKeepsTheQueue) {
    testing::internal::CaptureStdout();
    Position();
    // The spawn position exists, but no counter is called Nobody.
    servant->AddRefillTransaction(Transaction(0, 5, "Nobody"));
    Platform::Task<> show = servant->ShowRefillingAsync({});
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    // The failed call leaves its transaction in the list.
    EXPECT_EQ(servant->Transactions().size(), 1u);

    auto& counter = Counter("Nobody");
    servant->InitializeResource(counter);
    // Now the counter is there and this transaction's spawn position is not. The earlier
    // transaction has both by this point.
    servant->AddRefillTransaction(Transaction(0, 5, "Nobody", "Elsewhere"));
    Platform::Task<> again = servant->ShowRefillingAsync({});
    // Ends the capture that began before the first call, so the messages of both calls are in this
    // one string.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_NE(out.find("Can't find attractor Nobody"), std::string::npos);
    EXPECT_NE(out.find("Can't find spawn position Elsewhere"), std::string::npos);
    // Both transactions remain when the second call has completed, including the one that could be
    // matched.
    EXPECT_EQ(servant->Transactions().size(), 2u);
}

} // namespace FlyInTests

#include "SceneTestSupport.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/reactive/ReactiveProperty.h"

#include <memory>
#include <string>

namespace Platform::SceneTests {
namespace {

using OwnedTaskTest = SceneFixture;

// A component written the short way: no token, no alive check. Every resumption writes into the
// component, so one after its destruction is a use-after-free under the sanitizer build.
class Patrol : public Component {
public:
    Patrol(Events& log, ReactiveProperty<int>& alarm, Task<int> order) : _log(log), _alarm(alarm), _order(std::move(order)) {}

    void Start() override { StartTask(Run()); }

    Task<> Run() {
        auto payload = std::make_unique<std::string>("held by the frame"); // freed with it
        co_await Delay(2.0);
        _steps.push_back("waited");
        _log.push_back("waited");
        const int level = co_await _alarm.AsObservable().Where([](int v) { return v >= 3; }).FirstAsync();
        _steps.push_back("alarm");
        _log.push_back("alarm " + std::to_string(level));
        const int order = co_await _order;
        _steps.push_back("order");
        _log.push_back("order " + std::to_string(order) + " " + *payload);
    }

private:
    Events& _log;
    ReactiveProperty<int>& _alarm;
    Task<int> _order;
    std::vector<std::string> _steps;
};

TEST_F(OwnedTaskTest, AComponentDestroyedWhileItsTaskWaitsNeverResumes) {
    // Destroyed while waiting on the delay, on the reactive value, and on a result.
    const char* stages[] = {"delay", "reactive value", "result"};
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stages[stage]);
        events.clear();
        ReactiveProperty<int> alarm(0);
        TaskCompletionSource<int> order;
        GameObject& o = scene.CreateGameObject("Patrol");
        o.AddComponent<Patrol>(events, alarm, order.GetTask());
        engine->RunFrames(1);
        if (stage >= 1) {
            engine->RunFrames(130);
            EXPECT_EQ(events, (Events{"waited"}));
        }
        if (stage >= 2) {
            alarm.Value(4);
            EXPECT_EQ(events, (Events{"waited", "alarm 4"}));
        }
        const Events before = events;
        o.Destroy();
        EXPECT_EQ(alarm.ObserverCount(), 0u); // the wait's subscription went with the frame
        engine->RunFrames(130);
        alarm.Value(5);
        order.TrySetResult(9);
        engine->RunFrames(2);
        EXPECT_EQ(events, before);
    }
    EXPECT_FALSE(sink->Contains(LogLevel::Error, ""));
}

TEST_F(OwnedTaskTest, AnUndisturbedOwnedTaskRunsToItsEnd) {
    ReactiveProperty<int> alarm(3); // already high: the wait ends at once
    TaskCompletionSource<int> order;
    GameObject& o = scene.CreateGameObject("Patrol");
    o.AddComponent<Patrol>(events, alarm, order.GetTask());
    engine->RunFrames(130);
    order.TrySetResult(1);
    EXPECT_EQ(events, (Events{"waited", "alarm 3", "order 1 held by the frame"}));
    o.Destroy();
}

} // namespace
} // namespace Platform::SceneTests

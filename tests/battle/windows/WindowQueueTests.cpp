/*
 * Drives GameSceneWindowsController on its own, with no scene or window, through scripted requests
 * and panel removals. Play feeds a script to a new queue, keeps one entry per request and
 * compares, after each step, the requests that have had their turn with the script's list. A
 * request either gets its turn at once or holds a task that a later removal completes; the last
 * test checks that disposing the queue cancels such a task.
 */
#include "battle/session/GameSceneWindowsController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Veltrane::App::Scenes::Game::GameSceneWindowsController;

namespace {

// A script of requests ("+Name") and panel removals ("-Name"); after each step, which requests
// have their turn (shown at once or released).
struct Step {
    std::string action;
    // The list only grows: a request stays in it after its panel is removed, so {0, 1} after
    // "-PauseWindow" still names request 0.
    std::vector<int> shown; // request numbers, in asking order
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void Play(const Case& c) {
    SCOPED_TRACE(c.name);
    GameSceneWindowsController queue;
    queue.Construct(nullptr);
    queue.Initialize();
    std::vector<std::optional<Platform::Task<>>> turns; // none: shown at once
    std::vector<bool> immediate;
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.action);
        const std::string name = step.action.substr(1);
        if (step.action[0] == '+') {
            Platform::TaskCompletionSource<> tcs;
            const bool waits = queue.TryAddToWaitingList(name, tcs);
            // The completion source is local to this step, so the entry keeps its task. A request
            // shown at once needs an entry too, because a request's number is its index in turns.
            turns.push_back(waits ? std::optional(tcs.GetTask()) : std::nullopt);
        } else {
            queue.OnRemovePanel(name);
        }
        std::vector<int> shown;
        for (size_t i = 0; i < turns.size(); ++i) {
            if (!turns[i] || turns[i]->IsCompletedSuccessfully()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        EXPECT_EQ(shown, step.shown);
    }
}

} // namespace

TEST(GameSceneWindows, BlockingWindowsTakeTurns) {
    // In the script with two copies of FailWindow, the first "-FailWindow" releases request 1,
    // which takes the turn under the same name; PauseWindow then waits as request 2 until the
    // second "-FailWindow".
    const std::vector<Case> cases{
        {"pause first, then the fail window waits for the pause window's removal",
         {{"+PauseWindow", {0}}, {"+FailWindow", {0}}, {"-PauseWindow", {0, 1}}}},
        {"another name shows at once and changes nothing",
         {{"+SettingsWindow", {0}},
          {"+PauseWindow", {0, 1}},
          {"+SettingsWindow", {0, 1, 2}},
          {"+FailWindow", {0, 1, 2}},
          {"-SettingsWindow", {0, 1, 2}},
          {"-PauseWindow", {0, 1, 2, 3}}}},
        {"two waiting windows are released one per removal, in asking order",
         {{"+PauseWindow", {0}},
          {"+FailWindow", {0}},
          {"+AbilitiesUpgradingWindow", {0}},
          {"-PauseWindow", {0, 1}},
          {"-FailWindow", {0, 1, 2}}}},
        {"a second copy of a name waits behind the first",
         {{"+FailWindow", {0}}, {"+FailWindow", {0}}, {"-FailWindow", {0, 1}}, {"+PauseWindow", {0, 1}}, {"-FailWindow", {0, 1, 2}}}},
        {"a removal of a panel never asked for releases nothing",
         {{"+PauseWindow", {0}}, {"+FailWindow", {0}}, {"-ShopWindow", {0}}, {"-AbilitiesUpgradingWindow", {0}}}},
        {"after the last removal the next request shows at once", {{"+PauseWindow", {0}}, {"-PauseWindow", {0}}, {"+FailWindow", {0, 1}}}},
    };
    for (const Case& c : cases) {
        Play(c);
    }
}

TEST(GameSceneWindows, DisposeCancelsTheWaitingTurns) {
    GameSceneWindowsController queue;
    queue.Construct(nullptr);
    queue.Initialize();
    Platform::TaskCompletionSource<> first;
    Platform::TaskCompletionSource<> second;
    EXPECT_FALSE(queue.TryAddToWaitingList("PauseWindow", first));
    ASSERT_TRUE(queue.TryAddToWaitingList("FailWindow", second));
    // Taken before Dispose, so the task's end can be read once the queue has dropped its waiting
    // list.
    const Platform::Task<> waiting = second.GetTask();
    queue.Dispose();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

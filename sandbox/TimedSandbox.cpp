/*
 * The commands look up the timed systems in the loaded scenes each time they run, then call a
 * debug or game method on one of them or read its state. Commands without arguments go through one
 * helper that does the lookup, and the expect commands do their own. A missing system throws,
 * whereas an expectation that does not hold returns a text starting with "error:". Events are
 * noted only after timed.watch has subscribed to the systems, so it must run before the actions
 * that timed.expect-events checks.
 */
#include "sandbox/TimedSandbox.h"

#include "economy/timed/DailyRewardButton.h"
#include "economy/timed/DailyRewardSystemV2.h"
#include "economy/timed/EnergySystem.h"
#include "economy/timed/LivesSystem.h"
#include "economy/timed/RandomDailyReward/RandomDailyRewardSystem.h"
#include "economy/timed/TimedRewardsInstaller.h"
#include "economy/timed/TimerSystemsManager.h"
#include "platform/async/Disposable.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/io/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Veltrane::App::TimeBased {

namespace {

// The host scene's systems (null when it is not loaded).
struct Systems {
    // Plain pointers that own nothing: they are found anew for each command and not kept, since
    // the scene may be unloaded between two of them.
    TimerSystemsManager* manager = nullptr;
    LivesSystem* lives = nullptr;
    EnergySystem* energy = nullptr;
    DailyRewardSystemV2* daily = nullptr;
    RandomDailyReward::RandomDailyRewardSystem* random = nullptr;
};

Systems Find() {
    Platform::SceneManager& scenes = Platform::Engine::Current().Scenes();
    Systems found;
    found.manager = Platform::FindObjectOfType<TimerSystemsManager>(scenes, true);
    found.lives = Platform::FindObjectOfType<LivesSystem>(scenes, true);
    found.energy = Platform::FindObjectOfType<EnergySystem>(scenes, true);
    found.daily = Platform::FindObjectOfType<DailyRewardSystemV2>(scenes, true);
    found.random = Platform::FindObjectOfType<RandomDailyReward::RandomDailyRewardSystem>(scenes, true);
    return found;
}

// Turns a null from Find into an exception naming the system, so a command fails only over the
// systems it really uses.
template <class T>
T& Need(T* system, const char* what) {
    if (system == nullptr) {
        throw Platform::InvalidOperationException(std::string("no ") + what + " (is the TimedRewards scene loaded?)");
    }
    return *system;
}

// The order of the tests decides: a claimed day reads "claimed" even if it is the current one, and
// "current" is given only to a day that is available and unclaimed.
std::string DayState(const DailyRewardButton& button) {
    if (button.IsClaimed()) {
        return "claimed";
    }
    if (!button.IsAvailable()) {
        return "locked";
    }
    return button.IsCurrentDay() ? "current" : "available";
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

// What the systems published since `timed.watch`.
struct Watch {
    // One word per event, such as "gained:4" or "random:" with the reward's name, in order of
    // arrival.
    std::vector<std::string> events;
    std::vector<Platform::Disposable> subscriptions;
};

} // namespace

void TimedSandbox::RegisterScenes(const AddScene& addScene) {
    addScene(TimedRewardsInstaller::SceneName, TimedRewardsInstaller::BuildScene);
}

void TimedSandbox::Register(const AddCommand& addCommand) {
    // Wraps an action that takes no arguments; words given to such a command are ignored.
    // `addCommand` is captured by reference, which holds because this helper is used only inside
    // Register, while `run` is copied into the command that outlives it.
    auto simple = [&addCommand](std::string name, std::function<std::string(Systems&)> run) {
        addCommand(std::move(name), [run](const std::vector<std::string>&) {
            Systems systems = Find();
            return run(systems);
        });
    };
    simple("timed.status", [](Systems& s) {
        // The panel is called first, so it has shown its status even if a system read below is
        // missing and the command throws.
        Need(s.manager, "status panel").ShowSystemStatus();
        const LivesSystem& lives = Need(s.lives, "lives system");
        // With 3 lives, 1 bonus life, 20 energy and a streak of 2 this reads "lives 3+1 energy 20
        // streak 2".
        return Platform::Format("lives {0}+{1} energy {2} streak {3}", lives.CurrentLives().Value(), lives.BonusLives().Value(),
                                Need(s.energy, "energy system").CurrentEnergy().Value(),
                                Need(s.daily, "daily system").CurrentStreak().Value());
    });
    simple("timed.reset-all", [](Systems& s) {
        Need(s.manager, "status panel").ResetAllSystems();
        return std::string();
    });
    simple("timed.test-notification", [](Systems& s) {
        Need(s.manager, "status panel").TestNotifications();
        return std::string();
    });
    simple("timed.lives.add", [](Systems& s) {
        Need(s.lives, "lives system").DebugAddLife();
        return std::string();
    });
    simple("timed.lives.remove", [](Systems& s) {
        Need(s.lives, "lives system").DebugRemoveLife();
        return std::string();
    });
    simple("timed.lives.reset", [](Systems& s) {
        Need(s.lives, "lives system").DebugResetData();
        return std::string();
    });
    simple("timed.energy.use", [](Systems& s) {
        Need(s.energy, "energy system").DebugUseEnergy();
        // Need has already thrown if the pointer was null, so it can be used directly here.
        return std::to_string(s.energy->CurrentEnergy().Value());
    });
    simple("timed.energy.refill", [](Systems& s) {
        Need(s.energy, "energy system").DebugRefillEnergy();
        return std::to_string(s.energy->CurrentEnergy().Value());
    });
    simple("timed.daily.claim", [](Systems& s) {
        Need(s.daily, "daily system").DebugForceClaimReward();
        return std::string();
    });
    simple("timed.daily.reset", [](Systems& s) {
        Need(s.daily, "daily system").DebugResetRewards();
        return std::string();
    });
    simple("timed.daily.tomorrow", [](Systems& s) {
        Need(s.daily, "daily system").DebugSimulateTomorrow();
        return std::string();
    });
    simple("timed.random.generate", [](Systems& s) {
        Need(s.random, "random reward system").DebugForceGenerateReward();
        return std::string();
    });
    simple("timed.random.reset", [](Systems& s) {
        Need(s.random, "random reward system").DebugResetRandomRewards();
        return std::string();
    });
    simple("timed.random.claim", [](Systems& s) {
        RandomDailyReward::RandomDailyRewardSystem& random = Need(s.random, "random reward system");
        // The claim is handed over as a task run on the system itself, and the command returns
        // without waiting for its end, so a script should leave it time before checking the
        // outcome.
        Platform::StartTask(random, random.ClaimTodaysReward());
        return std::string();
    });
    simple("timed.random.reroll", [](Systems& s) {
        Need(s.random, "random reward system").RerollTodaysReward();
        return std::string();
    });
    addCommand("timed.expect-days", [](const std::vector<std::string>& args) {
        Systems s = Find();
        std::vector<std::string> states;
        for (const Platform::Ref<DailyRewardButton>& ref : Need(s.daily, "daily system").Buttons()) {
            // A button whose reference no longer resolves still takes its place as "gone", which
            // keeps the later days at their positions.
            states.push_back(ref.Get() != nullptr ? DayState(*ref.Get()) : "gone");
        }
        // Without words the command just prints the states. With words, number and order must both
        // match: "claimed current locked" fits exactly three buttons.
        if (!args.empty() && states != args) {
            return "error: the days are " + Join(states);
        }
        return Join(states);
    });
    addCommand("timed.expect-random", [](const std::vector<std::string>& args) {
        Systems s = Find();
        const std::optional<DailyReward>& reward = Need(s.random, "random reward system").TodaysReward().Value();
        const std::string shown = reward ? reward->rewardName + " " + std::to_string(reward->rewardAmount) : std::string("none");
        // The amount is written after the name, so a reward named Coins with amount 100 reads
        // "Coins 100" and is matched by those two words.
        if (args.size() >= 2 && shown != args[0] + " " + args[1]) {
            return "error: the reward is " + shown;
        }
        return shown;
    });
    addCommand("timed.expect-keys", [](const std::vector<std::string>& args) {
        if (args.empty()) {
            // Written as a std::string because the lambda's return type is deduced and all its
            // returns must agree.
            return std::string("error: which record?");
        }
        const std::optional<std::string> text = Platform::Runtime::Current().Preferences().Get(args[0]);
        if (!text) {
            return "error: no record " + args[0];
        }
        // The ordered type keeps the keys as they stand in the text, which makes their order
        // checkable. With exceptions switched off, broken text gives a discarded value that fails
        // the object test below.
        const nlohmann::ordered_json record = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (!record.is_object()) {
            return "error: " + args[0] + " is not a JSON object";
        }
        std::vector<std::string> keys;
        for (const auto& item : record.items()) {
            keys.push_back(item.key());
        }
        // Stepping past the record name is valid because empty arguments were turned away above.
        const std::vector<std::string> expected(args.begin() + 1, args.end());
        if (!expected.empty() && keys != expected) {
            return "error: the keys are " + Join(keys);
        }
        return Join(keys);
    });
    // Shared by the two commands below, so what one collects the other can read.
    auto watch = std::make_shared<Watch>();
    addCommand("timed.watch", [watch](const std::vector<std::string>&) {
        Systems s = Find();
        // The old subscriptions are dropped before new ones are made, so repeating the command
        // does not note an event twice. This happens before the systems are checked, so a watch
        // that then fails has already discarded the earlier notes.
        watch->subscriptions.clear();
        watch->events.clear();
        std::weak_ptr<Watch> weak = watch;
        // Holds the Watch weakly, so an event raised after it is gone is dropped.
        auto note = [weak](std::string event) {
            if (auto w = weak.lock()) {
                w->events.push_back(std::move(event));
            }
        };
        LivesSystem& lives = Need(s.lives, "lives system");
        watch->subscriptions.push_back(lives.OnLifeGained().Subscribe([note](int32_t total) { note("gained:" + std::to_string(total)); }));
        watch->subscriptions.push_back(lives.OnLifeLost().Subscribe([note](int32_t left) { note("lost:" + std::to_string(left)); }));
        DailyRewardSystemV2& daily = Need(s.daily, "daily system");
        watch->subscriptions.push_back(
            daily.OnStreakBroken().Subscribe([note](int previous) { note("broken:" + std::to_string(previous)); }));
        watch->subscriptions.push_back(daily.OnRewardClaimed().Subscribe(
            [note](const DailyRewardSystemV2::ClaimedReward& claimed) { note("claimed:" + std::to_string(claimed.second)); }));
        RandomDailyReward::RandomDailyRewardSystem& random = Need(s.random, "random reward system");
        watch->subscriptions.push_back(
            random.OnRewardGenerated().Subscribe([note](const DailyReward& reward) { note("random:" + reward.rewardName); }));
        return std::string();
    });
    addCommand("timed.expect-events", [watch](const std::vector<std::string>& args) {
        // The expected events, in order, among the noted ones.
        std::size_t at = 0;
        // Each noted event moves on at most one expected word, and others in between are skipped.
        // With "gained:4", "lost:3", "gained:5" noted, the words "gained:4 gained:5" hold, but
        // "gained:5 gained:4" stops after its first word and fails.
        for (const std::string& event : watch->events) {
            if (at < args.size() && event == args[at]) {
                ++at;
            }
        }
        // Some expected word was not reached. Without any words this cannot happen, and the
        // command simply lists the notes.
        if (at < args.size()) {
            return "error: noted " + Join(watch->events);
        }
        return Join(watch->events);
    });
}

} // namespace Veltrane::App::TimeBased

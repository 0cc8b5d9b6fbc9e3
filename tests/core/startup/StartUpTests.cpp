// Start-up over the whole servant table of the game, with stand-in servants for the ones later
// work provides: who starts when, failures, the scene check and the hand-over.
#include "core/app/GameApplication.h"
#include "core/app/StartingPointer.h"
#include "core/startup/CoreExtension.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/async/Waits.h"
#include "platform/di/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "tests/core/support/CoreTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace StandIns {

// Which servants to fail, and for how many frames each one initialises.
struct Script {
    // Keyed by servant name. A servant without an entry initialises without waiting for a frame.
    std::map<std::string, int> frames;
    // These throw after their frames have passed, so one name can stand in both tables and fail
    // late.
    std::vector<std::string> failing;
    std::vector<std::pair<std::string, int64_t>> initializing; // name, frame
    std::vector<std::string> finished;                         // in order of completion
};
// The container creates the servants, so the test cannot hand them its script and they reach it
// through this pointer. Probe does not check it for null: StartScene may only be loaded while a
// StartUp test has it set.
Script* g_script = nullptr;

class Probe : public Servant {
protected:
    // Notes the start, waits the scripted frames, notes the end and throws last if the name is on
    // the failing list. A failing servant is therefore found in finished as well.
    Platform::Task<> InitializeAsync() override {
        const std::string name(Name());
        g_script->initializing.emplace_back(name, Platform::Engine::Current().Time().FrameCount());
        // Looked up with count first, because operator[] alone would add an entry for each servant
        // that has none.
        const int frames = g_script->frames.count(name) ? g_script->frames[name] : 0;
        // With zero frames there is no co_await at all, so the servant runs to its end within the
        // frame it starts in.
        if (frames > 0) co_await Platform::DelayFrames(frames);
        g_script->finished.push_back(name);
        if (std::find(g_script->failing.begin(), g_script->failing.end(), name) != g_script->failing.end()) {
            throw std::runtime_error(name + " broke");
        }
    }
};

// The name becomes both the class and the text that Name() returns, which is the key used in
// Script and in the tables below. The remaining arguments are the types it waits for; with none
// the list is empty.
#define STAND_IN(Name, ...)                                \
    class Name final : public Probe {                      \
    public:                                                \
        MG_SERVANT(Name, "StandIns");                      \
        using DependsOn = Platform::TypeList<__VA_ARGS__>; \
    }

// Declared dependencies first.
STAND_IN(CurrencyServant);
STAND_IN(DataServant);
STAND_IN(FirebaseServant);
STAND_IN(AppMetricaServant);
STAND_IN(InternetConnectionServant);
STAND_IN(UserInfo);
STAND_IN(SpinnerServant);
STAND_IN(StartFlowServant, DataServant);
// Waits for both, so the slower of the two decides when it starts.
STAND_IN(RemoteConfigServant, InternetConnectionServant, FirebaseServant);
STAND_IN(AdServant, UserInfo, DataServant);
STAND_IN(LevelsGroupsProgressionServant, DataServant);
STAND_IN(ShopServant);
STAND_IN(EnergyServant, CurrencyServant);
STAND_IN(InGamePurchasingServant, CurrencyServant);
STAND_IN(PlayerExperienceServant);
STAND_IN(LevelsRemoteConfigCollector, LevelsGroupsProgressionServant);
STAND_IN(FirebaseAnalyticsNetwork, FirebaseServant);
STAND_IN(AppMetricaNetwork, AppMetricaServant);
STAND_IN(AnalyticsServant);
STAND_IN(FacebookServant);
STAND_IN(TenjinServant, DataServant);
STAND_IN(FirebaseRemoteConfigServant, RemoteConfigServant);
STAND_IN(AudioServant);
STAND_IN(UserDataServant, DataServant);
STAND_IN(GDPRServant, StartFlowServant, DataServant);
// SystemPanelsController is the real class, bound as an instance and not through BindServant. It
// is not among the thirty servants, and naming it here does not hold up the start.
STAND_IN(ShowRewardedAdServant, AdServant, SystemPanelsController, SpinnerServant);
STAND_IN(RefilingServant);
STAND_IN(LevelsProviderServant);
STAND_IN(FeedbacksServant);
STAND_IN(PurchaseServant);

// The game installer's servants, in its order.
class GameServantsInstaller final : public Platform::Component, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& c) override {
        // The order of these calls becomes the order of the servant list. It need not follow the
        // dependencies: EnergyServant is bound before CurrencyServant, for which it waits.
        CoreExtension::BindServant<ShopServant>(c);
        CoreExtension::BindServant<EnergyServant>(c);
        CoreExtension::BindServant<CurrencyServant>(c);
        CoreExtension::BindServant<InGamePurchasingServant>(c);
        CoreExtension::BindServant<PlayerExperienceServant>(c);
    }
};

// The core installer's servants, in its order, and the objects the application needs.
class CoreServantsInstaller final : public Platform::Component, public Platform::IInstaller {
public:
    // Both references have to be set before InstallBindings runs, since it binds the objects they
    // point to. BuildStartScene does so.
    Platform::Ref<SystemPanelsController> panels;
    Platform::Ref<GameApplication> application;
    void InstallBindings(Platform::Container& c) override {
        // First in this installer, so it takes index 5 in the list, right after the five game
        // servants.
        CoreExtension::BindServant<LevelsRemoteConfigCollector>(c);
        c.BindInterfacesAndSelfTo<GameApplication>().FromInstance(application.Get());
        c.BindInterfacesAndSelfTo<SystemPanelsController>().FromInstance(panels.Get()).NonLazy();
        CoreExtension::BindServant<FirebaseAnalyticsNetwork>(c);
        CoreExtension::BindServant<AppMetricaNetwork>(c);
        CoreExtension::BindServant<StartFlowServant>(c);
        CoreExtension::BindServant<AnalyticsServant>(c);
        CoreExtension::BindServant<FirebaseServant>(c);
        CoreExtension::BindServant<FacebookServant>(c);
        CoreExtension::BindServant<TenjinServant>(c);
        CoreExtension::BindServant<FirebaseRemoteConfigServant>(c);
        CoreExtension::BindServant<RemoteConfigServant>(c);
        CoreExtension::BindServant<AppMetricaServant>(c);
        CoreExtension::BindServant<DataServant>(c);
        CoreExtension::BindServant<InternetConnectionServant>(c);
        CoreExtension::BindServant<SpinnerServant>(c);
        CoreExtension::BindServant<AudioServant>(c);
        CoreExtension::BindServant<UserDataServant>(c);
        CoreExtension::BindServant<GDPRServant>(c);
        CoreExtension::BindServant<AdServant>(c);
        CoreExtension::BindServant<ShowRewardedAdServant>(c);
        CoreExtension::BindServant<UserInfo>(c);
        CoreExtension::BindServant<RefilingServant>(c);
        CoreExtension::BindServant<LevelsProviderServant>(c);
        CoreExtension::BindServant<LevelsGroupsProgressionServant>(c);
        CoreExtension::BindServant<FeedbacksServant>(c);
        CoreExtension::BindServant<PurchaseServant>(c);
    }
};

class ProbeApplication final : public GameApplication {
    MG_CLASS(ProbeApplication, "StandIns");
    using InjectBase = GameApplication;
    // A counter and not a flag, so that a second start would show.
    int starts = 0;
    int64_t startFrame = -1;
    void BindConcreteClass(Platform::Container& c) override { c.Bind<ProbeApplication>().FromInstance(this); }

protected:
    // Takes the place of the game's own start: the hand-over ends here, with a count and a frame
    // number.
    void StartGame() override {
        ++starts;
        startFrame = Platform::Engine::Current().Time().FrameCount();
    }
};

// The start scene of these tests: panels, application, context with the game installer, core
// installer, start-up object last.
void BuildStartScene(Platform::Scene scene) {
    auto& panels = scene.CreateGameObject("SystemPanels").AddComponent<SystemPanelsController>();
    auto& app = scene.CreateGameObject("App").AddComponent<ProbeApplication>();
    auto& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    // The two installers arrive by different ways: the game installer is added to the context
    // here, the core installer is given to the starting pointer below.
    context.AddInstaller(contextObject.AddComponent<GameServantsInstaller>());
    auto& core = scene.CreateGameObject("CoreInstaller").AddComponent<CoreServantsInstaller>();
    core.panels = &panels;
    core.application = &app;
    auto& pointer = scene.CreateGameObject("StartingPointer").AddComponent<StartingPointer>();
    pointer.SetCoreInstaller(&core);
    // Fixed values, so that start-up does not depend on the machine running the test. By the
    // policy table at the end they belong to the 60 class.
    pointer.SetDeviceInfo(DeviceInfo{2000, 8, 4000});
}

} // namespace StandIns

namespace {

using namespace StandIns;

struct StartUp : ::testing::Test {
    CoreTests::World world;
    Script script;
    void SetUp() override {
        // Set before a scene is loaded, because servants write to the script as soon as they
        // initialise. The scene is only registered here, which lets a test fill in the script
        // before it loads the scene.
        g_script = &script;
        world.Scenes().Register("StartScene", BuildStartScene);
    }
    void TearDown() override { g_script = nullptr; }

    // Looked up anew on each call, because a reload replaces the objects. A pointer kept from
    // before the reload would be stale.
    StartingPointer* Pointer() {
        return Platform::FindFirstComponentOfType<StartingPointer>(world.Scenes().GetSceneByName("StartScene"), true);
    }
    ProbeApplication* App() {
        return Platform::FindFirstComponentOfType<ProbeApplication>(world.Scenes().GetSceneByName("StartScene"), true);
    }
    // Gives -1 for a servant that never began to initialise.
    int64_t InitFrame(const std::string& name) const {
        for (auto& [n, f] : script.initializing)
            if (n == name) return f;
        return -1;
    }
    size_t InitIndex(const std::string& name) const {
        for (size_t i = 0; i < script.initializing.size(); ++i)
            if (script.initializing[i].first == name) return i;
        return SIZE_MAX;
    }
    // SIZE_MAX stands for "never finished" and sorts behind every real position, so a check that
    // something finished earlier fails for such a servant.
    size_t FinishIndex(const std::string& name) const {
        auto it = std::find(script.finished.begin(), script.finished.end(), name);
        return it == script.finished.end() ? SIZE_MAX : static_cast<size_t>(it - script.finished.begin());
    }
};

// Stands in binding order, because the test below compares neighbours. A change of order in the
// installers has to be made here as well.
const std::vector<std::string> kIndependent = {
    "ShopServant",       "CurrencyServant",       "PlayerExperienceServant",   "AnalyticsServant", "FirebaseServant", "FacebookServant",
    "AppMetricaServant", "DataServant",           "InternetConnectionServant", "SpinnerServant",   "AudioServant",    "UserInfo",
    "RefilingServant",   "LevelsProviderServant", "FeedbacksServant",          "PurchaseServant"};

// Repeats the dependencies from the STAND_IN lines. ShowRewardedAdServant is listed without
// SystemPanelsController, which leaves no entry in the script to compare with. With the 16
// independent ones these 14 make up the whole list of 30.
const std::vector<std::pair<std::string, std::vector<std::string>>> kDependants = {
    {"EnergyServant", {"CurrencyServant"}},
    {"InGamePurchasingServant", {"CurrencyServant"}},
    {"LevelsRemoteConfigCollector", {"LevelsGroupsProgressionServant"}},
    {"FirebaseAnalyticsNetwork", {"FirebaseServant"}},
    {"AppMetricaNetwork", {"AppMetricaServant"}},
    {"StartFlowServant", {"DataServant"}},
    {"TenjinServant", {"DataServant"}},
    {"FirebaseRemoteConfigServant", {"RemoteConfigServant"}},
    {"RemoteConfigServant", {"InternetConnectionServant", "FirebaseServant"}},
    {"UserDataServant", {"DataServant"}},
    {"GDPRServant", {"StartFlowServant", "DataServant"}},
    {"AdServant", {"UserInfo", "DataServant"}},
    {"ShowRewardedAdServant", {"AdServant", "SpinnerServant"}},
    {"LevelsGroupsProgressionServant", {"DataServant"}},
};

TEST_F(StartUp, IndependentServantsStartInTheFirstFrameInListOrderAndDependantsFollowTheirDependencies) {
    // Make the waits visible: a few servants take frames to initialise.
    script.frames = {{"DataServant", 3},
                     {"CurrencyServant", 2},
                     {"FirebaseServant", 1},
                     {"InternetConnectionServant", 4},
                     {"StartFlowServant", 2},
                     {"AdServant", 1},
                     {"LevelsGroupsProgressionServant", 1},
                     {"RemoteConfigServant", 1}};
    world.Scenes().LoadScene("StartScene");
    // Far more than needed: the longest chains take five frames, for example DataServant 3 and
    // StartFlowServant 2 before GDPRServant can start.
    world.Run(30);

    auto* pointer = Pointer();
    ASSERT_NE(pointer, nullptr);
    // Five from the game installer and 25 from the core installer.
    ASSERT_EQ(pointer->Servants().size(), 30u);
    // The game installer's servants come first.
    EXPECT_EQ(pointer->Servants()[0]->Name(), "ShopServant");
    EXPECT_EQ(pointer->Servants()[5]->Name(), "LevelsRemoteConfigCollector");

    const int64_t first = InitFrame("ShopServant");
    // Also rules out the -1 of a servant that never started, with which the comparisons below
    // would mean nothing.
    ASSERT_GE(first, 1);
    for (size_t i = 0; i < kIndependent.size(); ++i) {
        SCOPED_TRACE(kIndependent[i]);
        EXPECT_EQ(InitFrame(kIndependent[i]), first);
        if (i > 0) {
            EXPECT_LT(InitIndex(kIndependent[i - 1]), InitIndex(kIndependent[i]));
        }
    }
    for (const auto& [name, deps] : kDependants) {
        SCOPED_TRACE(name);
        // Needed before the comparison: a dependant that never started has the index SIZE_MAX and
        // would pass as later than its dependency.
        ASSERT_NE(InitIndex(name), SIZE_MAX);
        for (const auto& dep : deps) {
            // The two positions come from different lists. A servant starts before it finishes, so
            // when the one at place k of finished has ended, at least k + 1 have started, and a
            // dependant that waited for it stands at k + 1 or later.
            EXPECT_LT(FinishIndex(dep), InitIndex(name)) << "waits for " << dep;
            // The same in frames: DataServant takes 3, so StartFlowServant starts no earlier than
            // first + 3, and GDPRServant, after 2 more, no earlier than first + 5. A dependency
            // without an entry counts as 0 frames.
            EXPECT_GE(InitFrame(name), InitFrame(dep) + script.frames[dep]);
        }
    }
    // Dependencies initialise side by side: the one frame of FirebaseServant passes within the
    // four of InternetConnectionServant and adds nothing. A dependant starts in the same frame in
    // which its last dependency gets ready, or the sum would be larger.
    EXPECT_EQ(InitFrame("FirebaseRemoteConfigServant"), first + 5); // after RemoteConfig (4 + 1 frames)
    for (const auto& servant : pointer->Servants()) EXPECT_EQ(servant->State(), ServantState::Ready) << servant->Name();
    EXPECT_EQ(App()->starts, 1);
}

TEST_F(StartUp, AFailingServantEndsFailedItsDependantsStillRunAndTheGameStillStarts) {
    // Covers both moments of failure: AdServant throws after two frames, CurrencyServant in the
    // frame it starts in.
    script.frames = {{"AdServant", 2}};
    script.failing = {"AdServant", "CurrencyServant"};
    world.Scenes().LoadScene("StartScene");
    world.Run(10);

    auto* pointer = Pointer();
    ASSERT_NE(pointer, nullptr);
    auto state = [&](std::string_view name) {
        for (const auto& s : pointer->Servants())
            if (s->Name() == name) return s->State();
        // A name that is not in the list reads as Disabled and so fails each of the checks below.
        return ServantState::Disabled;
    };
    EXPECT_EQ(state("AdServant"), ServantState::Failed);
    EXPECT_EQ(state("CurrencyServant"), ServantState::Failed);
    // A failed dependency counts as ended: its dependant runs and gets ready, and the application
    // is started all the same.
    EXPECT_EQ(state("ShowRewardedAdServant"), ServantState::Ready);
    EXPECT_EQ(state("EnergyServant"), ServantState::Ready);
    EXPECT_EQ(App()->starts, 1);
    EXPECT_GT(InitIndex("ShowRewardedAdServant"), InitIndex("AdServant"));
}

TEST_F(StartUp, DebugLogShowsEveryServantsStateChangesInFrameOrder) {
    script.frames = {{"DataServant", 2}};
    world.Scenes().LoadScene("StartScene");
    world.Run(6);
    ASSERT_EQ(App()->starts, 1);
    for (const auto& servant : Pointer()->Servants()) {
        // A line reads like "[DataServant] State: Ready (frame 3)". Cutting off the prefix and the
        // part from " (frame" leaves the word "Ready".
        const std::string prefix = "[" + std::string(servant->Name()) + "] State: ";
        std::vector<std::string> states;
        for (const auto& line : world.sink->lines)
            if (line.text.rfind(prefix, 0) == 0)
                states.push_back(line.text.substr(prefix.size(), line.text.find(" (frame") - prefix.size()));
        // Compared as a whole, so a state that is skipped, repeated or out of order fails.
        EXPECT_EQ(states, (std::vector<std::string>{"WaitingForDependencies", "Initializing", "Ready"})) << servant->Name();
    }
    // Everyone waits before anyone initialises, and the data servant's dependants come after it.
    auto at = [&](const std::string& text) {
        // Gives the position of the first line that begins with the text, or SIZE_MAX if there is
        // none, so earlier lines have smaller numbers.
        for (size_t i = 0; i < world.sink->lines.size(); ++i)
            if (world.sink->lines[i].text.rfind(text, 0) == 0) return i;
        return SIZE_MAX;
    };
    // The data servant takes two frames, and its dependants say so.
    EXPECT_EQ(at("[DataServant] State: Ready (frame 3)"), at("[DataServant] State: Ready"));
    EXPECT_NE(at("[UserDataServant] State: Initializing (frame 3)"), SIZE_MAX);
    // PurchaseServant is the last in the list and ShopServant the first. If the last one waits
    // before the first one initialises, collecting the dependencies is a pass of its own over the
    // whole list.
    EXPECT_LT(at("[PurchaseServant] State: WaitingForDependencies"), at("[ShopServant] State: Initializing"));
    EXPECT_LT(at("[DataServant] State: Ready"), at("[UserDataServant] State: Initializing"));
}

TEST_F(StartUp, TwoLoadedScenesWriteTheWarningOnceAndReloadTheStartScene) {
    world.Scenes().Register("Other", [](Platform::Scene scene) { scene.CreateGameObject("Thing"); });
    world.Scenes().LoadScene("Other");
    world.Run(1);
    // Additive keeps Other loaded, so the starting pointer wakes up next to a second scene.
    world.Scenes().LoadScene("StartScene", Platform::LoadSceneMode::Additive);
    world.Run(8);

    // Once and not twice: after the forced reload StartScene is alone, and its new starting
    // pointer has nothing to warn about.
    EXPECT_EQ(world.sink->Count("[StartingPointer]: Multiple scenes are currently loaded. Force open StartScene"), 1);
    EXPECT_EQ(world.Scenes().SceneCount(), 1);
    EXPECT_FALSE(world.Scenes().GetSceneByName("Other").IsValid());
    // App() searches the reloaded scene, so the one start counted below belongs to the new
    // application object.
    ASSERT_NE(App(), nullptr);
    EXPECT_EQ(App()->starts, 1);
}

TEST_F(StartUp, WithoutASceneContextNothingIsBoundAndTheGameDoesNotStart) {
    world.Scenes().Register("Bare", [](Platform::Scene scene) {
        // There is an application and a starting pointer but no SceneContext, so no container
        // exists from which servants could be resolved.
        scene.CreateGameObject("App").AddComponent<ProbeApplication>();
        scene.CreateGameObject("StartingPointer").AddComponent<StartingPointer>().SetDeviceInfo(DeviceInfo{2000, 8, 4000});
    });
    world.Scenes().LoadScene("Bare");
    world.Run(3);
    // App() looks in StartScene alone, so the application of this scene is searched for directly.
    auto* app = Platform::FindFirstComponentOfType<ProbeApplication>(world.Scenes().GetSceneByName("Bare"), true);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->starts, 0);
    EXPECT_TRUE(world.sink->Contains("scene context"));
}

TEST_F(StartUp, AServantThatNeverFinishesIsReportedAfterTenSecondsAndStartUpKeepsWaiting) {
    // 720 frames, which are 12 s at sixty frames a second.
    script.frames = {{"DataServant", 60 * 12}};
    world.Scenes().LoadScene("StartScene");
    // 11 s: late enough for the report after 10 s, too early for DataServant to have finished.
    world.Run(60 * 11);
    EXPECT_EQ(App()->starts, 0);
    EXPECT_TRUE(world.sink->Contains("[StartingPointer]: Servants still loading after 10 s: "));
    EXPECT_TRUE(world.sink->Contains("DataServant"));
    // 13 s in total, past the 12 s of DataServant. The report has not given up on the servant:
    // once it is ready, the game starts as usual.
    world.Run(60 * 2);
    EXPECT_EQ(App()->starts, 1);
}

// The device classes of the frame-rate policy.
TEST(FrameRatePolicy, DeviceClassesPickTheirTargets) {
    struct Case {
        DeviceInfo device;
        int expected;
    };
    // The weakest value decides. 2000 MHz, 8 cores and 4000 MB just reach 60, and 3999 MB or 1999
    // MHz alone bring it down to 45. 1500 MHz, 4 cores and 2000 MB just reach 45, while 1499 MHz,
    // 3 cores or 1999 MB give 30 however good the other values are. Nothing goes below 30, not
    // even one core with 100 MB.
    const Case cases[] = {
        {{2000, 8, 4000}, 60}, {{2000, 8, 3999}, 45}, {{1499, 16, 16000}, 30}, {{1499, 1, 100}, 30},
        {{1500, 4, 2000}, 45}, {{3000, 3, 8000}, 30}, {{3000, 8, 1999}, 30},   {{1999, 8, 4000}, 45},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartingPointer::ChooseTargetFrameRate(c.device), c.expected)
            << c.device.processorFrequency << " MHz, " << c.device.processorCount << " cores, " << c.device.systemMemorySize << " MB";
    }
}

} // namespace

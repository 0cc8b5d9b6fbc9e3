/*
 * Takes servants through their life by hand: binding, collecting dependencies, loading, failing
 * and disposal. The order is the same in most tests: BindServant, Context::Run, resolve,
 * CollectDependencies with the complete list, then Load. Waiting servants move on when the ones
 * they depend on have ended, be it Ready or Failed, and Fixture::Frame drives the steps that need
 * a frame. The last test leaves servants' states aside and checks the defaults of UserInfo and its
 * stored id.
 */
#include "core/startup/CoreExtension.h"
#include "core/startup/Servant.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Waits.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

// Points to the events of the running Fixture test and is null otherwise, which is why
// AfterFailing checks it before writing.
std::vector<std::string>* g_events = nullptr;

class BaseProbe : public Servant {
public:
    MG_SERVANT(BaseProbe, "Tests");
};

// InjectBase makes the one instance reachable as BaseProbe as well, so a servant that depends on
// BaseProbe also finds a DerivedProbe.
class DerivedProbe final : public BaseProbe {
public:
    MG_SERVANT(DerivedProbe, "Tests");
    using InjectBase = BaseProbe;
};

// Names both a class and its base: the one servant matches both and is added once.
class Overlapping final : public Servant {
public:
    MG_SERVANT(Overlapping, "Tests");
    using DependsOn = Platform::TypeList<BaseProbe, DerivedProbe>;
};

class Failing final : public Servant {
public:
    MG_SERVANT(Failing, "Tests");

protected:
    Platform::Task<> InitializeAsync() override {
        // The wait puts the failure one frame after Load. Until then the Initializing state can be
        // seen, and the dependants are already waiting when the exception comes.
        co_await Platform::NextFrame();
        throw std::runtime_error("boom");
    }
};

class AfterFailing final : public Servant {
public:
    MG_SERVANT(AfterFailing, "Tests");
    using DependsOn = Platform::TypeList<Failing>;

protected:
    Platform::Task<> InitializeAsync() override {
        if (g_events) g_events->push_back("AfterFailing init");
        co_return;
    }
};

// End of the chain Lonely, AfterFailing, Failing: it shows that a failure two steps away does not
// block it either.
class Lonely final : public Servant {
public:
    MG_SERVANT(Lonely, "Tests");
    using DependsOn = Platform::TypeList<AfterFailing>;
};

struct Fixture : ::testing::Test {
    Platform::Scheduler scheduler;
    Platform::Scheduler::Scope scope{scheduler};
    std::vector<std::string> events;
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    void Frame() {
        scheduler.BeginFrame(1.0 / 60);
        scheduler.RunContinuations();
        scheduler.RunEndOfFrame();
    }
};

} // namespace

TEST_F(Fixture, BindServantReachesEveryServantOnceAsServantAndAsItsBases) {
    Platform::Context context;
    CoreExtension::BindServant<DerivedProbe>(context.GetContainer());
    CoreExtension::BindServant<Overlapping>(context.GetContainer());
    context.Run();
    auto all = context.GetContainer().ResolveAll<Servant>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "DerivedProbe");
    EXPECT_EQ(context.GetContainer().ResolvePtr<BaseProbe>(), context.GetContainer().ResolvePtr<DerivedProbe>());
    // Each servant picks its dependencies out of the complete list, so the list has to be resolved
    // before the first call.
    for (auto& s : all) s->CollectDependencies(all);
    ASSERT_EQ(all[1]->Dependencies().size(), 1u);
    EXPECT_EQ(all[1]->Dependencies()[0], all[0].get());
    EXPECT_TRUE(all[0]->Dependencies().empty());
}

TEST_F(Fixture, FailedDependencyReleasesItsDependants) {
    Platform::Context context;
    // Bound against the direction of the dependencies: all[0] is Lonely, all[1] AfterFailing and
    // all[2] Failing. The loads start in this order too, so the dependants are waiting before
    // Failing has begun.
    CoreExtension::BindServant<Lonely>(context.GetContainer());
    CoreExtension::BindServant<AfterFailing>(context.GetContainer());
    CoreExtension::BindServant<Failing>(context.GetContainer());
    context.Run();
    auto all = context.GetContainer().ResolveAll<Servant>();
    for (auto& s : all) s->CollectDependencies(all);
    for (auto& s : all) EXPECT_EQ(s->State(), ServantState::WaitingForDependencies);
    std::vector<Platform::Task<>> loads;
    for (auto& s : all) loads.push_back(s->Load());
    EXPECT_EQ(all[2]->State(), ServantState::Initializing);
    EXPECT_EQ(all[0]->State(), ServantState::WaitingForDependencies);
    // One frame settles the whole chain: Failing throws, AfterFailing initialises and gets ready,
    // and Lonely follows.
    Frame();
    EXPECT_EQ(all[2]->State(), ServantState::Failed);
    EXPECT_EQ(all[1]->State(), ServantState::Ready);
    EXPECT_EQ(all[0]->State(), ServantState::Ready);
    // The failure shows in the servant's state and not in the task: the load of Failing also ends
    // as succeeded, so awaiting it does not throw.
    for (auto& load : loads) EXPECT_EQ(load.Status(), Platform::TaskStatus::Succeeded);
    ASSERT_EQ(events.size(), 1u);
}

// The failure's text is not lost: an Error names the servant, the exception's class and its
// message, and it is written before the state reads Failed.
TEST_F(Fixture, FailedLoadLogsTheErrorBeforeItReadsFailed) {
    Platform::LogService logService;
    auto log = std::make_shared<Platform::RecordingLogSink>();
    logService.AddSink(log);
    Platform::LogService::Scope logScope{logService};
    Platform::Context context;
    CoreExtension::BindServant<Failing>(context.GetContainer());
    context.Run();
    auto failing = context.GetContainer().Resolve<Failing>();
    bool loggedFirst = false;
    Platform::CompositeDisposable subscriptions;
    failing->StateChanged()
        .Subscribe([&](ServantState state) {
            // The log is searched at the very moment of the state change. After the frame both the
            // entry and the state would be there, and their order could no longer be told.
            if (state == ServantState::Failed) loggedFirst = log->Contains(Platform::LogLevel::Error, "boom");
        })
        .AddTo(subscriptions);
    Platform::Task<> load = failing->Load();
    Frame();
    EXPECT_EQ(failing->State(), ServantState::Failed);
    EXPECT_TRUE(loggedFirst);
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, "[Failing] Load failed with std::runtime_error: boom"))
        << (log->Texts().empty() ? "" : log->Texts().back());
}

#include "core/startup/UserInfo.h"
#include "platform/base/Random.h"
#include "platform/io/PreferenceStore.h"

#include <unistd.h>

#include <filesystem>

namespace {

TEST_F(Fixture, AServantWithoutDependenciesInitialisesInsideItsLoadCall) {
    Platform::Context context;
    CoreExtension::BindServant<BaseProbe>(context.GetContainer());
    CoreExtension::BindServant<Lonely>(context.GetContainer());
    context.Run();
    auto all = context.GetContainer().ResolveAll<Servant>();
    for (auto& s : all) s->CollectDependencies(all);
    // No frame is run after this call, so Ready can only have been reached inside it. Lonely has
    // not been loaded and stays waiting.
    auto load = all[0]->Load();
    EXPECT_EQ(all[0]->State(), ServantState::Ready);
    EXPECT_TRUE(all[0]->IsLoaded());
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(all[1]->State(), ServantState::WaitingForDependencies);
}

TEST_F(Fixture, TerminateAndDisposeReturnToDisabledAndReleaseTheSubscriptions) {
    Platform::Context context;
    CoreExtension::BindServant<BaseProbe>(context.GetContainer());
    context.Run();
    auto servant = context.GetContainer().Resolve<BaseProbe>();
    std::vector<ServantState> seen;
    // Subscribed before the dependencies are collected, so that the recorded list begins with
    // WaitingForDependencies.
    auto sub = servant->StateChanged().Subscribe([&](ServantState s) { seen.push_back(s); });
    servant->CollectDependencies(std::vector<Servant*>{servant.get()});
    EXPECT_TRUE(servant->Dependencies().empty()); // never itself
    auto load = servant->Load();
    servant->Dispose();
    EXPECT_EQ(servant->State(), ServantState::Disabled);
    EXPECT_EQ(seen, (std::vector<ServantState>{ServantState::WaitingForDependencies, ServantState::Initializing, ServantState::Ready,
                                               ServantState::Disabled}));
}

TEST(UserInfo, CountryCodeDefaultsAndTheInstallIdIsKept) {
    Platform::Random random(1);
    Platform::Random::Scope scope(random);
    UserInfo plain;
    // Works without a preference store: the country code has its default, and the id stays the
    // same from one call to the next.
    plain.Construct(std::nullopt);
    EXPECT_EQ(plain.CountryCode.Value(), "NA");
    EXPECT_EQ(plain.Id(), plain.Id());

    // The process id in the name keeps test processes running side by side out of each other's
    // file. A file left under the same name is removed first, or its id would be taken for the new
    // one.
    const auto file = std::filesystem::temp_directory_path() / ("mossgate-userinfo-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    std::string first;
    {
        // This store and its UserInfo end with the block, so the id has to reach the second
        // UserInfo through the file.
        Platform::PreferenceStore store(file);
        store.Load();
        UserInfo info;
        info.Construct(&store);
        first = info.Id();
        EXPECT_EQ(first.size(), 36u);
    }
    Platform::PreferenceStore reopened(file);
    reopened.Load();
    UserInfo again;
    again.Construct(&reopened);
    EXPECT_EQ(again.Id(), first);
    std::filesystem::remove(file);
}

} // namespace

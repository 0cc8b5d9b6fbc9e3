#include "core/startup/CoreExtension.h"
#include "core/startup/Servant.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Waits.h"
#include "platform/di/Context.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Core;

namespace {

std::vector<std::string>* g_events = nullptr;

class BaseProbe : public Servant {
public:
    MG_SERVANT(BaseProbe, "Tests");
};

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
    for (auto& s : all) s->CollectDependencies(all);
    ASSERT_EQ(all[1]->Dependencies().size(), 1u);
    EXPECT_EQ(all[1]->Dependencies()[0], all[0].get());
    EXPECT_TRUE(all[0]->Dependencies().empty());
}

TEST_F(Fixture, FailedDependencyReleasesItsDependants) {
    Platform::Context context;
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
    Frame();
    EXPECT_EQ(all[2]->State(), ServantState::Failed);
    EXPECT_EQ(all[1]->State(), ServantState::Ready);
    EXPECT_EQ(all[0]->State(), ServantState::Ready);
    for (auto& load : loads) EXPECT_EQ(load.Status(), Platform::TaskStatus::Succeeded);
    ASSERT_EQ(events.size(), 1u);
}

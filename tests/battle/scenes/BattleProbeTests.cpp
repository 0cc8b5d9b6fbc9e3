// The probe through which the bot and the scenario commands read a battle they stand outside of.
#include "battle/scenes/BattleProbe.h"
#include "tests/battle/support/BattleObjectsRun.h"

#include "platform/di/Installer.h"
#include "platform/di/SceneContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace Veltrane::App::Scenes;

namespace {

// Lets a test state its bindings as a lambda in place; they are made when the context calls
// InstallBindings.
class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

TEST(BattleProbe, ReadsWhatItsBattleBindsOnceInjectedAndNullForTheRest) {
    Platform::Runtime run{BattleTest::QuietRun()};
    Platform::Scene scene = run.GetEngine().Scenes().CreateScene("Game");
    EXPECT_EQ(BattleProbe::Of(scene), nullptr) << "a scene without a probe";

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    // The clock is the one thing bound here, so the other getters of the probe have nothing to
    // find.
    context.AddInstaller(std::make_shared<Installer>([](Platform::Container& c) { c.Bind<Game::TimeScaleManager>(); }));
    BattleProbe& probe = contextObject.AddComponent<BattleProbe>();
    // The probe is added before the context runs, because that run is what injects it. Until then
    // Of treats it as absent, so callers need just one null check.
    EXPECT_EQ(BattleProbe::Of(scene), nullptr) << "a probe its container has not injected yet";

    context.Run();
    ASSERT_EQ(BattleProbe::Of(scene), &probe);
    EXPECT_EQ(probe.BattleContainer(), &context.GetContainer());
    ASSERT_NE(probe.Clock(), nullptr);
    // Compared by address: the probe must give out the battle's own clock, since pausing or
    // reading a second instance would not touch the battle.
    EXPECT_EQ(probe.Clock(), context.GetContainer().Resolve<Game::TimeScaleManager>().get());
    // An unbound class gives null here and does not throw, so a reader can ask about a battle that
    // has just some of the parts.
    EXPECT_EQ(probe.Health(), nullptr) << "unbound: the battle has none";
    EXPECT_EQ(probe.SessionManager(), nullptr);
    EXPECT_EQ(probe.Cameras(), nullptr);
}

} // namespace

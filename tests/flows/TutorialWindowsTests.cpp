// The tutorials' explanation window: made through the battle's panel registry, answered by its
// continue button once.
#include "tests/core/support/RunWorld.h"

#include "core/panels/AddressablePanelController.h"
#include "flows/tutorial/TapDamageTutorialWindow.h"
#include "platform/di/Context.h"
#include "platform/io/AssetReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Veltrane;
using App::Scenes::TapDamageTutorialWindow;

namespace {

class Installer final : public Platform::IInstaller {
public:
    explicit Installer(std::function<void(Platform::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Platform::Container& container) override { _install(container); }

private:
    std::function<void(Platform::Container&)> _install;
};

struct TutorialWindows : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::Context context;
    std::shared_ptr<Core::AddressablePanelController> registry;

    void SetUp() override {
        TapDamageTutorialWindow::RegisterTemplate(world.Engine().Prefabs());
        context.AddInstaller(std::make_shared<Installer>(
            [](Platform::Container& c) { c.BindInterfacesAndSelfTo<Core::AddressablePanelController>().NonLazy(); }));
        context.Run();
        registry = context.GetContainer().Resolve<Core::AddressablePanelController>();
    }

    TapDamageTutorialWindow* Load() {
        Platform::Task<TapDamageTutorialWindow*> load = registry->LoadPanel<TapDamageTutorialWindow>(
            Platform::AssetReference(std::string(TapDamageTutorialWindow::TemplateKey)), &canvas.GetTransform());
        world.FramesUntil([&] { return load.IsCompleted(); }, 30);
        return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
    }
};

TEST_F(TutorialWindows, ContinueClosesTheTapDamageWindowWithOkAndASecondPressSendsNothing) {
    int removed = 0;
    Platform::Disposable watch = registry->OnRemovePanel().Subscribe([&](const std::string&) { ++removed; });
    TapDamageTutorialWindow* window = Load();
    ASSERT_NE(window, nullptr);
    Platform::Task<Core::WindowResult> result = window->ShowAndWaitResult(true);
    world.Frames(30);
    ASSERT_FALSE(result.IsCompleted());
    Platform::Button* button = window->PrimaryAction();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, window->ContinueButton.Get()) << "the bot presses Continue";

    button->Press();
    button->Press();
    ASSERT_TRUE(world.FramesUntil([&] { return result.IsCompleted(); }, 5));
    EXPECT_EQ(result.Result(), Core::WindowResult::Ok);
    world.Frames(60);
    EXPECT_EQ(removed, 1) << "one hide, one unload";
    TapDamageTutorialWindow* none = nullptr;
    EXPECT_FALSE(registry->TryGetPanel(none));
}

TEST_F(TutorialWindows, TheTapDamageWindowSaysHowAShotIsAimed) {
    TapDamageTutorialWindow* window = Load();
    ASSERT_NE(window, nullptr);
    bool found = false;
    for (Platform::Text* text : window->GetGameObject().GetComponentsInChildren<Platform::Text>(true)) {
        found = found || text->GetText() == "Hold on the board to aim your shots";
    }
    EXPECT_TRUE(found);
}

} // namespace

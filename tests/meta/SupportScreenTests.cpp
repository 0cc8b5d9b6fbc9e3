// The support tab's pieces over a headless run with their templates: a cell's drawing, the grade
// list's scroll, and the window's opening cut short by a Hide.
#include "core/systempanels/SystemPanelTemplates.h"
#include "core/systempanels/SystemPanels.h"
#include "core/systempanels/SystemPanelsController.h"
#include "gamedata/configs/IconsConfig.h"
#include "meta/upgrade/UpgradeSupportAbilityItem.h"
#include "meta/upgrade/UpgradeSupportAbilityWindow.h"
#include "meta/upgrade/UpgradeSupportAbilityWindowController.h"
#include "meta/upgrade/UpgradeSupportTemplates.h"
#include "platform/di/Context.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/PrefabRegistry.h"
#include "tests/core/support/UiTestSupport.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

using namespace Veltrane::App;
using namespace Veltrane::App::Upgrade;

namespace {

// Runs the support tab's cell view, ability window and window controller in a headless world, with
// templates in place of loaded assets. The fixture builds the panels canvas, registers the
// templates and runs the container; Window() then makes a controller over that same registry and
// panels. View tests call the view directly and read back what it shows, while controller tests
// press Show and Hide and step frames, since a load finishes some frames after the press. The
// panels' background count and the registry's panel list are the shared state that shows whether
// an opening left something behind.
struct SupportScreenTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& root = world.Create("SystemPanelsRoot");
    Veltrane::Core::SystemPanelsController& panels = root.AddComponent<Veltrane::Core::SystemPanelsController>();
    Platform::Context context;
    std::shared_ptr<Veltrane::Core::AddressablePanelController> registry;

    // The canvas and the templates come before Run, because NonLazy bindings are created during it
    // rather than on first use. The registry is read from the panels only after Run, once the
    // container has been set up.
    void SetUp() override {
        Veltrane::Core::SystemPanelTemplates::BuildSystemCanvas(root, panels, Platform::RenderSystem::TryCurrent());
        UpgradeSupportTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
        context.AddInstaller(std::make_shared<CoreUiTests::LambdaInstaller>([this](Platform::Container& c) {
            c.BindInterfacesAndSelfTo<Veltrane::Core::AddressablePanelController>().NonLazy();
            // The root and the panels live in the world, so the container is given existing
            // objects here and makes only the registry itself.
            c.Bind<Platform::Transform>().WithId("SystemPanelsRoot").FromInstance(&root.GetTransform());
            c.BindInterfacesAndSelfTo<Veltrane::Core::SystemPanelsController>().FromInstance(&panels).NonLazy();
            // The window's rows draw their icons from it.
            c.Bind<IconsConfig>().FromInstance(std::make_shared<IconsConfig>());
        }));
        context.Run();
        // Aliasing an empty shared_ptr gives a pointer without ownership: its use count is 0 and
        // dropping it deletes nothing. It fits the controller's parameter type, but it is valid
        // only as long as the registry behind the panels lives.
        registry = std::shared_ptr<Veltrane::Core::AddressablePanelController>(std::shared_ptr<void>(), panels.Registry());
    }
    // The window's controller over this registry and these panels, for the template `key`.
    std::unique_ptr<UpgradeSupportAbilityWindowController> Window(std::string_view key) {
        // An unknown key is accepted here; it shows up only when the controller loads the window,
        // which the failing-load test relies on.
        auto data = std::make_shared<Veltrane::Core::AddressablePanelData>(Platform::AssetReference(std::string(key)),
                                                                           Platform::Ref<Platform::Transform>(root.GetTransform()));
        auto controller = std::make_unique<UpgradeSupportAbilityWindowController>(data, nullptr);
        // Panels are passed without ownership for the same reason as the registry: they are a
        // component of `root`, and a real shared_ptr would delete them a second time. The player
        // data is a fresh default, so no test depends on earlier progress.
        controller->Construct(std::nullopt, nullptr, nullptr, registry,
                              std::shared_ptr<Veltrane::Core::SystemPanelsController>(std::shared_ptr<void>(), &panels), nullptr,
                              std::make_shared<PlayerData>(), Platform::AssetLoader::TryCurrent());
        return controller;
    }
    template <class T>
    int Count() {
        int n = 0;
        // dynamic_cast of a null pointer gives null, so an entry that no longer points at a panel
        // counts as 0. Types derived from T are counted too.
        for (const auto& entry : panels.Registry()->Panels) n += dynamic_cast<T*>(entry.Get()) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(SupportScreenTest, ACellDrawsItsBoughtGradesCountLockAndBadges) {
    struct Case {
        const char* what;
        int32_t progress;
        bool isMax;
        bool locked;
        bool ready;
        const char* text;
        int points;
        bool boughtBadge;
        bool upgradeBadge;
    };
    // `progress` is the index of the last bought grade, so -1 means none and the count shown is
    // progress + 1: progress 1 gives "2" and two points. At the maximum the text becomes "max"
    // while the points still follow progress, 4 + 1 = 5.
    const Case cases[] = {
        {"nothing bought", -1, false, false, false, "0", 0, false, false},
        {"two bought, the third buyable", 1, false, false, true, "2", 2, true, true},
        {"every grade bought", 4, true, false, false, "max", 5, true, false},
        {"locked: no upgrade badge even when payable", -1, false, true, true, "0", 0, false, false},
    };
    // One view serves all four rows, so each row also checks that the state before it was cleared:
    // the last one must go from five points and the bought badge back to nothing.
    auto& view = world.Engine().Prefabs().Instantiate<UpgradeSupportAbilityItemView>(UpgradeSupportTemplates::ItemViewKey, &root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.UpdateInfo(0, c.progress, c.isMax, c.locked, c.ready);
        EXPECT_EQ(view.LevelText()->GetText(), c.text);
        EXPECT_EQ(view.ShownPoints(), c.points);
        EXPECT_EQ(view.ShowsBoughtBadge(), c.boughtBadge);
        EXPECT_EQ(view.ShowsUpgradeBadge(), c.upgradeBadge);
        EXPECT_EQ(view.IsLocked(), c.locked);
    }
}

TEST_F(SupportScreenTest, ACellWithMoreGradesThanPointsGetsAPointPerGrade) {
    auto& view = world.Engine().Prefabs().Instantiate<UpgradeSupportAbilityItemView>(UpgradeSupportTemplates::ItemViewKey, &root);
    // Eight grades outgrow the template's own points, so the view has to add some. Progress 7 is
    // the eighth grade's index, and every point must then be lit.
    view.SetGradesCount(8);
    ASSERT_EQ(view._boughtPoints.size(), 8u);
    view.UpdateInfo(0, 7, true, false, false);
    EXPECT_EQ(view.ShownPoints(), 8);
    // An added point must stand to the right of its neighbour; a copy left at the same position
    // would pass the size check and still be hidden.
    EXPECT_GT(view._boughtPoints[7]->GetRectTransform().AnchoredPosition().x,
              view._boughtPoints[6]->GetRectTransform().AnchoredPosition().x);
}

TEST(SupportWindow, PricesColourTheBuyButtonAndTheLastGradeShrinksTheFrameOnce) {
    CoreUiTests::RunWorld world;
    UpgradeSupportTemplates::Register(world.Engine().Prefabs(), Platform::Testing::RunSprites());
    auto& window = world.Engine().Prefabs().Instantiate<UpgradeSupportAbilityWindow>(UpgradeSupportTemplates::WindowKey, &world.Canvas());
    // Sizes are set by hand so that the heights expected below follow from these two numbers and
    // not from the template.
    window._popupRoot.Get()->SetSizeDelta({960.0f, 900.0f});
    window._pricesRoot.Get()->SetSizeDelta({860.0f, 120.0f});
    window.Initialize();
    using Entry = UpgradeSupportAbilityWindow::PriceInfo;
    // The flag in each entry says whether that price can be paid; the text is only shown, so
    // "120/300" is not parsed here.
    const std::vector<Entry> short_{{nullptr, "120/300", false}};
    const std::vector<Entry> enough{{nullptr, "450/400", true}};
    struct Case {
        const char* what;
        const std::vector<Entry>* prices;
        bool levelReached;
        bool available;
    } cases[] = {
        {"short of funds", &short_, true, false},
        {"below the level", &enough, false, false},
        {"payable", &enough, true, true},
    };
    // The button takes the available colours only when the funds and the level both allow it, so
    // the middle row stays unavailable despite 450/400. The same window is refilled on each pass,
    // and a size of 1 shows that the old price is replaced and not added to.
    for (const Case& c : cases) {
        window.InstantiatePrices(*c.prices, c.levelReached);
        ASSERT_EQ(window.PriceItems().size(), 1u) << c.what;
        const auto& expected = c.available ? window._availableBuyButtonColor : window._nonAvailableBuyButtonColor;
        EXPECT_EQ(window._buyButtonBackground.Get()->GetColor(), expected.MainColor) << c.what;
        EXPECT_EQ(window._buyLightButtonBackground.Get()->GetColor(), expected.LightColor) << c.what;
        EXPECT_TRUE(window.ButtonsContainer.Get()->ActiveSelf()) << c.what;
    }
    // Every grade bought: no prices, the badge in place of the button, the frame 900 - 120 (once).
    window.RemovePrices();
    // The second call must leave the height alone: subtracting the prices' 120 again would give
    // 660 instead of 780.
    window.RemovePrices();
    EXPECT_TRUE(window.PriceItems().empty());
    EXPECT_FLOAT_EQ(window._popupRoot.Get()->SizeDelta().y, 780.0f);
    EXPECT_TRUE(window.MaxLevelBadge.Get()->ActiveSelf());
    EXPECT_FALSE(window.ButtonsContainer.Get()->ActiveSelf());
    // Prices coming back undo the shrink, 780 + 120 = 900, and swap the badge for the button
    // again.
    window.InstantiatePrices(enough, true);
    EXPECT_FLOAT_EQ(window._popupRoot.Get()->SizeDelta().y, 900.0f);
    EXPECT_FALSE(window.MaxLevelBadge.Get()->ActiveSelf());
}

TEST(SupportWindowScroll, ARowIsScrolledToTheTopWithinTheContent) {
    struct Case {
        float y, height, space, content, viewport, expected;
    };
    // `y` is the row's centre, negative downwards, so the target is -y - height / 2 - space: 500 -
    // 100 - 18 = 382. The second row gives -18 and is raised to 0. The third gives 1782 and is cut
    // to content - viewport = 1360. In the last that limit is 300 - 640 = -340, so the lower bound
    // of 0 has to win.
    const Case cases[] = {
        {-500.0f, 200.0f, 18.0f, 2000.0f, 640.0f, 382.0f},   // the row's top (less the spacing) to the top
        {-100.0f, 200.0f, 18.0f, 2000.0f, 640.0f, 0.0f},     // the first row: no scroll
        {-1900.0f, 200.0f, 18.0f, 2000.0f, 640.0f, 1360.0f}, // no further than the content's end
        {-500.0f, 200.0f, 18.0f, 300.0f, 640.0f, 0.0f},      // a content shorter than the view stays
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UpgradeSupportAbilityWindow::ScrollTarget(c.y, c.height, c.space, c.content, c.viewport), c.expected);
    }
}

// The cell the window is opened for; nothing is drawn before the window arrives.
class StillCell final : public IUpgradeSupportAbilityItemController {
public:
    // The return types are written with their namespace because each accessor has the same name as
    // its type, which would hide the type inside the class.
    Veltrane::App::AbilityType AbilityType() const override { return Veltrane::App::AbilityType::FireBall; }
    Upgrade::UpgradeSupportAbilityItemView* UpgradeSupportAbilityItemView() const override { return nullptr; }
    // Throwing turns any early read of the cell's data into a test failure, where a dummy value
    // would let it pass unnoticed.
    const Upgrade::UpgradeSupportAbilityItemData& UpgradeSupportAbilityItemData() const override { throw std::logic_error("not drawn"); }
    const Platform::Subject<IUpgradeSupportAbilityItemController*>& ButtonClick() const override { return _click; }
    void UpdateInfo(int32_t, int32_t, bool, bool, bool) override {}
    bool IsReadyToUpdate() const override { return false; }

private:
    Platform::Subject<IUpgradeSupportAbilityItemController*> _click;
};

TEST_F(SupportScreenTest, AHideWhileTheWindowLoadsLeavesNoWindowAndNoBackground) {
    std::unique_ptr<UpgradeSupportAbilityWindowController> made = Window(UpgradeSupportTemplates::WindowKey);
    UpgradeSupportAbilityWindowController& controller = *made;
    StillCell cell;
    // Show takes the background at once, before any frame has run, so the screen is dimmed while
    // the window loads.
    controller.Show(&cell);
    EXPECT_TRUE(controller.IsOpening());
    EXPECT_EQ(panels.PanelsBackgroundCount(), 1u);
    // Another tab is chosen before the window is up.
    controller.Hide();
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
    // Sixty frames give the abandoned load time to finish, so the checks below see what its late
    // arrival does and not merely that it is still pending.
    world.Frames(60);
    EXPECT_FALSE(controller.IsShow());
    EXPECT_FALSE(controller.IsOpening());
    EXPECT_EQ(Count<UpgradeSupportAbilityWindow>(), 0) << "the loaded window was unloaded at once";
    EXPECT_EQ(Count<Veltrane::Core::PanelsBackground>(), 0);
    // And the next opening works again (it loads a new window).
    controller.Show(&cell);
    EXPECT_TRUE(controller.IsOpening());
    controller.Hide();
    world.Frames(60);
    EXPECT_EQ(Count<UpgradeSupportAbilityWindow>(), 0);
    // A cell pressed while a hidden window still loads answers nothing: the late load neither
    // shows nor takes the background.
    StillCell other;
    controller.Show(&cell);
    controller.Hide();
    controller.Show(&other);
    EXPECT_FALSE(controller.IsOpening());
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
    world.Frames(60);
    EXPECT_FALSE(controller.IsShow());
    EXPECT_EQ(Count<UpgradeSupportAbilityWindow>(), 0);
    EXPECT_EQ(Count<Veltrane::Core::PanelsBackground>(), 0);
    controller.Show(&other);
    EXPECT_TRUE(controller.IsOpening()) << "once the load is back, a press opens the window";
    EXPECT_EQ(panels.PanelsBackgroundCount(), 1u);
    // This Hide and the frames after it finish the load while the cells still exist. Locals are
    // destroyed in reverse order, so both cells go before the controller that was given their
    // addresses.
    controller.Hide();
    world.Frames(60);
    EXPECT_EQ(Count<UpgradeSupportAbilityWindow>(), 0);
}

TEST_F(SupportScreenTest, AWindowThatFailsToLoadLeavesNoDimmingAndTheCellsStillOpen) {
    // SetUp registers no template under this key, so the load fails by itself, without a Hide.
    std::unique_ptr<UpgradeSupportAbilityWindowController> made = Window("NoSuchWindow");
    UpgradeSupportAbilityWindowController& controller = *made;
    StillCell cell;
    controller.Show(&cell);
    // The failure has to end the opening and give the background back; if either stayed, the tab
    // would remain dimmed or the next press would be ignored.
    world.Frames(30);
    EXPECT_FALSE(controller.IsOpening());
    EXPECT_FALSE(controller.IsShow());
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
    controller.Show(&cell);
    EXPECT_TRUE(controller.IsOpening()) << "the next press tries again";
    world.Frames(30);
    EXPECT_EQ(panels.PanelsBackgroundCount(), 0u);
}

} // namespace

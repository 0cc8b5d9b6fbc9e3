// The pieces of the win screens: the win window's staging on its own, and what nothing opens yet
// (the stand-alone win panel and the ability's experience cell).
#include "tests/core/support/RunWorld.h"

#include "core/widgets/UiKit.h"
#include "flows/level/ExtraRewardWindowAnimations.h"
#include "flows/level/InGameAbilityRewardItem.h"
#include "flows/level/WinPanel.h"
#include "platform/json/Json.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;
using Veltrane::Core::UiKit;

namespace {

// Checks the staging of the win screens by running real frames in a test world. Two fixtures build
// the objects by hand, fill in the component's fields directly and shorten its timings; a test
// then starts the sequence, which hands back a task, and steps frames until a star, a scale or the
// task itself reaches the awaited state. Elapsed engine time is compared with the sum of the
// configured delays, and destroying the object halfway must end the task without success. The last
// test fills an ability cell from a small icon config and follows its pop to rest.
struct WinPanelWorld : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    WinPanel* panel = nullptr;
    std::vector<Platform::Image*> stars;

    void SetUp() override {
        auto& rect = UiKit::MakeStretched(canvas, "WinPanel");
        panel = &rect.GetGameObject().AddComponent<WinPanel>();
        // The offset (i - 1) * 150 centres the row: the stars stand at x = -150, 0 and 150.
        for (int i = 0; i < 3; ++i) {
            auto& star = UiKit::MakeRect(rect.GetGameObject(), "Star", {100, 100}, {(i - 1) * 150.0f, 0.0f});
            stars.push_back(&star.GetGameObject().AddComponent<Platform::Image>());
            // The panel gets the same images in the same order as the test's own list, so stars[1]
            // is also the second one to pop.
            panel->_stars.Stars.emplace_back(*stars.back());
        }
        panel->_stars.SpawnDelay = 0.2f;
        panel->_stars.SpawnDuration = 0.3f;
        panel->_finishDelay = 1.0f;
        // Comes after the stars and timings are in place, because the first test expects each star
        // to be prepared before the panel is shown.
        panel->Initialize();
    }
};

TEST_F(WinPanelWorld, TheStarsPopInOneAfterAnotherThenThePanelHoldsAndHides) {
    // The pose a star pops from: inactive, twice its size and fully transparent.
    for (Platform::Image* star : stars) {
        EXPECT_FALSE(star->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(star->GetTransform().LocalScale().x, 2.0f);
        EXPECT_FLOAT_EQ(star->GetColor().a, 0.0f);
    }
    panel->Show();
    Platform::Task<> shown = panel->ShowWinAnimation();
    const double start = world.Engine().Time().Time();
    // The second star turning active is the mark to time: 0.2 s before the first star plus the 0.2
    // s SpawnDelay makes 0.4 s.
    ASSERT_TRUE(world.FramesUntil([&] { return stars[1]->GetGameObject().ActiveSelf(); }, 120));
    EXPECT_NEAR(world.Engine().Time().Time() - start, 0.2 + 0.2, 0.05) << "after the start delay and one star's";
    EXPECT_FALSE(stars[2]->GetGameObject().ActiveSelf());
    ASSERT_TRUE(world.FramesUntil([&] { return shown.IsCompleted(); }, 300));
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    for (Platform::Image* star : stars) {
        // The stars come to rest at 1.5, not at 1, so the pop shrinks them from 2.0 to 1.5.
        EXPECT_FLOAT_EQ(star->GetTransform().LocalScale().x, 1.5f);
        EXPECT_FLOAT_EQ(star->GetColor().a, 1.0f);
    }
    // The test calls only Show and the animation, so the hiding is the sequence's own last step.
    EXPECT_EQ(panel->CurrentState(), Veltrane::Core::PanelState::Hide);
    // The start delay, two gaps between three stars (2 * 0.2), the last star's pop and the final
    // hold add up to 1.9 s. This is only a lower bound, as the test waits on whole frames.
    EXPECT_GT(world.Engine().Time().Time() - start, 0.2 + 0.4 + 0.3 + 1.0);
}

TEST_F(WinPanelWorld, APanelDestroyedWhileTheStarsPopEndsTheSequenceQuietly) {
    panel->Show();
    Platform::Task<> shown = panel->ShowWinAnimation();
    // Waiting for the first star puts the destruction in the middle of the sequence and not before
    // its start.
    ASSERT_TRUE(world.FramesUntil([&] { return stars[0]->GetGameObject().ActiveSelf(); }, 120));
    panel->GetGameObject().Destroy();
    world.Frames(3);
    // Both checks are needed: a task left hanging would also be unsuccessful, so completion has to
    // be proved separately.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.IsCompletedSuccessfully());
}

// The win window's staging built by hand: a banner, a stars group with its end place, and the
// stars (none, or three).
struct WinStagingWorld : ::testing::Test {
    CoreUiTests::RunWorld world;
    Platform::GameObject* window = nullptr;
    ExtraRewardWindowAnimations* animations = nullptr;
    Platform::Image* banner = nullptr;
    Platform::RectTransform* starsGroup = nullptr;
    Platform::RectTransform* starsEnd = nullptr;
    std::vector<Platform::Image*> stars;

    // Has to be called first in a test, since the pointers above are null until then, and only
    // once, since the stars are appended to the list.
    void Make(int starCount) {
        auto& rect = UiKit::MakeStretched(world.Canvas(), "ExtraRewardWindow");
        window = &rect.GetGameObject();
        // Asleep while it is wired, as a window template is.
        window->SetActive(false);
        animations = &window->AddComponent<ExtraRewardWindowAnimations>();
        banner = &UiKit::MakeRect(*window, "Clear", {400, 100}, {0, 300}).GetGameObject().AddComponent<Platform::Image>();
        animations->_clear = banner;
        starsGroup = &UiKit::MakeRect(*window, "Stars", {500, 100}, {0, 100});
        animations->_starsGroupRect = starsGroup;
        // The group starts at y = 100 and this mark stands at y = 420 under the same parent, so
        // the closing move takes the group 320 units up.
        starsEnd = &UiKit::MakeRect(*window, "StarsEnd", {10, 10}, {0, 420});
        animations->_starsGroupAnchorFinish = starsEnd;
        for (int i = 0; i < starCount; ++i) {
            auto& star = UiKit::MakeRect(starsGroup->GetGameObject(), "Star", {100, 100}, {(i - 1) * 150.0f, 0.0f});
            stars.push_back(&star.GetGameObject().AddComponent<Platform::Image>());
            animations->_stars.Stars.emplace_back(*stars.back());
        }
        animations->_stars.SpawnDelay = 0.2f;
        animations->_stars.SpawnDuration = 0.3f;
        // Waking the window comes last, when the component has all its references and timings; the
        // banner's start pose is read right after this call returns.
        window->SetActive(true);
    }
};

TEST_F(WinStagingWorld, TheBannerStartsWideAndClearAndWithoutStarsTheGroupSettlesRightAfterIt) {
    Make(0);
    // Only the width is exaggerated: x shrinks from 3.0 to 1.5 while y is 1.5 from start to end.
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(banner->GetColor().a, 0.0f);
    Platform::Task<> spawned = animations->SpawnStarsAnimation();
    const double start = world.Engine().Time().Time();
    // The group's scale falling below 1 marks the start of its closing move, so the time up to
    // here covers all the banner's steps: 0.95 s in sum.
    ASSERT_TRUE(world.FramesUntil([&] { return starsGroup->LocalScale().x < 1.0f; }, 240));
    // The pause, the zoom (the stars' pop duration), the pause again and the banner's move.
    EXPECT_NEAR(world.Engine().Time().Time() - start, 0.15 + 0.3 + 0.15 + 0.35, 0.05);
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(banner->GetTransform().LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(banner->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(banner->GetColor().a, 1.0f);
    ASSERT_TRUE(world.FramesUntil([&] { return spawned.IsCompleted(); }, 120));
    EXPECT_TRUE(spawned.IsCompletedSuccessfully());
    // The group ends at half size with its height on the end mark; half a unit of tolerance is
    // left for the position.
    EXPECT_FLOAT_EQ(starsGroup->LocalScale().x, 0.5f);
    EXPECT_NEAR(starsGroup->Position().y, starsEnd->Position().y, 0.5f);
}

TEST_F(WinStagingWorld, AWindowDestroyedWhileItsStarsPopEndsTheSequenceQuietly) {
    Make(3);
    Platform::Task<> spawned = animations->SpawnStarsAnimation();
    ASSERT_TRUE(world.FramesUntil([&] { return stars[0]->GetGameObject().ActiveSelf(); }, 240));
    // The second star still being inactive proves that the window goes during the 0.2 s gap, with
    // pops left to play.
    EXPECT_FALSE(stars[1]->GetGameObject().ActiveSelf());
    window->Destroy();
    world.Frames(3);
    EXPECT_TRUE(spawned.IsCompleted());
    EXPECT_FALSE(spawned.IsCompletedSuccessfully());
}

TEST(InGameAbilityRewardItem, ShowsTheAbilitysIconAndExperienceAndPopsIn) {
    CoreUiTests::RunWorld world;
    IconsConfig icons;
    // The config holds a single record, which the FireBall lookup below finds and the Saw lookup
    // does not.
    Platform::Json::Populate(icons, R"({"AbilitiesIconConfigs":[{"AbilityType":105,"BaseIcon":"UI/Dot"}]})");
    Platform::GameObject& canvas = world.Canvas();
    auto& rect = UiKit::MakeRect(canvas, "Cell", {200, 200});
    auto& cell = rect.GetGameObject().AddComponent<InGameAbilityRewardItem>();
    cell._root = &UiKit::MakeRect(rect.GetGameObject(), "Root", {200, 200});
    cell._rewardsIcon = &cell._root->GetGameObject().AddComponent<Platform::Image>();
    cell._rewardCountText = &UiKit::MakeLabel(rect.GetGameObject(), "", 40.0f, Veltrane::Core::Theme::BodyText, {200, 60});
    // No container builds this cell, so the test hands over the render system itself, ahead of
    // Initialize.
    cell.Construct(Platform::RenderSystem::TryCurrent());
    cell.Initialize(AbilityType::FireBall, icons, 40);
    EXPECT_EQ(cell._rewardCountText->GetText(), "+40exp");
    EXPECT_EQ(cell._rewardsIcon->GetSprite(), UiKit::Sprite(Platform::Testing::RunSprites(), "UI/Dot"));
    cell.SpawnAnimation();
    // Read before any frame has run: the pop sets the enlarged scale at once, and the 40 frames
    // after it bring the root back to 1.
    EXPECT_FLOAT_EQ(cell._root->LocalScale().x, 1.5f);
    world.Frames(40);
    EXPECT_FLOAT_EQ(cell._root->LocalScale().x, 1.0f);
    EXPECT_THROW(cell.Initialize(AbilityType::Saw, icons, 1), std::exception) << "an ability without an icon record";
}

} // namespace

/*
 * Drives one reward button through setup, hover and claim, and checks the colours, active flags,
 * scale and callbacks that come out. The fixture builds the widget tree by hand and runs a frame;
 * each test then calls Setup with a reward, a day number and the flags claimed, current and
 * available, in that order, before reading anything back. Animations advance through Run, so the
 * scale checks depend on the time added up since Setup or ClaimClick.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "economy/timed/DailyRewardButton.h"
#include "economy/timed/RewardFactory.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::App::TimeBased {
namespace {

using Platform::Color;

// The tolerance is far below one step of an 8-bit channel (1/255 is about 0.0039), so it absorbs
// float rounding but not a wrong colour.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class DailyRewardButtonTest : public Testing::TimedTest {
protected:
    // All references are assigned before the frame at the end, so whatever the button does on its
    // first frame finds its widgets in place.
    DailyRewardButtonTest() {
        Platform::GameObject& root = scene.CreateGameObject("Day");
        root.AddComponent<Platform::RectTransform>();
        button = &root.AddComponent<DailyRewardButton>();
        auto text = [&root](const char* name) {
            Platform::GameObject& object = root.CreateChild(name);
            object.AddComponent<Platform::RectTransform>();
            return Platform::Ref<Platform::Text>(object.AddComponent<Platform::Text>());
        };
        button->rewardAmountText = text("Amount");
        button->rewardNameText = text("Name");
        button->dayText = text("DayText");
        Platform::GameObject& icon = root.CreateChild("Icon");
        icon.AddComponent<Platform::RectTransform>();
        button->rewardIcon = Platform::Ref<Platform::Image>(icon.AddComponent<Platform::Image>());
        Platform::GameObject& face = root.CreateChild("Face");
        face.AddComponent<Platform::RectTransform>();
        button->backgroundImage = Platform::Ref<Platform::Image>(face.AddComponent<Platform::Image>());
        button->claimButton = Platform::Ref<Platform::Button>(face.AddComponent<Platform::Button>());
        for (const char* name : {"Check", "Lock", "Glow"}) {
            root.CreateChild(name).AddComponent<Platform::RectTransform>();
        }
        // Find looks the children up by name, so these names must match the ones in the loop
        // above.
        button->claimedCheckmark = Platform::Ref<Platform::GameObject>(root.GetTransform().Find("Check")->GetGameObject());
        button->lockIcon = Platform::Ref<Platform::GameObject>(root.GetTransform().Find("Lock")->GetGameObject());
        button->glowEffect = Platform::Ref<Platform::GameObject>(root.GetTransform().Find("Glow")->GetGameObject());
        Platform::GameObject& frame = root.CreateChild("Frame");
        frame.AddComponent<Platform::RectTransform>();
        // The frame is handed over as a plain object, but its colour is read from this Image in
        // the rarity test.
        frame.AddComponent<Platform::Image>();
        button->rarityFrame = Platform::Ref<Platform::GameObject>(frame);
        Frames(1);
    }
    float Scale() const { return button->GetTransform().LocalScale().x; }
    Color BackgroundColor() const { return button->backgroundImage.Get()->GetColor(); }

    DailyRewardButton* button = nullptr;
};

TEST_F(DailyRewardButtonTest, StateColoursAndTheIconsAveragedColour) {
    const DailyReward coins = RewardFactory::CreateCoinReward(100, 1);
    // Serves twice: as the background of the current day and as the coin icon's own colour before
    // it is mixed with the state.
    const Color yellow(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
    // The rows are claimed, locked, current and plainly available. The first is also available,
    // which shows that claimed wins the background colour.
    const struct {
        bool claimed, current, available;
        Color state;
    } cases[] = {{true, false, true, {0.5f, 0.5f, 0.5f, 1}},
                 {false, false, false, {0.3f, 0.3f, 0.3f, 1}},
                 {false, true, true, yellow},
                 {false, false, true, {1, 1, 1, 1}}};
    // One button goes through all rows, so each Setup has to undo the last one: the checkmark from
    // row one must be off again in row two.
    for (const auto& c : cases) {
        button->Setup(coins, 2, c.claimed, c.current, c.available);
        ExpectColor(BackgroundColor(), c.state);
        // The icon is the midpoint of state and reward colour. For the claimed row, red is (0.5 +
        // 1) / 2 = 0.75 and blue is (0.5 + 4/255) / 2, about 0.258.
        ExpectColor(button->rewardIcon.Get()->GetColor(), (c.state + yellow) * 0.5f);
        EXPECT_FLOAT_EQ(button->dayText.Get()->GetColor().a, c.claimed ? 0.6f : 1.0f);
        EXPECT_EQ(button->claimedCheckmark.Get()->ActiveSelf(), c.claimed);
        EXPECT_EQ(button->lockIcon.Get()->ActiveSelf(), !c.available && !c.claimed);
        EXPECT_EQ(button->glowEffect.Get()->ActiveSelf(), c.current && c.available && !c.claimed);
    }
    EXPECT_EQ(button->dayText.Get()->GetText(), "День 2");
    EXPECT_EQ(button->rewardAmountText.Get()->GetText(), "100");
    // Same flags as the last row above, which gave white; the special reward turns the background
    // magenta instead.
    DailyReward special = RewardFactory::CreateSpecialReward("Сундук", 1, RewardType::Chest, 7);
    button->Setup(special, 7, false, false, true);
    ExpectColor(BackgroundColor(), Color(1, 0, 1, 1));
}

TEST_F(DailyRewardButtonTest, TheRarityFrameShowsOnlyAboveCommon) {
    DailyReward reward = RewardFactory::CreateCoinReward(50, 1);
    // The day is locked throughout, so the frame depends on rarity and not on whether the reward
    // can be claimed.
    button->Setup(reward, 1, false, false, false);
    EXPECT_FALSE(button->rarityFrame.Get()->ActiveSelf());
    reward.rarity = RewardRarity::Rare;
    // The changed rarity reaches the button through a second Setup.
    button->Setup(reward, 1, false, false, false);
    EXPECT_TRUE(button->rarityFrame.Get()->ActiveSelf());
    ExpectColor(button->rarityFrame.Get()->GetComponent<Platform::Image>()->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(DailyRewardButtonTest, AClaimAnimatesInThreePhasesBeforeItShowsClaimed) {
    button->pulseAmount = 0; // the pulse would blend into the phases measured here
    int actions = 0;
    int clicks = 0;
    button->OnButtonClick().Subscribe([&clicks](DailyRewardButton*) { ++clicks; }).Detach();
    button->Setup(RewardFactory::CreateCoinReward(100, 1), 1, false, true, true);
    button->SetClaimAction([&actions, this] {
        // The animation has started when the action runs.
        EXPECT_TRUE(button->IsAnimating());
        ++actions;
    });
    button->ClaimClick();
    // No time has run since the click, so both the event and the claim action must fire inside
    // ClaimClick itself.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(actions, 1);
    button->ClaimClick(); // during the animation: nothing
    EXPECT_EQ(clicks, 1);
    // Times add up from the click: near the 1.3 peak at 0.2 s, near the 0.9 dip at 0.45 s, and
    // settled at exactly 1 by 0.65 s. The 0.02 margin allows for frame steps.
    Run(0.2);
    EXPECT_NEAR(Scale(), 1.3f, 0.02f);
    Run(0.25);
    EXPECT_NEAR(Scale(), 0.9f, 0.02f);
    // The claimed flag waits for the end of the animation, although the claim action has long
    // since run.
    EXPECT_FALSE(button->IsClaimed());
    Run(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(button->IsClaimed());
    EXPECT_FALSE(button->IsCurrentDay());
    EXPECT_FLOAT_EQ(button->rewardNameText.Get()->GetColor().a, 0.6f);
}

TEST_F(DailyRewardButtonTest, ALockedDayIgnoresHoverAndClicks) {
    // One counter takes clicks, hovers and the claim action, so a zero rules out all three at
    // once.
    int events = 0;
    button->OnButtonClick().Subscribe([&events](DailyRewardButton*) { ++events; }).Detach();
    button->OnButtonHover().Subscribe([&events](DailyRewardButton*) { ++events; }).Detach();
    button->Setup(RewardFactory::CreateCoinReward(100, 5), 5, false, false, false);
    button->SetClaimAction([&events] { ++events; });
    button->HoverStart();
    button->ClaimClick();
    Run(0.2);
    EXPECT_EQ(events, 0);
    // A scale still at 1 after 0.2 s shows that neither the hover nor the pulse has touched a
    // locked day.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(button->lockIcon.Get()->ActiveSelf());
}

TEST_F(DailyRewardButtonTest, APulseCycleIsHalfASecondUpHalfDownAndHalfAPause) {
    button->Setup(RewardFactory::CreateCoinReward(100, 1), 1, false, true, true);
    Run(0.5);
    EXPECT_NEAR(Scale(), 1.1f, 0.01f);
    Run(0.5);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    // At 1.45 s in total the button is still in the pause, which ends at 1.5 s.
    Run(0.45);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    // Now at 1.75 s, a quarter second into the second rise, so the scale must have left 1 again.
    Run(0.3);
    EXPECT_GT(Scale(), 1.02f);
}

} // namespace
} // namespace Veltrane::App::TimeBased

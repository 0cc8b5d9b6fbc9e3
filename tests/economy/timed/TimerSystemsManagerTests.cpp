/*
 * Runs the timer systems, the validator and their manager together in one scene, to check that a
 * validation result reaches the registered systems and that their state reaches the manager's
 * texts. A test makes the validator first, because the components are constructed with a reference
 * to it, then sets the fields and runs frames to start everything. After that, new validations,
 * passing time or direct calls cause the changes, and the test reads the texts back.
 */
#include "tests/economy/timed/TimedTestSupport.h"

#include "economy/timed/DailyRewardSystemV2.h"
#include "economy/timed/LivesSystem.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/TimerSystemsManager.h"
#include "platform/ui/RectTransform.h"

namespace Veltrane::App::TimeBased {
namespace {

class TimerSystemsManagerTest : public Testing::TimedTest {
protected:
    Platform::Ref<Platform::Text> Field(const char* name) {
        Platform::GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<Platform::RectTransform>();
        return Platform::Ref<Platform::Text>(object.AddComponent<Platform::Text>());
    }
    // MakeValidator has to come first, because ValidatorRef dereferences the validator pointer,
    // which is null until then. The lives and daily reward references stay unset here; a test that
    // needs them assigns them before its first frame.
    TimerSystemsManager& MakeManager() {
        Platform::GameObject& object = scene.CreateGameObject("Manager");
        manager = &object.AddComponent<TimerSystemsManager>();
        manager->Construct(ValidatorRef());
        manager->timeValidationStatusText = Field("Status");
        manager->currentTimeText = Field("Time");
        manager->dailyRewardStatusText = Field("Daily");
        manager->livesCountText = Field("Lives");
        Platform::GameObject& panel = scene.CreateGameObject("Notification");
        manager->notificationPanel = Platform::Ref<Platform::GameObject>(panel);
        manager->notificationText = Field("NotificationText");
        return *manager;
    }
    std::string Text(const Platform::Ref<Platform::Text>& field) const { return field.Get()->GetText(); }

    // The scene object owns the component; this pointer is set by MakeManager and is null before
    // it.
    TimerSystemsManager* manager = nullptr;
};

// A system that notes the order of what happens to it.
struct OrderProbe final : Core::TimeValidator::ITimerSystem {
    std::string SystemId() const override { return "Probe"; }
    void OnTimeValidated(Platform::DateTime) override { order.push_back("validated"); }
    void OnValidationFailed() override { order.push_back("failed"); }
    std::vector<std::string> order;
};

TEST_F(TimerSystemsManagerTest, ASystemStartedWhileTimeIsValidHearsItDuringItsOwnRegistration) {
    MakeValidator(true);
    // The validator needs this frame to become valid, so that LivesSystem below arrives after the
    // event has passed. Its log line can then come only from being told the current state on
    // joining.
    Frames(1);
    ASSERT_TRUE(validator->IsTimeValid());
    Platform::GameObject& object = scene.CreateGameObject("Lives");
    auto& lives = object.AddComponent<LivesSystem>();
    lives.Construct(ValidatorRef(), *store);
    Frames(1);
    EXPECT_TRUE(Logged("[LivesSystem] Time validated: "));
    // Registered once; a second registration is ignored and the validator tells it once per change.
    OrderProbe probe;
    validator->RegisterTimerSystem(&probe);
    validator->RegisterTimerSystem(&probe);
    Validate(false);
    Validate(true);
    EXPECT_EQ(probe.order, (std::vector<std::string>{"validated", "failed", "failed", "validated"}));
    // The validator holds the address of a local object and lives longer than it, so the probe has
    // to leave before the test body ends.
    validator->UnregisterTimerSystem(&probe);
    // Destroying the object is enough for LivesSystem to leave the validator, and the log shows it
    // without another frame.
    object.Destroy();
    EXPECT_TRUE(Logged("Unregistered timer system: LivesSystem"));
}

TEST_F(TimerSystemsManagerTest, AManagerWithNeitherSystemShowsOnlyTheTime) {
    MakeValidator(false);
    MakeManager();
    Frames(1);
    EXPECT_EQ(Text(manager->timeValidationStatusText), "Синхронизация...");
    // With no system assigned, the matching texts stay empty.
    EXPECT_EQ(Text(manager->dailyRewardStatusText), "");
    EXPECT_EQ(Text(manager->livesCountText), "");
    Validate(true);
    EXPECT_EQ(Text(manager->timeValidationStatusText), "Время синхронизировано");
    EXPECT_EQ(manager->timeValidationStatusText.Get()->GetColor(), Platform::Color(0, 1, 0, 1));
    // Frames alone do not move the device clock, only Run does, so the time still reads exactly
    // 09:30:00.
    EXPECT_EQ(Text(manager->currentTimeText), "Время сервера: 09:30:00");
    EXPECT_EQ(Text(manager->notificationText), "Время успешно синхронизировано");
}

TEST_F(TimerSystemsManagerTest, TwoNotificationsShowTheSecondAndEndWithTheFirstsTime) {
    MakeValidator(true);
    MakeManager();
    Frames(1);
    // Four seconds let a notification from the start run out, so the panel is closed before the
    // test opens its own.
    Run(4.0);
    EXPECT_FALSE(manager->notificationPanel.Get()->ActiveSelf());
    manager->TestNotifications();
    EXPECT_TRUE(manager->notificationPanel.Get()->ActiveSelf());
    EXPECT_EQ(manager->notificationText.Get()->GetColor(), Platform::Color(1, 0, 1, 1));
    Run(1.0);
    manager->ShowNotification("Второе", Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(Text(manager->notificationText), "Второе");
    // Only 2.7 s have passed since the second notification, so a timer restarted by it would be
    // less far along than the first one's.
    Run(2.7);
    // 3.7 s after the first: its time is up, and it takes the panel with it.
    EXPECT_FALSE(manager->notificationPanel.Get()->ActiveSelf());
}

TEST_F(TimerSystemsManagerTest, TheLivesAndTheStreakReachTheirTexts) {
    MakeValidator(true);
    Platform::GameObject& object = scene.CreateGameObject("Systems");
    auto& lives = object.AddComponent<LivesSystem>();
    lives.Construct(ValidatorRef(), *store);
    auto& daily = object.AddComponent<DailyRewardSystemV2>();
    // The rewards are assigned before the system starts; day 1 of this week is the 100 coins that
    // the last check expects.
    daily.weeklyRewards = RewardFactory::CreateWeeklyRewards();
    daily.Construct(ValidatorRef(), *store);
    MakeManager();
    manager->livesSystem = Platform::Ref<LivesSystem>(lives);
    manager->dailyRewardSystem = Platform::Ref<DailyRewardSystemV2>(daily);
    manager->streakText = Field("Streak");
    Frames(1);
    Run(1.1);
    EXPECT_EQ(Text(manager->livesCountText), "Жизни: 5");
    // Five lives are already full, so the bonus life is shown beside the count instead of raising
    // it to 6.
    lives.AddBonusLife();
    EXPECT_EQ(Text(manager->livesCountText), "Жизни: 5 (+1)");
    // The message says 4 although a bonus life was just added, so the life was taken from the
    // ordinary five.
    manager->UseLive();
    EXPECT_EQ(Text(manager->notificationText), "Жизнь использована. Осталось: 4");
    EXPECT_EQ(Text(manager->dailyRewardStatusText), "Награда доступна!");
    // The claim gets half a second of frames to finish before the texts are read.
    manager->ClaimDailyReward();
    Run(0.5);
    EXPECT_EQ(Text(manager->dailyRewardStatusText), "Награда получена");
    EXPECT_EQ(Text(manager->streakText), "Серия: 1 дней\nМакс.: 1 дней");
    EXPECT_EQ(Text(manager->notificationText), "Получена награда дня 1: Монеты x100");
}

} // namespace
} // namespace Veltrane::App::TimeBased

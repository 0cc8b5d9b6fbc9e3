/*
 * Declares a scene component that keeps a reward streak as reactive state beside a saved record.
 * Construct receives the time validator and the store, and validated time arrives through the
 * ITimerSystem callbacks. Readers watch the streak, the claim flag and the countdown through
 * read-only views, while claims, broken streaks and availability changes go out as subjects.
 */
#pragma once

#include "economy/timed/DailyReward.h"
#include "economy/timed/RewardSaveData.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/di/Container.h"
#include "platform/io/PreferenceStore.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeValidationSystem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App::TimeBased {

// Named here just in a pointer, a return type and Ref arguments, so this header does without the
// button's full definition.
class DailyRewardButton;

// A seven-day streak on validated time: one reward per UTC day, day d of the cycle pays the d-th
// reward, a missed day breaks the streak. Kept under "DailyRewardDataV2". A claim publishes its
// reward and logs it; crediting it is a subscriber's business.
class DailyRewardSystemV2 final : public Platform::Component, public Platform::IInjectable, public Core::TimeValidator::ITimerSystem {
public:
    MG_CLASS(DailyRewardSystemV2, "Veltrane.App.TimeBased");

    // Changing this text would leave records already stored under it unread.
    static constexpr const char* SAVE_KEY = "DailyRewardDataV2";
    using ClaimedReward = std::pair<DailyReward, int>;

    void Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store);

    // The order of the entries is the order of the days, so moving an entry changes what a day
    // pays.
    std::vector<DailyReward> weeklyRewards;
    // A number of its own, not taken from weeklyRewards.size(): keep the two in step when either
    // changes.
    int maxStreakDays = 7;
    Platform::Ref<Platform::GameObject> rewardPanel;
    Platform::Ref<Platform::Transform> rewardButtonsParent;
    // Makes one day button under the parent (the template); null: no buttons are built.
    std::function<DailyRewardButton*(Platform::Transform& parent)> rewardButtonTemplate;

    // These accessors return references to members, so a reference must not outlive the component.
    const Platform::IReadOnlyReactiveProperty<Platform::DateTime>& LastClaimTime() const { return lastClaimTime; }
    const Platform::IReadOnlyReactiveProperty<int>& CurrentStreak() const { return currentStreak; }
    const Platform::IReadOnlyReactiveProperty<bool>& CanClaimToday() const { return canClaimToday; }
    const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeUntilNextClaim() const { return timeUntilNextClaim; }
    const Platform::Subject<ClaimedReward>& OnRewardClaimed() const { return onRewardClaimed; }
    const Platform::Subject<int>& OnStreakBroken() const { return onStreakBroken; }
    const Platform::Subject<bool>& OnAvailabilityChanged() const { return onAvailabilityChanged; }

    // The bool is there once the task has completed; a caller that needs the outcome has to await
    // it.
    Platform::Task<bool> ClaimDailyRewardAsync();
    void ShowRewardPanel();
    void HideRewardPanel();
    DailyReward GetRewardForDay(int day) const;
    DailyReward GetTodaysReward() const;
    // Returns a copy, so changes to the result do not reach the configured list.
    std::vector<DailyReward> GetWeeklyRewards() const { return weeklyRewards; }
    // Reads the saved record, not the maxStreakDays setting.
    int GetMaxStreak() const { return saveData.maxStreak; }
    Platform::DateTime GetLastClaimDate() const;
    bool HasClaimedToday() const;
    const RewardSaveData& SaveData() const { return saveData; }
    // The day buttons of the last rebuild, in day order.
    const std::vector<Platform::Ref<DailyRewardButton>>& Buttons() const { return _buttons; }

    // Carries no V2, unlike the class name and SAVE_KEY, so none of the three can be derived from
    // another.
    std::string SystemId() const override { return "DailyRewardSystem"; }
    void OnTimeValidated(Platform::DateTime serverTime) override;
    void OnValidationFailed() override;

    void DebugForceClaimReward();
    void DebugResetRewards();
    void DebugSimulateTomorrow();

private:
    void Start() override;
    void OnDestroy() override;

    void Load();
    Platform::Task<> Tick();
    // Const and given both instants, so it can be asked about a pair of times without changing
    // state.
    bool ClaimTest(Platform::DateTime now, Platform::DateTime last) const;
    void UpdateTimeUntilNextClaim(Platform::DateTime now);
    void CheckStreak();
    void Save();
    void RebuildButtons();
    bool TimeValid() const;
    Platform::DateTime Now() const;

    // The earliest instant stands for no claim yet: a real date compares as later.
    Platform::ReactiveProperty<Platform::DateTime> lastClaimTime{Platform::DateTime::MinValue()};
    Platform::ReactiveProperty<int> currentStreak{0};
    Platform::ReactiveProperty<bool> canClaimToday{false};
    Platform::ReactiveProperty<Platform::TimeSpan> timeUntilNextClaim{Platform::TimeSpan::Zero()};
    Platform::Subject<ClaimedReward> onRewardClaimed;
    Platform::Subject<int> onStreakBroken;
    Platform::Subject<bool> onAvailabilityChanged;
    RewardSaveData saveData;

    Platform::Ref<Core::TimeValidator::TimeValidationSystem> _validator;
    // Null until set; Construct receives the store by reference, so its lifetime is the caller's
    // concern.
    Platform::PreferenceStore* _store = nullptr;
    std::vector<Platform::Ref<DailyRewardButton>> _buttons;
};

} // namespace Veltrane::App::TimeBased

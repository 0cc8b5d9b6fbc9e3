/*
 * Runs the daily reward streak on validated time: when a claim is open, which day it pays, and
 * when a missed day breaks the streak. State lives twice, in the stored record saveData and in
 * reactive values that other code observes; Load fills the values from the record and Save copies
 * the streak back. Changes to the values trigger the rest: the claim test, the delayed save and
 * the rebuilding of the day buttons. Those buttons read the record, so it must be updated before
 * the values are set.
 */
#include "economy/timed/DailyRewardSystemV2.h"

#include "economy/timed/DailyRewardButton.h"
#include "economy/timed/TimedRecords.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/reactive/Observable.h"

#include <algorithm>
#include <tuple>

namespace Veltrane::App::TimeBased {

void DailyRewardSystemV2::Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store) {
    _validator = std::move(validator);
    // Kept as a plain pointer, so the store has to outlive this system.
    _store = &store;
}

bool DailyRewardSystemV2::TimeValid() const {
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr && validator->IsTimeValid();
}

Platform::DateTime DailyRewardSystemV2::Now() const {
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr ? validator->GetValidatedTime() : Platform::DateTime();
}

void DailyRewardSystemV2::Start() {
    // Comes before the subscriptions, so they start from the stored streak and claim time, not
    // from defaults.
    Load();
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // Any of the three inputs repeats the test, so a claim closes the day and a new date opens
        // it without further calls.
        Platform::CombineLatest(validator->GetValidationStream(), validator->GetTimeStream(), lastClaimTime)
            .Subscribe(*this, [this](const std::tuple<bool, Platform::DateTime, Platform::DateTime>& latest) {
                const bool can = std::get<0>(latest) && ClaimTest(std::get<1>(latest), std::get<2>(latest));
                canClaimToday.Value(can);
                onAvailabilityChanged.OnNext(can);
            });
        validator->GetTimeStream().Subscribe(*this, [this](const Platform::DateTime& now) { UpdateTimeUntilNextClaim(now); });
    }
    // A claim changes both values in a row; the throttle spares a write for each. Paths that
    // cannot wait call Save themselves.
    Platform::CombineLatest(currentStreak, lastClaimTime).Throttle(1.0).Subscribe(*this, [this](const auto&) { Save(); });
    Platform::CombineLatest(canClaimToday, currentStreak).Subscribe(*this, [this](const auto&) { RebuildButtons(); });
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // Registered once the data is loaded and the streams are connected, so a validator
        // callback finds both ready.
        validator->RegisterTimerSystem(this);
    }
    StartTask(Tick());
}

void DailyRewardSystemV2::OnDestroy() {
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        validator->UnregisterTimerSystem(this);
    }
    onRewardClaimed.Dispose();
    onStreakBroken.Dispose();
    onAvailabilityChanged.Dispose();
}

void DailyRewardSystemV2::Load() {
    // Without a store the system starts from a default record.
    saveData = _store != nullptr ? TimedRecords::Load<RewardSaveData>(*_store, SAVE_KEY, SystemId()) : RewardSaveData{};
    if (!saveData.lastClaimDate.empty()) {
        if (std::optional<Platform::DateTime> stamp = TimedRecords::ReadStamp(saveData.lastClaimDate)) {
            lastClaimTime.Value(*stamp);
        } else {
            // Read as a claim now: a damaged stamp must not open a second claim today.
            Platform::Log::Warning("[DailyRewardSystem] The stored claim time \"" + saveData.lastClaimDate +
                                   "\" cannot be read; it reads as now");
            const Platform::DateTime now = Now();
            saveData.lastClaimDate = TimedRecords::Stamp(now);
            lastClaimTime.Value(now);
        }
    }
    // A streak out of its range is brought back within it.
    const int streak = std::clamp(saveData.currentStreak, 0, maxStreakDays);
    // With a maxStreakDays of 7, a stored 9 is read as 7 and a stored -1 as 0.
    if (streak != saveData.currentStreak) {
        Platform::Log::Warning(Platform::Format("[DailyRewardSystem] Stored streak {0} read as {1}", saveData.currentStreak, streak));
        saveData.currentStreak = streak;
    }
    currentStreak.Value(saveData.currentStreak);
}

Platform::Task<> DailyRewardSystemV2::Tick() {
    for (;;) {
        // Skipped without valid time, so an unvalidated clock cannot break a streak.
        if (TimeValid()) {
            CheckStreak();
            UpdateTimeUntilNextClaim(Now());
        }
        co_await Platform::Delay(10.0);
    }
}

bool DailyRewardSystemV2::ClaimTest(Platform::DateTime now, Platform::DateTime last) const {
    // MinValue stands for "never claimed".
    if (last == Platform::DateTime::MinValue()) {
        return true;
    }
    // Compares calendar dates, not elapsed hours: after a claim at 23:59 the next is open at
    // 00:01. A last claim dated later than now keeps it closed.
    return now.Date() > last.Date();
}

void DailyRewardSystemV2::UpdateTimeUntilNextClaim(Platform::DateTime now) {
    // Zero while a claim is open, otherwise the time left until the next day.
    timeUntilNextClaim.Value(canClaimToday.Value() ? Platform::TimeSpan::Zero() : TimedRecords::NextDay(now) - now);
}

void DailyRewardSystemV2::CheckStreak() {
    if (!TimeValid() || lastClaimTime.Value() == Platform::DateTime::MinValue()) {
        return;
    }
    const int64_t days = TimedRecords::DaysBetween(lastClaimTime.Value(), Now());
    // A gap of 1 still allows the streak to continue; from 2 on it is broken. The test for at
    // least 1 keeps a streak already at zero from being reported again at each tick.
    if (days >= 2 && currentStreak.Value() >= 1) {
        const int previous = currentStreak.Value();
        // The record is cleared before the reactive streak, whose change rebuilds the buttons from
        // the claimed days. The old streak was copied first because the event carries it.
        saveData.currentStreak = 0;
        saveData.ClearClaimedDays();
        currentStreak.Value(0);
        Save();
        onStreakBroken.OnNext(previous);
        Platform::Log::Info(Platform::Format("Daily reward streak broken. Previous streak: {0}", previous));
    }
}

Platform::Task<bool> DailyRewardSystemV2::ClaimDailyRewardAsync() {
    if (!canClaimToday.Value() || !TimeValid()) {
        Platform::Log::Warning("Cannot claim reward: either already claimed today or time not validated");
        co_return false;
    }
    const Platform::DateTime claimTime = Now();
    bool consecutive = false;
    // A first claim counts as consecutive, which takes the streak from 0 to 1.
    if (saveData.lastClaimDate.empty()) {
        consecutive = true;
    } else if (std::optional<Platform::DateTime> last = TimedRecords::ReadStamp(saveData.lastClaimDate)) {
        // Only a gap of exactly 1 continues the streak. A stamp that cannot be read leaves the
        // flag false, and the streak starts again at 1.
        consecutive = TimedRecords::DaysBetween(*last, claimTime) == 1;
    }
    if (consecutive) {
        saveData.currentStreak += 1;
    } else {
        saveData.currentStreak = 1;
        saveData.ClearClaimedDays();
    }
    // After the last day the cycle begins anew: with a maximum of 7, the next consecutive claim
    // makes 8, which becomes day 1 with no days marked.
    if (saveData.currentStreak > maxStreakDays) {
        saveData.currentStreak = 1;
        saveData.ClearClaimedDays();
    }
    saveData.lastClaimDate = TimedRecords::Stamp(claimTime);
    // Holds positions in the streak, not calendar dates.
    saveData.claimedDays.push_back(saveData.currentStreak);
    // Raised before the streak is shown, so the panel's best streak is never one claim behind.
    saveData.maxStreak = std::max(saveData.maxStreak, saveData.currentStreak);
    const int streak = saveData.currentStreak;
    currentStreak.Value(streak);
    lastClaimTime.Value(claimTime);
    // Closed before the wait, so a second call during the delay is refused at the first test.
    canClaimToday.Value(false);
    const DailyReward reward = GetRewardForDay(streak);
    // Written before the wait: a game killed during it keeps the claim and cannot take it twice.
    Save();
    Platform::KillPoint("timed.after-claim");
    co_await Platform::Delay(0.3);
    // Uses the reward and streak copied before the wait, so listeners get the day that was claimed
    // even if the streak has changed since.
    onRewardClaimed.OnNext(ClaimedReward{reward, streak});
    Save();
    Platform::Log::Info(Platform::Format("Daily reward claimed: {0} x{1} (Day {2})", reward.rewardName, reward.rewardAmount, streak));
    co_return true;
}

DailyReward DailyRewardSystemV2::GetRewardForDay(int day) const {
    // An empty table yields a reward with amount 0, for which IsValid() is false.
    if (weeklyRewards.empty()) {
        Platform::Log::Error("No rewards configured!");
        DailyReward error;
        error.rewardName = "Error";
        error.rewardAmount = 0;
        return error;
    }
    const int count = static_cast<int>(weeklyRewards.size());
    // Wraps the day into the table, and the added count keeps the index from going negative. With
    // 7 rewards, day 8 gives index 0 and day 0 gives index 6.
    const int index = ((day - 1) % count + count) % count;
    return weeklyRewards[static_cast<std::size_t>(index)];
}

DailyReward DailyRewardSystemV2::GetTodaysReward() const {
    // After today's claim the streak already is today's day; before it, today is the next one. A
    // streak of 3 gives day 3 when claimed and day 4 when not.
    return GetRewardForDay(HasClaimedToday() ? currentStreak.Value() : currentStreak.Value() + 1);
}

Platform::DateTime DailyRewardSystemV2::GetLastClaimDate() const {
    // An empty or unreadable stamp reads as never claimed.
    return TimedRecords::ReadStamp(saveData.lastClaimDate).value_or(Platform::DateTime::MinValue());
}

bool DailyRewardSystemV2::HasClaimedToday() const { return TimeValid() && Now().Date() == GetLastClaimDate().Date(); }

void DailyRewardSystemV2::Save() {
    // The reactive streak wins over the record, so code that changes saveData.currentStreak must
    // set currentStreak before saving or lose the change.
    saveData.currentStreak = currentStreak.Value();
    saveData.maxStreak = std::max(saveData.maxStreak, saveData.currentStreak);
    if (_store != nullptr) {
        TimedRecords::Save(*_store, SAVE_KEY, saveData);
    }
}

void DailyRewardSystemV2::ShowRewardPanel() {
    if (Platform::GameObject* panel = rewardPanel.Get()) {
        panel->SetActive(true);
        RebuildButtons();
    }
}

void DailyRewardSystemV2::HideRewardPanel() {
    if (Platform::GameObject* panel = rewardPanel.Get()) {
        panel->SetActive(false);
    }
}

void DailyRewardSystemV2::RebuildButtons() {
    Platform::Transform* parent = rewardButtonsParent.Get();
    if (parent == nullptr || !rewardButtonTemplate) {
        return;
    }
    // Old buttons are destroyed on each rebuild, so a pointer to one must not be kept across it.
    parent->GetGameObject().DestroyAllChildren();
    _buttons.clear();
    for (int day = 1; day <= maxStreakDays; ++day) {
        DailyRewardButton* button = rewardButtonTemplate(*parent);
        if (button == nullptr) {
            continue;
        }
        const bool claimed = saveData.HasClaimedDay(day);
        // With a streak of 2 and an open claim, day 3 is the current day and day 4 stays locked.
        const bool currentDay = day == currentStreak.Value() + 1 && canClaimToday.Value();
        const bool available = currentStreak.Value() + 1 >= day && !claimed;
        button->GetGameObject().SetName("Day" + std::to_string(day));
        button->Setup(GetRewardForDay(day), day, claimed, currentDay, available);
        // Only the current day receives a claim action; a click on another available day raises
        // just the button's event.
        if (available && currentDay) {
            button->SetClaimAction([this] { StartTask(ClaimDailyRewardAsync()); });
        }
        _buttons.emplace_back(*button);
    }
}

void DailyRewardSystemV2::OnTimeValidated(Platform::DateTime serverTime) {
    Platform::Log::Info(Platform::Format("[DailyRewardSystem] Time validated: {0}", serverTime));
    // The claim flag is not set here; the combined stream in Start does that.
    CheckStreak();
    UpdateTimeUntilNextClaim(serverTime);
}

void DailyRewardSystemV2::OnValidationFailed() {
    Platform::Log::Warning("[DailyRewardSystem] Time validation failed");
    // Closes the claim at once, without waiting for the streams.
    canClaimToday.Value(false);
}

void DailyRewardSystemV2::DebugForceClaimReward() {
    if (!TimeValid()) {
        Platform::Log::Warning("Cannot force claim - time not validated");
        return;
    }
    // Forces nothing past the rules: the claim still refuses when canClaimToday is false.
    StartTask(ClaimDailyRewardAsync());
}

void DailyRewardSystemV2::DebugResetRewards() {
    saveData.Reset();
    currentStreak.Value(0);
    // MinValue makes the claim test pass again, so today opens once the time is valid.
    lastClaimTime.Value(Platform::DateTime::MinValue());
    Save();
    RebuildButtons();
    Platform::Log::Info("Daily rewards data reset");
}

void DailyRewardSystemV2::DebugSimulateTomorrow() {
    if (TimeValid()) {
        // Only logs the date; neither the clock nor the streak changes.
        Platform::Log::Info(Platform::Format("Simulating tomorrow: {0}", Now() + Platform::TimeSpan::FromDays(1)));
    }
}

} // namespace Veltrane::App::TimeBased

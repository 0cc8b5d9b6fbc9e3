/*
 * Runs a capped count of regular lives that return with validated time, and a separate count of
 * bonus lives. Regeneration is worked out from a stamp in saveData and not from a running timer,
 * so periods that pass with the app closed are credited at the next check. Tick and
 * OnTimeValidated lead to CheckRegeneration, which starts a count or hands whole periods to
 * RegenerateLives. The reactive properties hold the live counts and Save copies them into the
 * record, while the stamps are written to the record directly.
 */
#include "economy/timed/LivesSystem.h"

#include "economy/timed/TimedRecords.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reactive/Observable.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Veltrane::App::TimeBased {

void LivesSystem::Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store) {
    _validator = std::move(validator);
    // Held as a plain pointer without ownership, so the store has to outlive this component.
    _store = &store;
}

void LivesSystem::Start() {
    Load();
    // Full means both kinds at their limits: with the defaults, 5 regular lives and 1 bonus life
    // do not count as full.
    Platform::CombineLatest(currentLives, bonusLives).Subscribe(*this, [this](const std::tuple<int32_t, int32_t>& lives) {
        hasFullLives.Value(std::get<0>(lives) >= config.maxLives && std::get<1>(lives) >= config.bonusLivesLimit);
    });
    isRegenerating.Subscribe(*this, [this](bool regenerating) { onRegenerationStateChanged.OnNext(regenerating); });
    // CheckRegeneration does not call Save, so its changes reach the store through this
    // subscription; spends and refills also save directly.
    Platform::CombineLatest(currentLives, bonusLives, isRegenerating).Throttle(1.0).Subscribe(*this, [this](const auto&) { Save(); });
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // Registered after Load, because the callback runs CheckRegeneration and must find the
        // stored counts and stamp, not the defaults.
        validator->RegisterTimerSystem(this);
    }
    StartTask(Tick());
}

void LivesSystem::OnDestroy() {
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // The validator was given a plain pointer to this object, so it has to be withdrawn before
        // the object goes.
        validator->UnregisterTimerSystem(this);
    }
    onLifeLost.Dispose();
    onLifeGained.Dispose();
    onRegenerationStateChanged.Dispose();
}

void LivesSystem::Load() {
    bool fresh = true;
    saveData = _store != nullptr ? TimedRecords::Load<LivesSystemSaveData>(*_store, SAVE_KEY, SystemId(), &fresh) : LivesSystemSaveData{};
    // A first run starts from the configured maximum, which may differ from the default in the
    // record type.
    if (fresh) {
        saveData.currentLives = config.maxLives;
    }
    // A stored count out of its range is brought back within it.
    const int32_t lives = std::clamp(saveData.currentLives, 0, config.maxLives);
    // std::clamp needs ordered bounds, so neither configured limit may be negative.
    const int32_t bonus = std::clamp(saveData.bonusLives, 0, config.bonusLivesLimit);
    if (lives != saveData.currentLives || bonus != saveData.bonusLives) {
        Platform::Log::Warning(Platform::Format("[LivesSystem] Stored lives {0} (+{1}) read as {2} (+{3})", saveData.currentLives,
                                                saveData.bonusLives, lives, bonus));
        saveData.currentLives = lives;
        saveData.bonusLives = bonus;
    }
    // An empty stamp is left alone, as it means that no count runs; only text that is present but
    // unreadable is replaced.
    if (!saveData.lastRegenerationTime.empty() && !TimedRecords::ReadStamp(saveData.lastRegenerationTime)) {
        Platform::Log::Warning("[LivesSystem] The stored regeneration time \"" + saveData.lastRegenerationTime +
                               "\" cannot be read; the count starts now");
        saveData.lastRegenerationTime = TimedRecords::Stamp(Now());
    }
    currentLives.Value(saveData.currentLives);
    bonusLives.Value(saveData.bonusLives);
    isRegenerating.Value(saveData.isRegenerating);
}

Platform::Task<> LivesSystem::Tick() {
    for (;;) {
        if (TimeValid()) {
            // Checked before the countdown is updated, so the countdown works from the stamp this
            // check may have renewed.
            CheckRegeneration();
            UpdateTimeToNextLife();
        }
        co_await Platform::Delay(1.0);
    }
}

bool LivesSystem::TimeValid() const {
    // Without a validator the time counts as invalid, which keeps Tick from regenerating anything.
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr && validator->IsTimeValid();
}

Platform::DateTime LivesSystem::Now() const {
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr ? validator->GetValidatedTime() : Platform::DateTime();
}

// Decides between three states: full, where the stamp is cleared; counting, where a readable stamp
// is measured against now; and not yet counting, where a stamp is written and the first life comes
// a full period later.
void LivesSystem::CheckRegeneration() {
    if (currentLives.Value() >= config.maxLives) {
        // Full: no count runs, so a life spent later counts from its own spend.
        saveData.lastRegenerationTime.clear();
        isRegenerating.Value(false);
        return;
    }
    if (!TimeValid()) {
        isRegenerating.Value(false);
        return;
    }
    const Platform::DateTime now = Now();
    if (std::optional<Platform::DateTime> last = TimedRecords::ReadStamp(saveData.lastRegenerationTime)) {
        const double minutes = (now - *last).TotalMinutes();
        if (minutes < 0) {
            // The time moved back before the stamp: nothing comes back meanwhile, nothing is taken.
            if (!_timeBehindStamp) {
                _timeBehindStamp = true;
                Platform::Log::Warning(Platform::Format("[LivesSystem] The validated time is {0} min before the regeneration time; "
                                                        "no life comes back until then",
                                                        static_cast<int64_t>(-minutes)));
            }
            return;
        }
        _timeBehindStamp = false;
        // A period of 0 or less yields no lives, which also avoids dividing by zero. With
        // 30-minute periods, 90 minutes give 3.
        const double periods = config.lifeRegenerationTimeMinutes > 0 ? minutes / config.lifeRegenerationTimeMinutes : 0;
        // Capped while still a double, because a very long absence could exceed what int32_t can
        // hold.
        const int32_t n = static_cast<int32_t>(std::min(periods, static_cast<double>(config.maxLives)));
        if (n >= 1) {
            RegenerateLives(n, now);
        }
        return;
    }
    saveData.lastRegenerationTime = TimedRecords::Stamp(now);
    isRegenerating.Value(true);
}

// Adds no more than is missing: a count of 5 with 3 of 5 lives present adds 2. The caller passes
// its own now, so the new stamp is the instant the periods were measured to.
void LivesSystem::RegenerateLives(int32_t count, Platform::DateTime now) {
    const int32_t k = std::min(count, config.maxLives - currentLives.Value());
    if (k > 0) {
        const int32_t from = currentLives.Value();
        currentLives.Value(from + k);
        // Reaching the maximum ends the count, so the stamp is emptied instead of renewed.
        saveData.lastRegenerationTime = currentLives.Value() >= config.maxLives ? std::string() : TimedRecords::Stamp(now);
        // Publishes once per life with the running count: going from 2 to 4 sends 3, then 4. The
        // property already holds the final 4 during both.
        for (int32_t total = from + 1; total <= from + k; ++total) {
            onLifeGained.OnNext(total);
        }
        if (config.showRegenerationNotifications) {
            StartTask(AnnounceRegeneration(k));
        }
    }
    isRegenerating.Value(currentLives.Value() < config.maxLives);
}

// The time left is the stamp plus one period minus now: 10 minutes into a 30-minute period leaves
// 20. It is floored at zero, and without a readable stamp the last value stays.
void LivesSystem::UpdateTimeToNextLife() {
    if (currentLives.Value() < config.maxLives && TimeValid()) {
        if (std::optional<Platform::DateTime> last = TimedRecords::ReadStamp(saveData.lastRegenerationTime)) {
            const Platform::TimeSpan left = *last + Platform::TimeSpan::FromMinutes(config.lifeRegenerationTimeMinutes) - Now();
            timeToNextLife.Value(std::max(Platform::TimeSpan::Zero(), left));
        }
        return;
    }
    timeToNextLife.Value(Platform::TimeSpan::Zero());
}

// Counts whole periods for the missing lives: 2 of 5 lives at 30 minutes each give 90 minutes.
Platform::TimeSpan LivesSystem::GetTimeToFullLives() const {
    const int32_t missing = config.maxLives - currentLives.Value();
    return missing > 0 ? Platform::TimeSpan::FromMinutes(config.lifeRegenerationTimeMinutes * missing) : Platform::TimeSpan::Zero();
}

// Takes a regular life first and a bonus life only when no regular one is left. Returns false,
// with no event and no save, when both are at zero.
bool LivesSystem::ConsumeLife() {
    if (currentLives.Value() <= 0) {
        if (bonusLives.Value() <= 0) {
            return false;
        }
        bonusLives.Value(bonusLives.Value() - 1);
    } else {
        currentLives.Value(currentLives.Value() - 1);
        saveData.lastLifeLostTime = TimedRecords::Stamp(Now());
        // A count that already runs keeps its stamp, so losing a second life does not restart the
        // wait for the first. Without valid time nothing is stamped here.
        if (currentLives.Value() < config.maxLives && !isRegenerating.Value() && TimeValid()) {
            saveData.lastRegenerationTime = TimedRecords::Stamp(Now());
            isRegenerating.Value(true);
            Save();
        }
    }
    // Carries the regular count, so spending a bonus life publishes 0.
    onLifeLost.OnNext(currentLives.Value());
    Save();
    return true;
}

void LivesSystem::AddBonusLife() {
    if (bonusLives.Value() < config.bonusLivesLimit) {
        bonusLives.Value(bonusLives.Value() + 1);
        onLifeGained.OnNext(GetTotalLives());
        Save();
    }
}

void LivesSystem::AddBonusLives(int32_t amount) {
    // Trimmed to the room left: with a limit of 2 and 1 held, asking for 5 adds 1. A zero or
    // negative amount adds nothing. Unlike regeneration, the whole amount makes one event.
    const int32_t added = std::min(amount, config.bonusLivesLimit - bonusLives.Value());
    if (added > 0) {
        bonusLives.Value(bonusLives.Value() + added);
        onLifeGained.OnNext(GetTotalLives());
        Save();
    }
}

// Fills the regular lives and ends the count; bonus lives stay as they are. The event goes out
// even when the lives were already full.
void LivesSystem::RefillLives() {
    currentLives.Value(config.maxLives);
    isRegenerating.Value(false);
    saveData.lastRegenerationTime.clear();
    onLifeGained.OnNext(currentLives.Value());
    Save();
    if (config.showFullLivesNotification) {
        StartTask(AnnounceFullLives());
    }
}

void LivesSystem::Save() {
    // The three live values are copied here, so between saves the record can lag behind the
    // properties.
    saveData.currentLives = currentLives.Value();
    saveData.bonusLives = bonusLives.Value();
    saveData.isRegenerating = isRegenerating.Value();
    if (_store != nullptr) {
        TimedRecords::Save(*_store, SAVE_KEY, saveData);
    }
}

// Logs at once; the wait applies only while livesUI is set, otherwise the task ends straight away.
Platform::Task<> LivesSystem::AnnounceRegeneration(int32_t count) {
    Platform::Log::Info(Platform::Format("Восстановлено жизней: {0}", count));
    if (livesUI.Get() != nullptr) {
        co_await Platform::Delay(0.1); // the lives-gained animation step
    }
}

Platform::Task<> LivesSystem::AnnounceFullLives() {
    Platform::Log::Info("Все жизни восстановлены!");
    if (livesUI.Get() != nullptr) {
        co_await Platform::Delay(0.1); // the full-lives animation step
    }
}

void LivesSystem::OnTimeValidated(Platform::DateTime serverTime) {
    Platform::Log::Info(Platform::Format("[LivesSystem] Time validated: {0}", serverTime));
    CheckRegeneration();
}

void LivesSystem::OnValidationFailed() {
    Platform::Log::Warning("[LivesSystem] Time validation failed - stopping regeneration");
    // The stamp is not touched here, so the start of the count is kept through the failure.
    isRegenerating.Value(false);
}

// Adds one regular life below the maximum without publishing onLifeGained.
void LivesSystem::DebugAddLife() {
    if (currentLives.Value() < config.maxLives) {
        currentLives.Value(currentLives.Value() + 1);
        Save();
    }
}

void LivesSystem::DebugResetData() {
    saveData = LivesSystemSaveData{};
    // The record's own default may differ from the configured maximum, so the maximum is put in
    // before the properties are set from the record.
    saveData.currentLives = config.maxLives;
    currentLives.Value(saveData.currentLives);
    bonusLives.Value(saveData.bonusLives);
    isRegenerating.Value(saveData.isRegenerating);
    Save();
    Platform::Log::Info("Lives data reset");
}

} // namespace Veltrane::App::TimeBased

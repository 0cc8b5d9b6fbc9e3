/*
 * Declares the lives component with its settings and its stored record. Other code reads the state
 * through read-only reactive views, follows gains and losses through subjects, and changes the
 * counts through the public methods. The settings cap both counts and set the pace, while the
 * record carries counts and time stamps from one session to the next.
 */
#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/di/Container.h"
#include "platform/io/PreferenceStore.h"
#include "platform/json/JsonMembers.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeValidationSystem.h"

#include <cstdint>
#include <string>

namespace Veltrane::App::TimeBased {

// Settings read whenever they are needed, so a changed limit takes effect at the next check. Both
// limits must be 0 or more, since Load clamps stored counts between 0 and them.
struct LivesSystemConfig {
    int32_t maxLives = 5;
    // Minutes for one life; 0 or less stops lives from coming back.
    float lifeRegenerationTimeMinutes = 30;
    bool enableBonusLives = true;
    // Caps what is held, not what is handed out over time: once a bonus life is spent, another can
    // be added.
    int32_t bonusLivesLimit = 2;
    bool showRegenerationNotifications = true;
    bool showFullLivesNotification = true;
};

// What is written to the store. Times are kept as text stamps, so an empty or damaged one can be
// told from a real time.
struct LivesSystemSaveData {
    // Load replaces this default with config.maxLives when nothing is stored.
    int32_t currentLives = 5;
    // Written when a regular life is spent; a bonus spend leaves it as it was.
    std::string lastLifeLostTime;
    // Empty while no count runs.
    std::string lastRegenerationTime;
    int32_t bonusLives = 0;
    bool isRegenerating = false;

    // A new field has to be listed here as well to be part of the stored record.
    MG_JSON_MEMBERS(LivesSystemSaveData, currentLives, lastLifeLostTime, lastRegenerationTime, bonusLives, isRegenerating)
};

// Regular lives that come back one per period of validated time, and a few bonus lives spent
// after them that never come back. Kept under "LivesSystemData".
class LivesSystem final : public Platform::Component, public Platform::IInjectable, public Core::TimeValidator::ITimerSystem {
public:
    MG_CLASS(LivesSystem, "Veltrane.App.TimeBased");

    static constexpr const char* SAVE_KEY = "LivesSystemData";

    void Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store);

    LivesSystemConfig config;
    // When set, the announcements wait for its short animation step.
    Platform::Ref<Platform::GameObject> livesUI;

    const Platform::IReadOnlyReactiveProperty<int32_t>& CurrentLives() const { return currentLives; }
    const Platform::IReadOnlyReactiveProperty<int32_t>& BonusLives() const { return bonusLives; }
    const Platform::IReadOnlyReactiveProperty<bool>& IsRegenerating() const { return isRegenerating; }
    const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeToNextLife() const { return timeToNextLife; }
    const Platform::IReadOnlyReactiveProperty<bool>& HasFullLives() const { return hasFullLives; }
    const Platform::Subject<int32_t>& OnLifeLost() const { return onLifeLost; }
    // A regenerated life sends the regular count, while an added bonus life sends the total of
    // both kinds.
    const Platform::Subject<int32_t>& OnLifeGained() const { return onLifeGained; }
    const Platform::Subject<bool>& OnRegenerationStateChanged() const { return onRegenerationStateChanged; }

    bool ConsumeLife();
    void AddBonusLife();
    void AddBonusLives(int32_t amount);
    void RefillLives();
    int32_t GetTotalLives() const { return currentLives.Value() + bonusLives.Value(); }
    Platform::TimeSpan GetTimeToFullLives() const;
    // Its counts are as of the last save; CurrentLives and BonusLives give the live ones.
    const LivesSystemSaveData& SaveData() const { return saveData; }

    std::string SystemId() const override { return "LivesSystem"; }
    void OnTimeValidated(Platform::DateTime serverTime) override;
    void OnValidationFailed() override;

    void DebugAddLife();
    // Follows the normal spend, events and save included, and drops the result, so with no lives
    // left it does nothing.
    void DebugRemoveLife() { ConsumeLife(); }
    void DebugResetData();

private:
    void Start() override;
    void OnDestroy() override;

    Platform::Task<> Tick();
    void Load();
    void CheckRegeneration();
    void RegenerateLives(int32_t count, Platform::DateTime now);
    void UpdateTimeToNextLife();
    void Save();
    bool TimeValid() const;
    Platform::DateTime Now() const;
    Platform::Task<> AnnounceRegeneration(int32_t count);
    Platform::Task<> AnnounceFullLives();

    // Starting values until Start loads the record.
    Platform::ReactiveProperty<int32_t> currentLives{5};
    Platform::ReactiveProperty<int32_t> bonusLives{0};
    Platform::ReactiveProperty<bool> isRegenerating{false};
    Platform::ReactiveProperty<Platform::TimeSpan> timeToNextLife{Platform::TimeSpan::Zero()};
    Platform::ReactiveProperty<bool> hasFullLives{false};
    Platform::Subject<int32_t> onLifeLost;
    Platform::Subject<int32_t> onLifeGained;
    Platform::Subject<bool> onRegenerationStateChanged;
    LivesSystemSaveData saveData;

    Platform::Ref<Core::TimeValidator::TimeValidationSystem> _validator;
    Platform::PreferenceStore* _store = nullptr;
    // Set while the validated time stands before the stamp (time moved back): logged once.
    bool _timeBehindStamp = false;
};

} // namespace Veltrane::App::TimeBased

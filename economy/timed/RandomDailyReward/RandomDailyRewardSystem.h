#pragma once

#include "core/startup/UserInfo.h"
#include "economy/timed/DailyReward.h"
#include "economy/timed/RandomDailyReward/RandomRewardConfig.h"
#include "economy/timed/RandomDailyReward/RandomRewardSaveData.h"
#include "platform/base/DateTime.h"
#include "platform/base/Random.h"
#include "platform/base/TimeSpan.h"
#include "platform/di/Container.h"
#include "platform/io/PreferenceStore.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/time/ITimerSystem.h"
#include "services/time/TimeValidationSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Veltrane::App::TimeBased::RandomDailyReward {

// Once per device and UTC day, one reward drawn from a drop table filtered by the player's level,
// premium access and achievements, shown in a pop-up to claim or draw again. Kept under
// "RandomDailyRewardData". A claim publishes its reward and logs it; nothing is credited.
class RandomDailyRewardSystem final : public Platform::Component, public Platform::IInjectable, public Core::TimeValidator::ITimerSystem {
public:
    MG_CLASS(RandomDailyRewardSystem, "Veltrane.App.TimeBased.RandomDailyReward");

    static constexpr const char* SAVE_KEY = "RandomDailyRewardData";
    using HistoryEntry = std::tuple<Platform::DateTime, std::string, int32_t, RewardType>;

    // The run's random numbers serve when the seed is not the day's; the install id makes the
    // day's seed.
    void Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator, Platform::PreferenceStore& store,
                   Platform::Random& random, std::optional<std::shared_ptr<Core::UserInfo>> userInfo,
                   std::optional<Platform::RenderSystem*> render);

    std::vector<RandomRewardConfig> rewardConfigs;
    bool useWeightedRandom = true;
    bool useDeterministicSeed = true;
    int maxRerollAttempts = 10;
    Platform::Ref<Platform::GameObject> rewardPopup;
    Platform::Ref<Platform::Image> rewardIconDisplay;
    Platform::Ref<Platform::Text> rewardTextDisplay;
    Platform::Ref<Platform::Button> claimButton;
    Platform::Ref<Platform::Button> rerollButton;

    const Platform::IReadOnlyReactiveProperty<bool>& CanClaimToday() const { return canClaimToday; }
    const Platform::IReadOnlyReactiveProperty<std::optional<DailyReward>>& TodaysReward() const { return todaysReward; }
    const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeUntilNextReward() const { return timeUntilNextReward; }
    const Platform::IReadOnlyReactiveProperty<bool>& HasRewardGenerated() const { return hasRewardGenerated; }
    const Platform::Subject<DailyReward>& OnRewardGenerated() const { return onRewardGenerated; }
    const Platform::Subject<DailyReward>& OnRewardClaimed() const { return onRewardClaimed; }
    const Platform::Subject<Platform::Unit>& OnRewardRerolled() const { return onRewardRerolled; }

    Platform::Task<> ClaimTodaysReward();
    void RerollTodaysReward();
    // Keeps a copy of the achievements: the caller's list may not outlive the call.
    void SetPlayerData(int level, bool premium, const std::vector<std::string>& achievements);
    bool HasClaimedToday() const { return saveData.hasClaimedToday; }
    int GetTotalRewardsClaimed() const { return saveData.totalRandomRewardsClaimed; }
    std::vector<HistoryEntry> GetRewardHistory() const;
    const RandomRewardSaveData& SaveData() const { return saveData; }

    std::string SystemId() const override { return "RandomDailyRewardSystem"; }
    void OnTimeValidated(Platform::DateTime serverTime) override;
    void OnValidationFailed() override;

    void DebugForceGenerateReward();
    void DebugResetRandomRewards();

    // The pick of a weighted draw: the first row whose running weight exceeds r, else the last.
    static std::size_t PickWeighted(const std::vector<int32_t>& weights, int32_t r);
    // Entries of the history that read as (date, name, amount, type).
    static std::vector<HistoryEntry> ParseHistory(const std::vector<std::string>& entries);

private:
    void Start() override;
    void OnDestroy() override;

    void Load();
    Platform::Task<> Tick();
    void SeedGenerator();
    bool ClaimTest(Platform::DateTime now) const;
    void CheckGeneration();
    void Draw();
    void Save();
    void Refresh(const std::optional<DailyReward>& reward);
    Platform::Task<> ScalePopup(float target, float duration);
    Platform::Task<> ShowPopup();
    Platform::Task<> HidePopup();
    bool TimeValid() const;
    Platform::DateTime Now() const;
    Platform::Random& Generator();

    int playerLevel = 1;
    bool hasPremiumAccess = false;
    std::vector<std::string> playerAchievements;
    Platform::ReactiveProperty<bool> canClaimToday{false};
    Platform::ReactiveProperty<std::optional<DailyReward>> todaysReward{std::nullopt};
    Platform::ReactiveProperty<Platform::TimeSpan> timeUntilNextReward{Platform::TimeSpan::Zero()};
    Platform::ReactiveProperty<bool> hasRewardGenerated{false};
    Platform::Subject<DailyReward> onRewardGenerated;
    Platform::Subject<DailyReward> onRewardClaimed;
    Platform::Subject<Platform::Unit> onRewardRerolled;
    RandomRewardSaveData saveData;
    std::optional<Platform::Random> randomGenerator;

    Platform::Ref<Core::TimeValidator::TimeValidationSystem> _validator;
    Platform::PreferenceStore* _store = nullptr;
    Platform::Random* _runRandom = nullptr;
    std::shared_ptr<Core::UserInfo> _userInfo;
    Platform::RenderSystem* _render = nullptr;
};

} // namespace Veltrane::App::TimeBased::RandomDailyReward

/*
 * Draws one random reward, keeps it through restarts until it is claimed, and draws the next on a
 * later validated day. Tick and OnTimeValidated lead to CheckGeneration, which calls Draw when no
 * reward is waiting; Draw seeds the generator, picks a config, saves and publishes. The
 * validator's streams and hasRewardGenerated combine into canClaimToday, which gates the claim
 * button. ClaimTodaysReward stamps the day, and that stamp holds back CheckGeneration until the
 * next one. The record and the reactive properties describe the same state, so a method that
 * changes one has to change the other.
 */
#include "economy/timed/RandomDailyReward/RandomDailyRewardSystem.h"

#include "economy/timed/ScaleAnimation.h"
#include "economy/timed/TimedRecords.h"
#include "economy/timed/TimedSprites.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Hash.h"
#include "platform/base/Log.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <charconv>

namespace Veltrane::App::TimeBased::RandomDailyReward {

void RandomDailyRewardSystem::Construct(Platform::Ref<Core::TimeValidator::TimeValidationSystem> validator,
                                        Platform::PreferenceStore& store, Platform::Random& random,
                                        std::optional<std::shared_ptr<Core::UserInfo>> userInfo,
                                        std::optional<Platform::RenderSystem*> render) {
    _validator = std::move(validator);
    _store = &store;
    // Kept without ownership, like the store. Generator falls back on it, so Construct has to run
    // before a draw.
    _runRandom = &random;
    // An absent option and a null pointer both end up as null, so later code needs a single test.
    _userInfo = userInfo.value_or(nullptr);
    _render = render.value_or(nullptr);
}

bool RandomDailyRewardSystem::TimeValid() const {
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr && validator->IsTimeValid();
}

Platform::DateTime RandomDailyRewardSystem::Now() const {
    const Core::TimeValidator::TimeValidationSystem* validator = _validator.Get();
    return validator != nullptr ? validator->GetValidatedTime() : Platform::DateTime();
}

void RandomDailyRewardSystem::Start() {
    Load();
    SeedGenerator();
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // A claim needs three things at once: valid time, a drawn reward and a day that passes
        // ClaimTest. A change in any of the three sources works the flag out again.
        Platform::CombineLatest(validator->GetValidationStream(), validator->GetTimeStream(), hasRewardGenerated)
            .Subscribe(*this, [this](const std::tuple<bool, Platform::DateTime, bool>& latest) {
                canClaimToday.Value(std::get<0>(latest) && std::get<2>(latest) && ClaimTest(std::get<1>(latest)));
            });
        validator->GetTimeStream().Subscribe(
            *this, [this](const Platform::DateTime& now) { timeUntilNextReward.Value(TimedRecords::NextDay(now) - now); });
    }
    Platform::CombineLatest(todaysReward, canClaimToday).Throttle(1.0).Subscribe(*this, [this](const auto&) { Save(); });
    todaysReward.Subscribe(*this, [this](const std::optional<DailyReward>& reward) { Refresh(reward); });
    if (Platform::Button* button = claimButton.Get()) {
        button->OnClick()
            .Where([this](const Platform::Unit&) { return canClaimToday.Value(); })
            .Subscribe(*this, [this](const Platform::Unit&) { StartTask(ClaimTodaysReward()); });
        canClaimToday.Subscribe(*this, [this](bool can) {
            // Fetched anew on each change, because the button may be gone by the time the flag
            // changes.
            if (Platform::Button* claim = claimButton.Get()) {
                claim->SetInteractable(can);
            }
        });
    }
    if (Platform::Button* button = rerollButton.Get()) {
        button->OnClick()
            .Where([this](const Platform::Unit&) { return hasRewardGenerated.Value() && !saveData.hasClaimedToday; })
            .Subscribe(*this, [this](const Platform::Unit&) { RerollTodaysReward(); });
    }
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        // Comes after Load and the subscriptions: the callback may draw a reward and save, which
        // must not happen on a default record, and the display has to be listening by then.
        validator->RegisterTimerSystem(this);
    }
    StartTask(Tick());
}

void RandomDailyRewardSystem::OnDestroy() {
    if (Core::TimeValidator::TimeValidationSystem* validator = _validator.Get()) {
        validator->UnregisterTimerSystem(this);
    }
    onRewardGenerated.Dispose();
    onRewardClaimed.Dispose();
    onRewardRerolled.Dispose();
}

void RandomDailyRewardSystem::Load() {
    saveData = _store != nullptr ? TimedRecords::Load<RandomRewardSaveData>(*_store, SAVE_KEY, SystemId()) : RandomRewardSaveData{};
    if (!saveData.lastClaimDate.empty() && !TimedRecords::ReadStamp(saveData.lastClaimDate)) {
        // Read as a claim now: a damaged stamp must not open a second claim today.
        Platform::Log::Warning("[RandomDailyRewardSystem] The stored claim time \"" + saveData.lastClaimDate +
                               "\" cannot be read; it reads as now");
        saveData.lastClaimDate = TimedRecords::Stamp(Now());
    }
    // This text is present from a draw until its claim or reroll. Restoring it brings back the
    // waiting reward, so a restart does not give a new draw.
    if (!saveData.lastGeneratedRewardJson.empty()) {
        try {
            Platform::Json::ReadOptions options;
            // Bounds the text that is parsed by the same limit that TimedRecords sets for a
            // record.
            options.caps.maxTextSize = TimedRecords::MaxRecordBytes;
            todaysReward.Value(Platform::Json::FromText<DailyReward>(saveData.lastGeneratedRewardJson, options));
            // Set after the parse has succeeded. With damaged text the flag stays false, so
            // CheckGeneration is free to draw a new reward.
            hasRewardGenerated.Value(true);
        } catch (...) {
            Platform::Log::Error("Failed to load today's reward: " + Platform::Describe(std::current_exception()));
        }
    }
}

Platform::Task<> RandomDailyRewardSystem::Tick() {
    for (;;) {
        if (TimeValid()) {
            // Runs every 30 seconds, so a new day is noticed while the app stays open, without a
            // fresh validation callback.
            CheckGeneration();
            const Platform::DateTime now = Now();
            timeUntilNextReward.Value(TimedRecords::NextDay(now) - now);
        }
        co_await Platform::Delay(30.0);
    }
}

// Builds the seed from the validated day, the user id and the reroll count, so the same three give
// the same seed after a restart. A second reroll adds "_2" to the text. Without valid time, or
// with the option off, the own generator is dropped and Generator returns the shared one.
void RandomDailyRewardSystem::SeedGenerator() {
    if (useDeterministicSeed && TimeValid()) {
        // The install id is part of the text, never of a log line.
        std::string text = Platform::Format("{0:yyyy-MM-dd}_{1}", Now(), _userInfo ? _userInfo->Id() : std::string());
        if (saveData.rerollCount > 0) {
            text += "_" + std::to_string(saveData.rerollCount);
        }
        const uint32_t seed = Platform::Fnv1a32(text);
        randomGenerator.emplace(seed);
        // Recorded as text for the save; the generator takes the number itself.
        saveData.randomSeed = std::to_string(seed);
    } else {
        randomGenerator.reset();
    }
}

Platform::Random& RandomDailyRewardSystem::Generator() { return randomGenerator ? *randomGenerator : *_runRandom; }

// Compares calendar days, not elapsed hours: after a claim at 23:50, the time 00:10 already counts
// as a later day. A clock moved back to the claim day or before it fails the test. With no
// readable claim time, hasClaimedToday alone decides.
bool RandomDailyRewardSystem::ClaimTest(Platform::DateTime now) const {
    if (saveData.hasClaimedToday) {
        return false;
    }
    const std::optional<Platform::DateTime> last = TimedRecords::ReadStamp(saveData.lastClaimDate);
    return !last || now.Date() > last->Date();
}

void RandomDailyRewardSystem::CheckGeneration() {
    if (!TimeValid()) {
        return;
    }
    if (!saveData.lastClaimDate.empty()) {
        const std::optional<Platform::DateTime> last = TimedRecords::ReadStamp(saveData.lastClaimDate);
        // A claim dated today or later blocks the draw, and so does an unreadable date.
        if (!last || Now().Date() <= last->Date()) {
            return;
        }
    }
    // A reward left unclaimed stays past midnight, because a new one is drawn only when none is
    // waiting.
    if (!hasRewardGenerated.Value()) {
        // A new day's first draw takes the day's own seed.
        saveData.rerollCount = 0;
        Draw();
    }
}

// Walks the running sum until it passes r. With weights 1, 3 and 6 the sums are 1, 4 and 10, so r
// = 0 picks index 0, r = 3 picks index 1 and r = 4 picks index 2. A weight of 0 does not move the
// sum, so r cannot stop on it. If the sum never passes r, the last index is returned; an empty
// list gives 0, which the caller must not use as an index.
std::size_t RandomDailyRewardSystem::PickWeighted(const std::vector<int32_t>& weights, int32_t r) {
    int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > r) {
            return i;
        }
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

void RandomDailyRewardSystem::Draw() {
    // Seeded anew for each draw, so the result does not depend on how many numbers earlier draws
    // used up.
    SeedGenerator();
    Platform::Random& random = Generator();
    std::vector<const RandomRewardConfig*> candidates;
    for (const RandomRewardConfig& config : rewardConfigs) {
        // A random number is used only for configs that pass CanDrop. Under a fixed seed, the
        // order of rewardConfigs and the player's data therefore both shape what follows.
        if (config.CanDrop(playerLevel, hasPremiumAccess, playerAchievements) && random.NextDouble() <= config.DropChance()) {
            // Points into rewardConfigs, so that list must not change before the pick has been
            // used.
            candidates.push_back(&config);
        }
    }
    // Each caller arrives with hasRewardGenerated false and it stays so, which lets a later
    // CheckGeneration try again.
    if (candidates.empty()) {
        Platform::Log::Warning("No available rewards for player level and conditions");
        return;
    }
    const RandomRewardConfig* pick = nullptr;
    if (useWeightedRandom) {
        std::vector<int32_t> weights;
        int64_t total = 0;
        for (const RandomRewardConfig* candidate : candidates) {
            // A negative weight counts as 0, since it would make the running sum fall.
            weights.push_back(std::max(candidate->weight, 0));
            total += weights.back();
        }
        // The sum is kept in 64 bits and capped here, because the generator takes a 32-bit bound.
        const int32_t r = random.Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
        pick = candidates[PickWeighted(weights, r)];
    } else {
        pick = candidates[static_cast<std::size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
    }
    // Given the same generator, so random numbers used for the reward's contents follow the seed
    // as well.
    const DailyReward reward = pick->GenerateReward(random);
    todaysReward.Value(reward);
    hasRewardGenerated.Value(true);
    saveData.hasClaimedToday = false;
    saveData.lastGeneratedRewardJson = Platform::Json::ToText(reward);
    // Saved directly and before the event, so the drawn reward is stored by the time subscribers
    // act on it.
    Save();
    onRewardGenerated.OnNext(reward);
    Platform::Log::Info(Platform::Format("Generated daily reward: {0} x{1}", reward.rewardName, reward.rewardAmount));
    if (rewardPopup.Get() != nullptr) {
        StartTask(ShowPopup());
    }
}

Platform::Task<> RandomDailyRewardSystem::ClaimTodaysReward() {
    // Checked again here, because the state may have changed since the click. Nothing is awaited
    // before the record is saved, so the whole claim is booked in one go.
    if (!canClaimToday.Value() || !todaysReward.Value()) {
        Platform::Log::Warning("Cannot claim reward: not available or already claimed");
        co_return;
    }
    const DailyReward reward = *todaysReward.Value();
    // Read once, so the stamp and the history entry cannot fall on different days.
    const Platform::DateTime claimTime = Now();
    saveData.hasClaimedToday = true;
    saveData.lastClaimDate = TimedRecords::Stamp(claimTime);
    // Four fields split by bars, the form that ParseHistory reads back; change both together.
    saveData.claimedRewardHistory.push_back(
        Platform::Format("{0:yyyy-MM-dd}|{1}|{2}|{3}", claimTime, reward.rewardName, reward.rewardAmount, reward.rewardType));
    if (saveData.claimedRewardHistory.size() > RandomRewardSaveData::MaxHistory) {
        // Drops the oldest entry. One is added per claim, so removing one holds a full list at its
        // limit.
        saveData.claimedRewardHistory.erase(saveData.claimedRewardHistory.begin());
    }
    saveData.totalRandomRewardsClaimed += 1;
    // These branches only write to the log; the reward itself reaches other code through
    // onRewardClaimed.
    switch (reward.rewardType) {
    case RewardType::Coins: Platform::Log::Info(Platform::Format("Added {0} coins", reward.rewardAmount)); break;
    case RewardType::Gems: Platform::Log::Info(Platform::Format("Added {0} gems", reward.rewardAmount)); break;
    case RewardType::Experience: Platform::Log::Info(Platform::Format("Added {0} experience", reward.rewardAmount)); break;
    default: break;
    }
    canClaimToday.Value(false);
    hasRewardGenerated.Value(false);
    // Cleared so that the next Load does not bring the claimed reward back. todaysReward keeps its
    // value, so the display goes on showing it.
    saveData.lastGeneratedRewardJson.clear();
    onRewardClaimed.OnNext(reward);
    Save();
    Platform::Log::Info(Platform::Format("Claimed random daily reward: {0} x{1}", reward.rewardName, reward.rewardAmount));
    if (rewardPopup.Get() != nullptr) {
        co_await HidePopup();
    }
}

// Discards the waiting reward and draws another. A successful reroll sends onRewardGenerated from
// Draw first and onRewardRerolled after it.
void RandomDailyRewardSystem::RerollTodaysReward() {
    if (saveData.hasClaimedToday || !hasRewardGenerated.Value()) {
        Platform::Log::Warning("Cannot reroll: reward already claimed or not generated");
        return;
    }
    hasRewardGenerated.Value(false);
    todaysReward.Value(std::nullopt);
    saveData.lastGeneratedRewardJson.clear();
    // Each reroll seeds with its own count: the same seed would draw the same reward again.
    saveData.rerollCount += 1;
    Draw();
    onRewardRerolled.OnNext(Platform::Unit{});
    Platform::Log::Info("Rerolled today's reward");
}

// Takes effect at the next draw; a reward that is already waiting stays as it is.
void RandomDailyRewardSystem::SetPlayerData(int level, bool premium, const std::vector<std::string>& achievements) {
    playerLevel = level;
    hasPremiumAccess = premium;
    playerAchievements = achievements;
}

// Reads the entries one by one and leaves out those that do not parse, so one damaged entry does
// not cost the rest of the history.
std::vector<RandomDailyRewardSystem::HistoryEntry> RandomDailyRewardSystem::ParseHistory(const std::vector<std::string>& entries) {
    std::vector<HistoryEntry> parsed;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = entry.find('|', start);
            // Without a further bar the rest of the text is the last field, so empty fields are
            // kept and counted.
            fields.push_back(entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) {
                break;
            }
            start = bar + 1;
        }
        // A bar inside a reward name would make five fields, so names must not contain one.
        if (fields.size() != 4) {
            continue;
        }
        const std::optional<Platform::DateTime> date = Platform::DateTime::TryParseIso(fields[0]);
        int32_t amount = 0;
        const auto [end, error] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), amount);
        const std::optional<RewardType> type = Platform::Enums::Parse<RewardType>(fields[3]);
        // The amount has to use up its whole field: "12x" is rejected, and so is a number too
        // large for int32_t.
        if (!date || error != std::errc() || end != fields[2].data() + fields[2].size() || !type || !Platform::Enums::IsDefined(*type)) {
            continue;
        }
        parsed.emplace_back(*date, fields[1], amount, *type);
    }
    return parsed;
}

std::vector<RandomDailyRewardSystem::HistoryEntry> RandomDailyRewardSystem::GetRewardHistory() const {
    return ParseHistory(saveData.claimedRewardHistory);
}

// Writes the record as it stands; unlike the properties of the lives system, nothing is copied in,
// so callers update saveData first.
void RandomDailyRewardSystem::Save() {
    if (_store != nullptr) {
        TimedRecords::Save(*_store, SAVE_KEY, saveData);
    }
}

void RandomDailyRewardSystem::Refresh(const std::optional<DailyReward>& reward) {
    // With no reward the display stays as it was, so a reroll does not blank it before the new
    // draw.
    if (!reward) {
        return;
    }
    if (Platform::Image* icon = rewardIconDisplay.Get(); icon != nullptr && !reward->rewardIcon.empty()) {
        // When no sprite is found, both the old icon and its colour stay.
        if (std::shared_ptr<Platform::Sprite> sprite = TimedSprites::Find(_render, reward->rewardIcon)) {
            icon->SetSprite(std::move(sprite));
            icon->SetColor(TimedSprites::TypeColor(reward->rewardType));
        }
    }
    if (Platform::Text* text = rewardTextDisplay.Get()) {
        text->SetText(reward->GetRewardText());
    }
}

Platform::Task<> RandomDailyRewardSystem::ScalePopup(float target, float duration) {
    if (Platform::GameObject* popup = rewardPopup.Get()) {
        // Starts from the popup's present scale, so one method serves both showing and hiding.
        co_await ScaleAnimation::Run(rewardPopup, popup->GetTransform().LocalScale(), glm::vec3(target), duration);
    }
}

Platform::Task<> RandomDailyRewardSystem::ShowPopup() {
    if (Platform::GameObject* popup = rewardPopup.Get()) {
        // Shrunk to nothing before it is activated, so it does not appear at full size first.
        popup->GetTransform().SetLocalScale(glm::vec3(0.0f));
        popup->SetActive(true);
        co_await ScalePopup(1.0f, 0.5f);
    }
}

Platform::Task<> RandomDailyRewardSystem::HidePopup() {
    co_await ScalePopup(0.0f, 0.3f);
    // Looked up again after the wait, since the popup may have been destroyed during the
    // animation. It is switched off only once the shrinking is done.
    if (Platform::GameObject* popup = rewardPopup.Get()) {
        popup->SetActive(false);
    }
}

void RandomDailyRewardSystem::OnTimeValidated(Platform::DateTime serverTime) {
    Platform::Log::Info(Platform::Format("[RandomDailyRewardSystem] Time validated: {0}", serverTime));
    CheckGeneration();
}

void RandomDailyRewardSystem::OnValidationFailed() {
    Platform::Log::Warning("[RandomDailyRewardSystem] Time validation failed");
    // Closes the claim at once; the drawn reward is kept for when the time is valid again.
    canClaimToday.Value(false);
}

// Draws even if a reward is waiting, with the reroll count of a day's first draw. The claim date
// stays, so after a claim today ClaimTest still refuses the new reward.
void RandomDailyRewardSystem::DebugForceGenerateReward() {
    hasRewardGenerated.Value(false);
    saveData.rerollCount = 0;
    Draw();
}

// Clears the record and the state but draws nothing; that is left to the next CheckGeneration.
void RandomDailyRewardSystem::DebugResetRandomRewards() {
    saveData = RandomRewardSaveData{};
    todaysReward.Value(std::nullopt);
    hasRewardGenerated.Value(false);
    canClaimToday.Value(false);
    Save();
    Platform::Log::Info("Random rewards data reset");
}

} // namespace Veltrane::App::TimeBased::RandomDailyReward

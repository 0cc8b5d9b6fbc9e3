#pragma once

#include "economy/timed/DailyReward.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Color.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltrane::App::TimeBased {

// One day of the streak panel: the reward, coloured by state, a pulse while it is the day to
// claim, a hover, and a claim animation with a sound before the claim runs.
class DailyRewardButton final : public Platform::Component {
public:
    // Display (each optional).
    Platform::Ref<Platform::Image> rewardIcon;
    Platform::Ref<Platform::Text> rewardAmountText;
    Platform::Ref<Platform::Text> rewardNameText;
    Platform::Ref<Platform::Text> dayText;
    Platform::Ref<Platform::Button> claimButton;
    Platform::Ref<Platform::GameObject> claimedCheckmark;
    Platform::Ref<Platform::GameObject> lockIcon;
    Platform::Ref<Platform::GameObject> glowEffect;
    Platform::Ref<Platform::GameObject> rarityFrame;
    Platform::Ref<Platform::Image> backgroundImage;
    // Where the reward's icon key finds its sprite (none: the icon keeps its own).
    std::function<std::shared_ptr<Platform::Sprite>(std::string_view key)> iconSprites;

    Platform::Color availableColor{1, 1, 1, 1};
    Platform::Color claimedColor{0.5f, 0.5f, 0.5f, 1};
    Platform::Color lockedColor{0.3f, 0.3f, 0.3f, 1};
    Platform::Color currentDayColor = TimedColors::Yellow;
    Platform::Color specialRewardColor{1, 0, 1, 1};

    float pulseSpeed = 2;
    float pulseAmount = 0.1f;
    float claimAnimationDuration = 0.6f;
    Platform::AnimationCurve claimAnimationCurve = {Platform::Keyframe{0, 0, 0, 0}, Platform::Keyframe{1, 1, 0, 0}};

    std::shared_ptr<const Platform::AudioClip> claimSound;
    std::shared_ptr<const Platform::AudioClip> hoverSound;
    Platform::Ref<Platform::AudioSource> audioSource;

    const Platform::Subject<DailyRewardButton*>& OnButtonHover() const { return onButtonHover; }
    const Platform::Subject<DailyRewardButton*>& OnButtonClick() const { return onButtonClick; }
    const std::optional<DailyReward>& RewardData() const { return rewardData; }
    int DayNumber() const { return dayNumber; }
    bool IsClaimed() const { return isClaimed; }
    bool IsCurrentDay() const { return isCurrentDay; }
    bool IsAvailable() const { return isAvailable; }
    bool IsAnimating() const { return isAnimating; }

    void Setup(const DailyReward& reward, int day, bool claimed, bool currentDay, bool available);
    void SetClaimAction(std::function<void()> action) { onClaimAction = std::move(action); }
    void ForceUpdateState(bool claimed, bool currentDay, bool available);
    void SetInteractable(bool interactable);
    void HighlightButton(bool highlight);
    void ShowTooltip(bool show);

    // The state colour for the flags and the reward, and the colour of a reward type's icon.
    static Platform::Color RewardTypeColor(RewardType type);
    Platform::Color StateColor() const;

    // What the claim click does (also the debug command "Test Claim Animation").
    void ClaimClick();
    void TestClaimAnimation() { StartTask(ClaimAnimation()); }
    void TestPulseAnimation() { StartTask(Pulse()); }
    void HoverStart();
    void HoverEnd();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateRewardDisplay();
    void UpdateStateDisplay();
    Platform::Task<> ClaimAnimation();
    Platform::Task<> ScalePhase(glm::vec3 from, glm::vec3 to, float duration);
    Platform::Task<> ScaleTo(glm::vec3 target, float duration);
    Platform::Task<> Pulse();

    std::function<void()> onClaimAction;
    std::optional<DailyReward> rewardData;
    int dayNumber = 0;
    bool isClaimed = false;
    bool isCurrentDay = false;
    bool isAvailable = false;
    bool isAnimating = false;
    bool _pulsing = false;
    glm::vec3 originalScale{1.0f};
    Platform::Subject<DailyRewardButton*> onButtonHover;
    Platform::Subject<DailyRewardButton*> onButtonClick;
};

} // namespace Veltrane::App::TimeBased

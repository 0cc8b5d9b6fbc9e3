/*
 * Drives one day's button from a copy of its reward and a few state flags. Setup stores them and
 * redraws; clicks and hovers are then tested against the flags, so a changed flag takes effect
 * without subscribing again. Hover, pulse and claim all animate the same transform scale, and
 * isAnimating gives the claim animation priority over the other two. The claim itself is a
 * callback set from outside.
 */
#include "economy/timed/DailyRewardButton.h"

#include "economy/timed/PointerHoverRelay.h"
#include "economy/timed/ScaleAnimation.h"
#include "economy/timed/TimedSprites.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::TimeBased {

void DailyRewardButton::Awake() {
    // The rest scale that the animations multiply and return to. Read before they run, otherwise
    // an enlarged scale would become the base.
    originalScale = GetTransform().LocalScale();
    // An assigned source wins; one on the same object is the fallback. With neither, the button
    // works silently.
    if (audioSource.Get() == nullptr) {
        if (Platform::AudioSource* own = GetComponent<Platform::AudioSource>()) {
            audioSource = Platform::Ref<Platform::AudioSource>(*own);
        }
    }
}

void DailyRewardButton::Start() {
    Platform::Button* button = claimButton.Get();
    if (button == nullptr) {
        return;
    }
    // The filter reads the flags at the moment of the click. ClaimClick tests them again because
    // it is public and can be called without passing here.
    button->OnClick()
        .Where([this](const Platform::Unit&) { return isAvailable && !isClaimed && !isAnimating; })
        .Subscribe(*this, [this](const Platform::Unit&) { ClaimClick(); });
    Platform::GameObject& object = button->GetGameObject();
    // Hover is taken from the claim button's object, not this component's. An existing relay is
    // reused, so the object does not collect a second one.
    PointerHoverRelay* relay = object.GetComponent<PointerHoverRelay>();
    if (relay == nullptr) {
        relay = &object.AddComponent<PointerHoverRelay>();
    }
    relay->OnEnter().Subscribe(*this, [this](const Platform::Unit&) { HoverStart(); });
    relay->OnExit().Subscribe(*this, [this](const Platform::Unit&) { HoverEnd(); });
}

void DailyRewardButton::OnDestroy() {
    onButtonHover.Dispose();
    onButtonClick.Dispose();
}

void DailyRewardButton::Setup(const DailyReward& reward, int day, bool claimed, bool currentDay, bool available) {
    rewardData = reward;
    dayNumber = day;
    isClaimed = claimed;
    isCurrentDay = currentDay;
    isAvailable = available;
    // The reward is drawn first: it gives the icon its plain type colour, which the state pass
    // then replaces with a blend. In the other order the blend would be lost.
    UpdateRewardDisplay();
    UpdateStateDisplay();
    // The _pulsing test keeps repeated Setup calls from running two pulses against each other on
    // one scale.
    if (currentDay && available && !claimed && !_pulsing) {
        StartTask(Pulse());
    }
}

// Starts no pulse, unlike Setup. A running pulse sees the new flags at its next loop test.
void DailyRewardButton::ForceUpdateState(bool claimed, bool currentDay, bool available) {
    isClaimed = claimed;
    isCurrentDay = currentDay;
    isAvailable = available;
    UpdateStateDisplay();
}

void DailyRewardButton::SetInteractable(bool interactable) {
    if (Platform::Button* button = claimButton.Get()) {
        // The argument can only narrow the state: true does not enable a locked or claimed button.
        // The next UpdateStateDisplay sets the value again from the flags alone.
        button->SetInteractable(interactable && isAvailable && !isClaimed);
    }
}

void DailyRewardButton::HighlightButton(bool highlight) {
    if (highlight && !isClaimed) {
        if (Platform::GameObject* glow = glowEffect.Get()) {
            glow->SetActive(true);
        }
        if (!_pulsing) {
            StartTask(Pulse());
        }
    } else if (Platform::GameObject* glow = glowEffect.Get(); glow != nullptr && !isCurrentDay) {
        // Also reached when a highlight is asked for on a claimed button. The current day keeps
        // its glow.
        glow->SetActive(false);
    }
}

void DailyRewardButton::ShowTooltip(bool show) {
    if (show && rewardData) {
        Platform::Log::Info(
            Platform::Format("Tooltip: {0} x{1} ({2})", rewardData->rewardName, rewardData->rewardAmount, rewardData->rarity));
    }
}

Platform::Color DailyRewardButton::RewardTypeColor(RewardType type) { return TimedSprites::TypeColor(type); }

// The first match wins, so the order is the priority. An available special reward on the current
// day shows currentDayColor; specialRewardColor appears only on other available, unclaimed days.
Platform::Color DailyRewardButton::StateColor() const {
    if (isClaimed) {
        return claimedColor;
    }
    if (!isAvailable) {
        return lockedColor;
    }
    if (isCurrentDay) {
        return currentDayColor;
    }
    if (rewardData && rewardData->isSpecialReward) {
        return specialRewardColor;
    }
    return availableColor;
}

void DailyRewardButton::UpdateRewardDisplay() {
    if (!rewardData) {
        return;
    }
    if (Platform::Image* icon = rewardIcon.Get(); icon != nullptr && !rewardData->rewardIcon.empty()) {
        // A missing lookup or an unknown key leaves the present sprite in place; the type colour
        // is applied either way.
        if (std::shared_ptr<Platform::Sprite> sprite = iconSprites ? iconSprites(rewardData->rewardIcon) : nullptr) {
            icon->SetSprite(std::move(sprite));
        }
        icon->SetColor(RewardTypeColor(rewardData->rewardType));
    }
    if (Platform::Text* text = rewardAmountText.Get()) {
        text->SetText(rewardData->GetFormattedAmount());
    }
    if (Platform::Text* text = rewardNameText.Get()) {
        text->SetText(rewardData->rewardName);
    }
    if (Platform::Text* text = dayText.Get()) {
        text->SetText(Platform::Format("День {0}", dayNumber));
    }
    if (Platform::GameObject* frame = rarityFrame.Get()) {
        if (Platform::Image* image = frame->GetComponent<Platform::Image>()) {
            image->SetColor(rewardData->GetRarityColor());
        }
        // Common rewards go without a frame.
        frame->SetActive(rewardData->rarity != RewardRarity::Common);
    }
}

void DailyRewardButton::UpdateStateDisplay() {
    if (Platform::Button* button = claimButton.Get()) {
        // Leaves the button disabled during the claim animation, even if a state update arrives in
        // the middle of it.
        button->SetInteractable(isAvailable && !isClaimed && !isAnimating);
    }
    if (Platform::GameObject* check = claimedCheckmark.Get()) {
        check->SetActive(isClaimed);
    }
    if (Platform::GameObject* lock = lockIcon.Get()) {
        lock->SetActive(!isAvailable && !isClaimed);
    }
    if (Platform::GameObject* glow = glowEffect.Get()) {
        glow->SetActive(isCurrentDay && isAvailable && !isClaimed);
    }
    const Platform::Color state = StateColor();
    if (Platform::Image* icon = rewardIcon.Get(); icon != nullptr && rewardData) {
        const Platform::Color type = RewardTypeColor(rewardData->rewardType);
        // The midpoint of both colours, so type and state stay readable together: a locked channel
        // of 0.3 and a type channel of 1.0 give 0.65.
        icon->SetColor((state + type) * 0.5f);
    }
    if (Platform::Image* background = backgroundImage.Get()) {
        background->SetColor(state);
    }
    const float alpha = isClaimed ? 0.6f : 1.0f;
    for (const Platform::Ref<Platform::Text>& ref : {rewardAmountText, rewardNameText, dayText}) {
        if (Platform::Text* text = ref.Get()) {
            // Only the alpha changes, so each text keeps its authored colour.
            text->SetColor(text->GetColor().WithAlpha(alpha));
        }
    }
}

void DailyRewardButton::ClaimClick() {
    if (!isAvailable || isClaimed || isAnimating) {
        return;
    }
    // Sent for each accepted click, even when no claim action is set; the animation and the claim
    // need the action.
    onButtonClick.OnNext(this);
    if (onClaimAction) {
        StartTask(ClaimAnimation());
        // A copy: the action may rebuild the panel, and this button with it.
        std::function<void()> action = onClaimAction;
        action();
    }
}

Platform::Task<> DailyRewardButton::ClaimAnimation() {
    if (isAnimating) {
        co_return;
    }
    // While set, it turns away further clicks, keeps ScaleTo from starting and stops one already
    // under way.
    isAnimating = true;
    if (Platform::AudioSource* source = audioSource.Get(); source != nullptr && claimSound) {
        source->PlayOneShot(claimSound, 1.0f);
    }
    // Starts from the current scale, since a hover or pulse may have left it off its rest value.
    // The phases take 0.3, 0.4 and 0.3 of the duration: with the default 0.6 s, 0.18 s up to 1.3,
    // 0.24 s down to 0.9 and 0.18 s back to 1.
    co_await ScalePhase(GetTransform().LocalScale(), originalScale * 1.3f, 0.3f * claimAnimationDuration);
    co_await ScalePhase(originalScale * 1.3f, originalScale * 0.9f, 0.4f * claimAnimationDuration);
    co_await ScalePhase(originalScale * 0.9f, originalScale, 0.3f * claimAnimationDuration);
    isClaimed = true;
    isCurrentDay = false;
    isAnimating = false;
    // Comes after the flags because it reads them: the checkmark appears, the glow goes out and
    // the texts fade.
    UpdateStateDisplay();
}

Platform::Task<> DailyRewardButton::ScalePhase(glm::vec3 from, glm::vec3 to, float duration) {
    const Platform::AnimationCurve& curve = claimAnimationCurve;
    // The clamp cuts a curve that overshoots, so a value of 1.2 cannot carry the scale past the
    // phase's target.
    co_await ScaleAnimation::Run(Platform::Ref<Platform::GameObject>(GetGameObject()), from, to, duration,
                                 [&curve](float t) { return std::clamp(curve.Evaluate(t), 0.0f, 1.0f); });
}

Platform::Task<> DailyRewardButton::ScaleTo(glm::vec3 target, float duration) {
    if (isAnimating) {
        co_return;
    }
    // Stops where it is once the claim animation owns the scale.
    co_await ScaleAnimation::Run(Platform::Ref<Platform::GameObject>(GetGameObject()), GetTransform().LocalScale(), target, duration, {},
                                 [this] { return !isAnimating; });
}

void DailyRewardButton::HoverStart() {
    if (!isAvailable || isClaimed) {
        return;
    }
    // The event and the sound also go out during a claim animation; only the scaling is held back.
    onButtonHover.OnNext(this);
    if (Platform::AudioSource* source = audioSource.Get(); source != nullptr && hoverSound) {
        source->PlayOneShot(hoverSound, 0.5f);
    }
    if (!isAnimating) {
        StartTask(ScaleTo(originalScale * 1.05f, 0.1f));
    }
}

void DailyRewardButton::HoverEnd() {
    // A claimed button needs no shrinking here, as the claim animation ends at the rest scale.
    if (!isAvailable || isClaimed || isAnimating) {
        return;
    }
    StartTask(ScaleTo(originalScale, 0.1f));
}

Platform::Task<> DailyRewardButton::Pulse() {
    _pulsing = true;
    // The default speed of 2 gives 0.5 s up and 0.5 s down, followed by the 0.5 s pause. A zero or
    // negative speed uses 0.5 s, which avoids the division.
    const double half = pulseSpeed > 0 ? 1.0 / pulseSpeed : 0.5;
    // Tested once per round, so a changed flag ends the pulse only after the round in progress.
    while (isCurrentDay && isAvailable && !isClaimed && !isAnimating) {
        co_await ScaleTo(originalScale * (1.0f + pulseAmount), static_cast<float>(half));
        co_await ScaleTo(originalScale, static_cast<float>(half));
        co_await Platform::Delay(0.5);
    }
    _pulsing = false;
    // Returns to the rest scale unless the claim animation now owns it.
    if (!isAnimating) {
        GetTransform().SetLocalScale(originalScale);
    }
}

} // namespace Veltrane::App::TimeBased

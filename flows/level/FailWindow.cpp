/*
 * Runs the lost battle's window through two layouts: the revive offer with its price, pulse and
 * countdown, then the claim of the lose rewards. A caller opens a question as a completion source;
 * clicks and the countdown answer it. The first answer takes the source out, so later ones are
 * dropped until a new question is opened, and a question has to be open before its answer arrives.
 * Closing the window is a separate step, which ends the countdown and the pulse before the result
 * is handed over.
 */
#include "flows/level/FailWindow.h"

#include "core/widgets/UiKit.h"
#include "platform/anim/SceneTweens.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Veltrane::App::Scenes::Game {

namespace {

// The tween is created before it is played; a layout that is missing or carries no TweenAnimation
// is left as it stands.
void PlayForward(Platform::GameObject* layout) {
    if (layout == nullptr) {
        return;
    }
    if (auto* animation = layout->GetComponent<Platform::TweenAnimation>()) {
        animation->CreateTween();
        animation->PlayForward();
    }
}

} // namespace

void FailWindow::InitializeFailInfo(const std::vector<InGamePrice>& price) { InitializeFailInfo(price, _timeRemaining, false); }

void FailWindow::InitializeFailInfo(const std::vector<InGamePrice>& price, float secondsLeft, bool loseButtonShown) {
    const App::FailType failType = _sessionManager ? _sessionManager->FailType() : App::FailType::None;
    auto info = std::find_if(_failWindowInfos.begin(), _failWindowInfos.end(),
                             [failType](const FailWindowInfo& each) { return each.FailType() == failType; });
    if (info == _failWindowInfos.end() && !_failWindowInfos.empty()) {
        // Every reason the battle records has its texts; one without shows the first entry's.
        Platform::Log::Warning("FailWindow: no texts for the fail type " + Platform::Enums::ToString(failType) +
                               ", showing the first entry's");
        info = _failWindowInfos.begin();
    }
    // An empty list still has info at end() here, and the title and subtitle then keep their
    // authored texts.
    if (info != _failWindowInfos.end()) {
        if (Platform::Text* title = _titleText.Get()) {
            title->SetText(info->TitleKey());
            Core::UiKit::FitTitle(*title);
        }
        if (Platform::Text* subtitle = _subtitleText.Get()) {
            subtitle->SetText(info->SubtitleKey());
        }
    }
    if (!price.empty()) {
        // Only the first price is shown, with its currency's icon beside it.
        if (Platform::Text* label = _continueText.Get()) {
            // With the default key a price of 30 reads "Revive 30".
            label->SetText(Platform::SubstitutePositional(_continueKey, price[0].PriceValue()));
        }
        if (Platform::Image* icon = _continueIcon.Get()) {
            icon->SetSprite(
                Core::UiKit::Sprite(_render ? &_render->Sprites() : nullptr,
                                    "Icons/Currencies/" + std::string(Platform::Enums::TextOf(price[0].CurrenciesType()).value_or(""))));
        }
    }
    if (Platform::Button* button = _continueButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { OnContinueClicked(); });
    }
    if (Platform::Button* button = _claimButton.Get()) {
        button->OnClick().Subscribe(*this, [this] { SetResultClaimCompletionSource(true); });
    }
    // Hidden in either case first; ShowLoseButton below brings it back for an offer whose
    // countdown has already given way.
    if (Platform::Button* button = _loseButton.Get()) {
        button->GetGameObject().SetActive(false);
    }
    ShowLoseState();
    StartPulse();
    if (loseButtonShown) {
        ShowLoseButton();
    } else {
        // The countdown gets a lifetime of its own, so StopTimer can end it by resetting the
        // optional while the window's other tasks go on.
        _timer.emplace();
        _timer->StartTask(StartTimer(secondsLeft));
    }
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WindowOpen, Core::MixerGroup::UI);
    }
}

void FailWindow::CreateContinueCompletionSource() {
    if (ContinueCompletionSource) {
        // Whoever still awaits the old question is released as cancelled before emplace destroys
        // its source.
        ContinueCompletionSource->TrySetCanceled();
    }
    ContinueCompletionSource.emplace();
}

void FailWindow::CreateClaimCompletionSource() {
    if (ClaimCompletionSource) {
        ClaimCompletionSource->TrySetCanceled();
    }
    ClaimCompletionSource.emplace();
}

void FailWindow::SetResultContinueCompletionSource(bool result) {
    if (!ContinueCompletionSource) {
        return;
    }
    // The source is moved out and the member emptied before the answer is given. Code resumed by
    // the answer may open the next question at once, and a reset after TrySetResult would wipe
    // that new one.
    auto source = std::move(*ContinueCompletionSource);
    ContinueCompletionSource.reset();
    source.TrySetResult(result);
}

void FailWindow::SetResultClaimCompletionSource(bool result) {
    if (!ClaimCompletionSource) {
        return;
    }
    auto source = std::move(*ClaimCompletionSource);
    ClaimCompletionSource.reset();
    source.TrySetResult(result);
}

// A second click finds no pending question and its answer is dropped. The same holds for a
// countdown that has already answered false: whichever comes first decides.
void FailWindow::OnContinueClicked() {
    StopPulse();
    SetResultContinueCompletionSource(true);
    StopTimer();
}

void FailWindow::ShowLoseState() {
    if (Platform::GameObject* layout = _continueState.Get()) {
        layout->SetActive(true);
    }
    if (Platform::GameObject* layout = _claimState.Get()) {
        layout->SetActive(false);
    }
}

// The continue layout is not switched off here, only its animation is played; the claim layout has
// to be active before its own starts.
void FailWindow::ShowClaimState() {
    _claimShown = true;
    if (Platform::GameObject* layout = _claimState.Get()) {
        layout->SetActive(true);
    }
    PlayForward(_continueState.Get());
    PlayForward(_claimState.Get());
}

// The early return keeps a second call from subscribing the click handler twice. The flag is set
// even when no lose button is authored.
void FailWindow::ShowLoseButton() {
    if (_loseButtonShown) {
        return;
    }
    _loseButtonShown = true;
    if (Platform::Text* timer = _timerText.Get()) {
        timer->GetGameObject().SetActive(false);
    }
    Platform::Button* lose = _loseButton.Get();
    if (lose == nullptr) {
        return;
    }
    lose->GetGameObject().SetActive(true);
    lose->OnClick().Subscribe(*this, [this] {
        // Its first click only.
        if (std::exchange(_loseClicked, true)) {
            return;
        }
        SetResultContinueCompletionSource(false);
        // The continue layout stays active while it animates out, so the revive button is disabled
        // to take no more clicks.
        if (Platform::Button* revive = _continueButton.Get()) {
            revive->SetInteractable(false);
        }
        ShowClaimState();
    });
}

void FailWindow::StartPulse() {
    if (_pulseTween.IsActive()) {
        _pulseTween.Kill();
    }
    Platform::Button* button = _continueButton.Get();
    if (button == nullptr) {
        return;
    }
    // Grows to 1.1 and back without end; at the default 0.25 seconds each way, one full beat takes
    // half a second.
    _pulseTween = Platform::TweenScale(button->GetGameObject().GetTransform(), 1.1f, _bounceContinueDuration)
                      .SetLoops(-1, Platform::LoopType::Yoyo)
                      .SetEase(Platform::Ease::InOutSine);
}

void FailWindow::StopPulse() {
    if (!_pulseTween.IsActive()) {
        return;
    }
    _pulseTween.Kill();
    if (Platform::Button* button = _continueButton.Get()) {
        // Killing the tween leaves the button at whatever scale it had reached, such as 1.06, so
        // the scale is put back to 1.
        button->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

bool FailWindow::IsPulsing() const { return _pulseTween.IsActive(); }

// Seconds are rounded up: 5.0 and 4.98 both show "5", and "4" appears once 4.0 or less is left.
// The text is set every frame, but listeners hear each whole second once; shown starts at -1 so
// that the first is published too. The red sets in at exactly 3.0, together with the "3". A
// duration of zero or less skips the loop, publishes 0 and answers false without waiting a frame.
Platform::Task<> FailWindow::StartTimer(float duration) {
    int shown = -1;
    while (duration > 0.0f) {
        const int seconds = static_cast<int>(std::ceil(duration));
        if (Platform::Text* timer = _timerText.Get()) {
            timer->SetText(std::to_string(seconds));
            if (duration <= 3.0f) {
                timer->SetColor(_redColor);
            }
        }
        if (seconds != shown) {
            shown = seconds;
            _timerShown.OnNext(seconds);
        }
        co_await Platform::NextFrame();
        duration -= static_cast<float>(GetGameObject().GetEngine().Time().DeltaTime());
    }
    if (Platform::Text* timer = _timerText.Get()) {
        timer->SetText("0");
    }
    _timerShown.OnNext(0);
    SetResultContinueCompletionSource(false);
}

Platform::Task<> FailWindow::GenerateRewards(const std::vector<Reward>& rewards) {
    if (Game::InGameRewardsPanel* panel = InGameRewardsPanel.Get()) {
        co_await panel->GenerateRewards(false, rewards, false);
    }
}

void FailWindow::HideRewardPanel() {
    if (Game::InGameRewardsPanel* panel = InGameRewardsPanel.Get()) {
        panel->HideRewardPanel();
    }
}

// Turns to Claim only through ShowClaimState; a revealed lose button alone still leaves it null.
Platform::Button* FailWindow::PrimaryAction() {
    if (_claimShown) {
        return _claimButton.Get();
    }
    return nullptr;
}

void FailWindow::SetResultContinue() { SetResultAndHide(Result::Continue); }
void FailWindow::SetResultClaim() { SetResultAndHide(Result::Menu); }

// The countdown goes first, so it can no longer answer a question while the window is hiding.
// SetResult runs as a task of the window, and the caller does not wait for it.
void FailWindow::SetResultAndHide(Result result) {
    StopTimer();
    StopPulse();
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::ButtonClick, Core::MixerGroup::UI);
        _audioServant->PlayOneShot(Core::SoundsType::WindowHide, Core::MixerGroup::UI);
    }
    StartTask(SetResult(result));
}

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "battle/session/SessionManager.h"
#include "core/audio/AudioServant.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "flows/level/InGameRewardsPanel.h"
#include "gamedata/economy/InGamePrice.h"
#include "gamedata/levels/Reward.h"
#include "gamedata/vocabularies/FailType.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenAnimation.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/Color.h"
#include "platform/base/EnumInfo.h"
#include "platform/reactive/Subject.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// Close: the window went without a result (hidden by someone else, destroyed with its scene).
enum class FailWindowResult : int { Continue = 0, Menu = 1, Close = 2 };
MG_ENUM_NAMED(FailWindowResult, "Result", Continue, Menu, Close);

// The texts of the window for one reason of the fall.
class FailWindowInfo {
public:
    FailWindowInfo() = default;
    FailWindowInfo(App::FailType failType, std::string titleKey, std::string subtitleKey)
        : _failType(failType), _titleKey(std::move(titleKey)), _subtitleKey(std::move(subtitleKey)) {}

    App::FailType FailType() const noexcept { return _failType; }
    const std::string& TitleKey() const noexcept { return _titleKey; }
    const std::string& SubtitleKey() const noexcept { return _subtitleKey; }

private:
    App::FailType _failType = App::FailType::None;
    std::string _titleKey;
    std::string _subtitleKey;
};

// The lost battle's window. It decides nothing: it answers the flow's two questions (does the
// player revive, are the rewards claimed) and hides with the result the flow gives it. The
// countdown and the pulse run on frame time, so they go on while the battle clock stands.
class FailWindow final : public Core::WindowOf<FailWindowResult>, public Core::IPrimaryAction {
    MG_CLASS(FailWindow, "Veltrane.App.Scenes.Game");
    using Result = FailWindowResult;

    void Construct(std::shared_ptr<SessionManager> sessionManager, std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                   Platform::RenderSystem* render) {
        _sessionManager = std::move(sessionManager);
        _audioServant = audioServant.value_or(nullptr);
        _render = render;
    }

    // Authored.
    Platform::Ref<Platform::Text> _titleText;
    Platform::Ref<Platform::Text> _subtitleText;
    Platform::Ref<Platform::GameObject> _continueState;
    Platform::Ref<Platform::GameObject> _claimState;
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::Button> _loseButton;
    Platform::Ref<Platform::Text> _continueText;
    // The icon of the price's currency beside the continue label.
    Platform::Ref<Platform::Image> _continueIcon;
    std::string _continueKey = "Revive {0}";
    Platform::Ref<Platform::Text> _timerText;
    float _timeRemaining = 5.0f;
    Platform::Color _redColor{1.0f, 0.0f, 0.0f, 1.0f};
    float _bounceContinueDuration = 0.25f;
    Platform::Ref<Platform::Button> _claimButton;
    Platform::Ref<Game::InGameRewardsPanel> InGameRewardsPanel;
    std::vector<FailWindowInfo> _failWindowInfos;

    // Prepares and starts the window, once, before its show: the texts of the fall's reason, the
    // price, the pulse and the countdown. `secondsLeft` and `loseButtonShown` carry a revive offer
    // that a killed game left behind (the countdown goes on from there; a revealed lose button
    // stays).
    void InitializeFailInfo(const std::vector<InGamePrice>& price);
    void InitializeFailInfo(const std::vector<InGamePrice>& price, float secondsLeft, bool loseButtonShown);

    // Each cancels the pending question of its kind and opens a new one.
    void CreateContinueCompletionSource();
    void CreateClaimCompletionSource();
    // The pending questions (empty when none is open): true = revive / claimed.
    std::optional<Platform::TaskCompletionSource<bool>> ContinueCompletionSource;
    std::optional<Platform::TaskCompletionSource<bool>> ClaimCompletionSource;
    // Without a pending question the answer is dropped.
    void SetResultContinueCompletionSource(bool result);
    void SetResultClaimCompletionSource(bool result);

    void OnContinueClicked();
    void OnClaimClicked() { SetResultClaimCompletionSource(true); }

    void ShowLoseState();
    void ShowClaimState();
    // The countdown gives way to the lose button (after a visit to the shop).
    void ShowLoseButton();
    void StartPulse();
    void StopPulse();
    bool IsPulsing() const;

    // The lose rewards' cells in the claim layout, popping in; their fade before the fly-ins.
    Platform::Task<> GenerateRewards(const std::vector<Reward>& rewards);
    void HideRewardPanel();

    void SetResultContinue();
    void SetResultClaim();

    // The countdown's whole seconds as shown ("5" ... "1", "0"), for whoever keeps the offer.
    const Platform::Subject<int>& OnTimerShown() const noexcept { return _timerShown; }
    bool IsLoseButtonShown() const noexcept { return _loseButtonShown; }

    // While the countdown runs there is nothing a player who plays on presses (the revive costs
    // diamonds, the leave button is not there yet); then Claim.
    Platform::Button* PrimaryAction() override;

protected:
    Result DismissalResult() const override { return Result::Close; }

private:
    // The countdown; ends without an answer when the timer group goes.
    Platform::Task<> StartTimer(float duration);
    void SetResultAndHide(Result result);
    void StopTimer() { _timer.reset(); }

    std::shared_ptr<SessionManager> _sessionManager;
    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::RenderSystem* _render = nullptr;
    Platform::Tween _pulseTween;
    bool _loseButtonShown = false;
    bool _claimShown = false;
    bool _loseClicked = false;
    Platform::Subject<int> _timerShown;
    // The countdown's run, ended to cancel it.
    std::optional<Platform::Lifetime> _timer;
};

} // namespace Veltrane::App::Scenes::Game

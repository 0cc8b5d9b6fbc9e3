#pragma once

#include "core/audio/AudioServant.h"
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "flows/level/Dart.h"
#include "flows/level/ExtraRewardWindowAnimations.h"
#include "flows/level/InGameRewardsPanel.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/levels/Reward.h"
#include "gamedata/vocabularies/CurrenciesType.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// One line a reward, in list order ("+120 coins").
std::string RewardLines(const std::vector<Reward>& rewards);

// The win window: the banner, stars and rewards (staged by its animations), the dart whose aim
// picks a multiplier, a claim button that fades in and a double button that asks for the extra
// reward through an ad (the flow shows the ad). It answers once.
//
// (The design names the window's rewards panel, animations and dart after their classes; here
// they are read through RewardsPanel(), Animations() and GetDart().)
class ExtraRewardWindow final : public Core::Panel, public Core::IPrimaryAction {
    MG_CLASS(ExtraRewardWindow, "Veltrane.App.Scenes.Game");

    enum class Result : int { Claim = 0, Double = 1 };
    struct ResultData {
        ExtraRewardWindow::Result Result = ExtraRewardWindow::Result::Claim;
        float MultiplierValue = 0.0f;
    };

    static constexpr std::string_view AddPattern = "x {0}";

    // Authored.
    Platform::Ref<InGameRewardsPanel> _inGameRewardsPanel;
    Platform::Ref<Platform::Button> _claimButton;
    Platform::Ref<Platform::CanvasGroup> _claimCanvasGroup;
    float _showClaimDelay = 1.0f;
    Platform::Ref<ExtraRewardWindowAnimations> _extraRewardWindowAnimations;
    Platform::Ref<MiniGames::Dart> _dart;
    // One per dart target, in target order, in percent of the base amount (150: x 1.5).
    std::vector<int32_t> _rewardPercents;
    Platform::Ref<Platform::Text> _doubleRewardValueText;
    Platform::Ref<Platform::Button> _doubleRewardButton;
    float _delayAfterReward = 1.0f;
    std::string _rewardIconPrefab;
    Platform::Ref<Platform::RectTransform> _rewardsIconsRoot;

    // The answer; made anew by Initialize.
    Platform::TaskCompletionSource<ResultData> ExtraRewardWindowResult;

    void Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant, Platform::CancellationToken cancellationToken,
                   std::shared_ptr<IconsConfig> iconsConfig, Platform::RenderSystem* render);

    // At load: the answer's source, the buttons, the dart's labels and the multiplier of its first
    // target, the open sound; the claim button fades in once the window has shown.
    void Initialize() override;
    void Dispose() override;
    // With the click and hide sounds.
    Platform::Task<> HideAsync() override;

    // One icon per currency the multiplier applies to.
    void SetMultiplyRewardsIcons(const std::vector<CurrenciesType>& currenciesTypes);

    InGameRewardsPanel* RewardsPanel() const { return _inGameRewardsPanel.Get(); }
    ExtraRewardWindowAnimations* Animations() const { return _extraRewardWindowAnimations.Get(); }
    MiniGames::Dart* GetDart() const { return _dart.Get(); }
    const std::vector<int32_t>& RewardPercents() const noexcept { return _rewardPercents; }
    float MultiplierValue() const noexcept { return _multiplierValue; }

    // The buttons' presses (also for scripted runs); only the first answer counts.
    void ClaimReward();
    void PressDouble();

    // Claim, once it has faded in and until an answer.
    Platform::Button* PrimaryAction() override;

protected:
    void ValidateInternal() override;

private:
    Platform::Task<> ShowClaimButtonOnceShown();
    Platform::Task<> ShowClaimButton();
    Platform::Task<> DoubleReward();
    void ButtonsInteractable(bool state);
    void OnDartChangeCurrentTarget(int32_t index);
    // A percent list shorter than the targets reads 100 for the rest; targets out of order are
    // reported (they must run outermost first).
    void CheckRewardPercents();
    int32_t PercentAt(int32_t index) const;
    void PlaySound(Core::SoundsType sound) const;

    std::shared_ptr<Core::AudioServant> _audioServant;
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<IconsConfig> _iconsConfig;
    Platform::RenderSystem* _render = nullptr;
    float _multiplierValue = 0.0f;
    bool _answered = false;
    bool _claimShown = false;
};

} // namespace Veltrane::App::Scenes::Game

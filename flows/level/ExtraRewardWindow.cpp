/*
 * Collects one answer from the player, a claim or a multiplied reward, and hands it over through a
 * completion source. Construct must come before Initialize, which already plays a sound and starts
 * a wait that reads the token. From then on the dart's index events keep _multiplierValue current,
 * while the two buttons compete for _answered and the first press wins. A claim answers at once, a
 * double after a delay with the multiplier of that later moment, and Dispose cancels a source that
 * is still open.
 */
#include "flows/level/ExtraRewardWindow.h"

#include "core/widgets/UiKit.h"
#include "platform/async/Waits.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <string>

namespace Veltrane::App::Scenes::Game {

std::string RewardLines(const std::vector<Reward>& rewards) {
    std::string lines;
    for (const Reward& reward : rewards) {
        // The break goes in front of each line but the first, so the text has no trailing newline
        // and an empty list gives an empty string.
        if (!lines.empty()) {
            lines += '\n';
        }
        // The currency's key read as words: "player_experience" shows as "player experience".
        std::string name(Platform::Enums::TextOf(reward.CurrenciesType).value_or("?"));
        std::replace(name.begin(), name.end(), '_', ' ');
        lines += "+" + std::to_string(reward.Quantity) + " " + name;
    }
    return lines;
}

void ExtraRewardWindow::Construct(std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                                  Platform::CancellationToken cancellationToken, std::shared_ptr<IconsConfig> iconsConfig,
                                  Platform::RenderSystem* render) {
    // Without an audio servant the pointer stays null and PlaySound does nothing.
    _audioServant = audioServant.value_or(nullptr);
    _cancellationToken = std::move(cancellationToken);
    _iconsConfig = std::move(iconsConfig);
    _render = render;
}

void ExtraRewardWindow::ValidateInternal() {
    // An authored reference is kept; only an empty one is looked up on the same object.
    if (!_extraRewardWindowAnimations) {
        _extraRewardWindowAnimations = GetComponent<ExtraRewardWindowAnimations>();
    }
}

void ExtraRewardWindow::Initialize() {
    // The registry shows panels it has hidden at load.
    Panel::Initialize();
    ExtraRewardWindowResult = Platform::TaskCompletionSource<ResultData>();
    // Runs before the dart's labels are written, so the labels and PercentAt read the same padded
    // list.
    CheckRewardPercents();
    if (MiniGames::Dart* dart = _dart.Get()) {
        dart->Initialize(_rewardPercents);
        dart->OnChangeCurrentTarget().Subscribe(*this, [this](int32_t index) { OnDartChangeCurrentTarget(index); });
    }
    // The first target's multiplier until the aim moves, so an early double is worth its ad.
    OnDartChangeCurrentTarget(0);
    if (Platform::Button* claim = _claimButton.Get()) {
        claim->OnClick().Subscribe(*this, [this] { ClaimReward(); });
    }
    if (Platform::Button* twice = _doubleRewardButton.Get()) {
        twice->OnClick().Subscribe(*this, [this] { PressDouble(); });
    }
    PlaySound(Core::SoundsType::WindowOpen);
    StartTask(ShowClaimButtonOnceShown());
}

// With three targets and the percents 150 and 200, the list becomes 150, 200, 100. A list longer
// than the targets is left as it is, and without a dart nothing is changed.
void ExtraRewardWindow::CheckRewardPercents() {
    const size_t targets = _dart ? _dart->_dartTargets.size() : 0;
    if (_rewardPercents.size() < targets) {
        Platform::Log::Warning(Platform::Format("ExtraRewardWindow: {0} reward percents for {1} dart targets; the rest count 100",
                                                static_cast<int32_t>(_rewardPercents.size()), static_cast<int32_t>(targets)));
        _rewardPercents.resize(targets, 100);
    }
    if (_dart) {
        const std::vector<float> distances = _dart->TargetDistances();
        for (size_t i = 1; i < distances.size(); ++i) {
            // Equal distances are reported too: Dart::GetRewardIndex takes the first match, so the
            // second of two equal targets could never be picked. One warning is enough, hence the
            // break.
            if (!(distances[i] < distances[i - 1])) {
                Platform::Log::Warning("ExtraRewardWindow: the dart targets are not outermost first");
                break;
            }
        }
    }
}

int32_t ExtraRewardWindow::PercentAt(int32_t index) const {
    // The sign is tested before the cast, since a negative index would become a huge size_t. An
    // index outside the list reads 100, a multiplier of 1.
    return index >= 0 && static_cast<size_t>(index) < _rewardPercents.size() ? _rewardPercents[static_cast<size_t>(index)] : 100;
}

void ExtraRewardWindow::OnDartChangeCurrentTarget(int32_t index) {
    // A percent of 150 becomes 1.5 and the label reads "x 1.5". The value is stored even when
    // there is no label, because DoubleReward reads it.
    _multiplierValue = static_cast<float>(PercentAt(index)) * 0.01f;
    if (Platform::Text* text = _doubleRewardValueText.Get()) {
        text->SetText(Platform::Format(AddPattern, _multiplierValue));
    }
}

Platform::Task<> ExtraRewardWindow::ShowClaimButtonOnceShown() {
    co_await WaitForState(Core::PanelState::Showing);
    // If the battle ended while the window was still opening, the claim button is not brought in.
    if (!_cancellationToken.IsCancellationRequested()) {
        StartTask(ShowClaimButton());
    }
}

Platform::Task<> ExtraRewardWindow::ShowClaimButton() {
    // A cancelled delay throws, so nothing below runs and PrimaryAction keeps returning null.
    co_await Platform::Delay(_showClaimDelay, _cancellationToken);
    if (Platform::CanvasGroup* group = _claimCanvasGroup.Get()) {
        Platform::TweenAlpha(*group, 1.0f, 0.25f);
        // The button takes input from the start of the fade, not from its end.
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    _claimShown = true;
}

Platform::Button* ExtraRewardWindow::PrimaryAction() { return _claimShown && !_answered ? _claimButton.Get() : nullptr; }

void ExtraRewardWindow::ButtonsInteractable(bool state) {
    if (Platform::Button* claim = _claimButton.Get()) {
        claim->SetInteractable(state);
    }
    if (Platform::Button* twice = _doubleRewardButton.Get()) {
        twice->SetInteractable(state);
    }
}

void ExtraRewardWindow::ClaimReward() {
    if (_answered) {
        return;
    }
    // Set before the result goes out, so a repeated press or one on the other button returns at
    // the top.
    _answered = true;
    ButtonsInteractable(false);
    ExtraRewardWindowResult.TrySetResult(ResultData{Result::Claim, 0.0f});
}

void ExtraRewardWindow::PressDouble() {
    if (_answered) {
        return;
    }
    // The answer is fixed now although the result follows only after the delay; a claim pressed in
    // between is ignored.
    _answered = true;
    ButtonsInteractable(false);
    StartTask(DoubleReward());
}

Platform::Task<> ExtraRewardWindow::DoubleReward() {
    // Taken before the wait, so that after a cancelled delay the handler can tell whether the
    // window still exists without touching its members.
    const Platform::WeakRef<ExtraRewardWindow> self = Lifetime().Weak(this);
    try {
        co_await Platform::Delay(_delayAfterReward, _cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        // The battle going ends the wait early; a window that went ends here.
        if (!self) {
            throw;
        }
    }
    // The multiplier under the aim at the end of the wait.
    ExtraRewardWindowResult.TrySetResult(ResultData{Result::Double, _multiplierValue});
}

void ExtraRewardWindow::SetMultiplyRewardsIcons(const std::vector<CurrenciesType>& currenciesTypes) {
    Platform::RectTransform* root = _rewardsIconsRoot.Get();
    if (root == nullptr || _iconsConfig == nullptr) {
        return;
    }
    for (CurrenciesType type : currenciesTypes) {
        // Icons are added to what the root already holds, so a second call would show a second
        // set.
        auto& icon = GetGameObject().GetEngine().Prefabs().Instantiate<Platform::Image>(_rewardIconPrefab, &root->GetGameObject());
        icon.SetSprite(
            Core::UiKit::Sprite(_render ? &_render->Sprites() : nullptr, _iconsConfig->GetCurrenciesIconConfig(type).BaseIcon.Key()));
    }
}

void ExtraRewardWindow::PlaySound(Core::SoundsType sound) const {
    if (_audioServant) {
        _audioServant->PlayOneShot(sound, Core::MixerGroup::UI, 0.0f, 10);
    }
}

Platform::Task<> ExtraRewardWindow::HideAsync() {
    co_await Platform::KeepOwnLife();
    PlaySound(Core::SoundsType::ButtonClick);
    PlaySound(Core::SoundsType::WindowHide);
    co_await Panel::HideAsync();
}

void ExtraRewardWindow::Dispose() {
    // An answer already given stands, because the cancel below only takes effect on an open
    // source. A double still in its delay is cancelled, and its later TrySetResult changes
    // nothing.
    Panel::Dispose();
    // Gone without an answer: the flow's wait ends (never with a claim nobody made).
    ExtraRewardWindowResult.TrySetCanceled();
}

} // namespace Veltrane::App::Scenes::Game

#include "flows/level/ExtraRewardWindow.h"

#include "platform/async/Forget.h"
#include "platform/base/EnumInfo.h"

#include <string>

namespace Veltrane::App::Scenes::Game {

void ExtraRewardWindow::Initialize() {
    Window::Initialize();
    if (Platform::Button* claim = _claimButton.Get()) {
        claim->OnClick().Subscribe(*this, [this] { Claim(); });
    }
}

std::string RewardLines(const std::vector<Reward>& rewards) {
    std::string lines;
    for (const Reward& reward : rewards) {
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += "+" + std::to_string(reward.Quantity) + " " +
                 std::string(Platform::Enums::TextOf(reward.CurrenciesType).value_or("?"));
    }
    return lines;
}

void ExtraRewardWindow::ShowRewards(const std::vector<Reward>& rewards) {
    if (Platform::Text* text = _rewardsText.Get()) {
        text->SetText(RewardLines(rewards));
    }
}

void ExtraRewardWindow::Claim() { Platform::Forget(SetResult(Result::Ok)); }

} // namespace Veltrane::App::Scenes::Game

#include "flows/level/ExtraRewardWindow.h"

#include "platform/base/EnumInfo.h"

#include <algorithm>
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
        // The currency's key read as words: "player_experience" shows as "player experience".
        std::string name(Platform::Enums::TextOf(reward.CurrenciesType).value_or("?"));
        std::replace(name.begin(), name.end(), '_', ' ');
        lines += "+" + std::to_string(reward.Quantity) + " " + name;
    }
    return lines;
}

void ExtraRewardWindow::ShowRewards(const std::vector<Reward>& rewards) {
    if (Platform::Text* text = _rewardsText.Get()) {
        text->SetText(RewardLines(rewards));
    }
}

void ExtraRewardWindow::Claim() { StartTask(SetResult(Result::Ok)); }

} // namespace Veltrane::App::Scenes::Game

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

void ExtraRewardWindow::ShowRewards(const std::vector<Reward>& rewards) {
    std::string lines;
    for (const Reward& reward : rewards) {
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += "+" + std::to_string(reward.Quantity) + " " +
                 std::string(Platform::Enums::TextOf(reward.CurrenciesType).value_or("?"));
    }
    if (Platform::Text* text = _rewardsText.Get()) {
        text->SetText(lines);
    }
}

void ExtraRewardWindow::Claim() { Platform::Forget(SetResult(Result::Ok)); }

} // namespace Veltrane::App::Scenes::Game

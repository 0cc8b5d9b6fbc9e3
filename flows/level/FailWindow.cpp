#include "flows/level/FailWindow.h"

#include "platform/base/EnumInfo.h"

#include <string>
#include <utility>

namespace Veltrane::App::Scenes::Game {

void FailWindow::Initialize() {
    WindowOf::Initialize();
    if (Platform::Button* revive = _continueButton.Get()) {
        revive->OnClick().Subscribe(*this, [this] { Revive(); });
    }
    if (Platform::Button* leave = _loseButton.Get()) {
        leave->OnClick().Subscribe(*this, [this] { Leave(); });
    }
}

void FailWindow::InitializeFailInfo(const std::vector<InGamePrice>& prices, bool affordable) {
    std::string price;
    for (const InGamePrice& each : prices) {
        if (!price.empty()) {
            price += " ";
        }
        price += std::to_string(each.PriceValue()) + " " + std::string(Platform::Enums::TextOf(each.CurrenciesType()).value_or("?"));
    }
    if (Platform::Text* text = _priceText.Get()) {
        text->SetText(affordable ? "Revive: " + price : "Not enough for a revive (" + price + ")");
    }
    if (Platform::Button* revive = _continueButton.Get()) {
        revive->SetInteractable(affordable);
    }
}

Platform::Task<bool> FailWindow::WaitContinueAnswer() {
    _continueAnswer.emplace();
    Platform::Task<bool> answer = _continueAnswer->GetTask();
    if (_pendingAnswer) {
        Answer(*std::exchange(_pendingAnswer, std::nullopt));
    }
    return answer;
}

void FailWindow::Answer(bool revive) {
    if (!_continueAnswer) {
        _pendingAnswer = revive;
        return;
    }
    auto answer = std::move(*_continueAnswer);
    _continueAnswer.reset();
    answer.TrySetResult(revive);
}

void FailWindow::SetResultContinue() { StartTask(SetResult(Result::Continue)); }
void FailWindow::SetResultClaim() { StartTask(SetResult(Result::Menu)); }

} // namespace Veltrane::App::Scenes::Game

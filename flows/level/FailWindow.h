#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "gamedata/economy/InGamePrice.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <optional>
#include <vector>

namespace Veltrane::App::Scenes::Game {

enum class FailWindowResult : int { Continue = 0, Menu = 1 };
MG_ENUM_NAMED(FailWindowResult, "Result", Continue, Menu);

// The lost battle's window: a revive for its price, or leaving to the menu.
class FailWindow final : public Core::WindowOf<FailWindowResult>, public Core::IPrimaryAction {
    MG_CLASS(FailWindow, "Veltrane.App.Scenes.Game");
    using Result = FailWindowResult;

    // Authored.
    Platform::Ref<Platform::Text> _titleText;
    Platform::Ref<Platform::Text> _priceText;
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::Button> _loseButton;

    void Initialize() override;
    // The price on the revive button; without the money the button is off.
    void InitializeFailInfo(const std::vector<InGamePrice>& prices, bool affordable);
    // The next answer: true for the revive, false for leaving.
    Platform::Task<bool> WaitContinueAnswer();
    void SetResultContinue();
    void SetResultClaim();

    // The buttons (also for scripted runs).
    void Revive() { Answer(true); }
    void Leave() { Answer(false); }

    // Leaving: a player who plays on takes what the level gave (a revive costs diamonds).
    Platform::Button* PrimaryAction() override { return _loseButton.Get(); }

protected:
    // A window that goes without an answer leaves the battle.
    Result DismissalResult() const override { return Result::Menu; }

private:
    void Answer(bool revive);

    std::optional<Platform::TaskCompletionSource<bool>> _continueAnswer;
    // A press before the flow asks is kept for its question.
    std::optional<bool> _pendingAnswer;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Clones the hint template once, keeps the clone hidden, and runs an endless task that waits,
 * shows the clone and hides it again. StartChecking must come after Construct, because the
 * template, the container and the clock are taken from there.
 */
#include "battle/hud/TapHintController.h"

#include "battle/time/GameUtils.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Veltrane::App::Scenes::Game {

void TapHintController::StartChecking() {
    if (_started) {
        return;
    }
    Abilities::UIUnitsController* ui = _uiUnitsController.Get();
    // These checks come before the flag is set, so a call that throws here can be repeated.
    if (ui == nullptr || ui->TapHint == nullptr || _timeScaleManager == nullptr || _diContainer == nullptr) {
        throw Platform::InvalidOperationException("TapHintController: the battle has no tap hint template");
    }
    _started = true;
    Platform::Transform* parent = ui->Container();
    Platform::GameObject& copy = _diContainer->CloneObject(*ui->TapHint, parent != nullptr ? &parent->GetGameObject() : nullptr);
    copy.SetActive(true);
    TapHint* hint = copy.GetComponent<TapHint>();
    if (hint == nullptr) {
        // The clone already exists at this point, so it is destroyed before the throw and not left
        // behind.
        copy.Destroy();
        throw Platform::InvalidOperationException("TapHintController: the tap hint template has no TapHint");
    }
    hint->Hide();
    _hint = hint;
    _life.StartTask(Check());
}

Platform::Task<> TapHintController::Check() {
    while (true) {
        co_await GameUtils::Wait(CheckInterval, _timeScaleManager->DeltaTime);
        // Show is awaited to its end, so one full cycle lasts 10 + 3 = 13 s.
        co_await Show(_hint);
    }
}

Platform::Task<> TapHintController::Show(Platform::Ref<TapHint> tapHint) {
    TapHint* hint = tapHint.Get();
    if (hint == nullptr) {
        co_return;
    }
    hint->Show();
    co_await GameUtils::Wait(ShowDuration, _timeScaleManager->DeltaTime);
    // The hint may be destroyed during the wait, so the reference is read again and the earlier
    // raw pointer is not reused.
    if (TapHint* live = tapHint.Get()) {
        live->Hide();
    }
}

} // namespace Veltrane::App::Scenes::Game

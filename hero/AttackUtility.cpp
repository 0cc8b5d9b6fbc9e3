/*
 * Counts the holds on the hero's automatic attack: the first one pauses the controller, and the
 * last release resumes it. Holders share a single handle object, whose address also tells the
 * current run of holds from an earlier one. Clear ends a run early, after which leftover handles
 * no longer count.
 */
#include "hero/AttackUtility.h"

#include "hero/PlayerAutoAttackController.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Scenes::Game {

void AttackUtility::DisposableAttack::Dispose() { _owner->Release(*this); }

AttackUtility::AttackHold& AttackUtility::AttackHold::operator=(AttackHold&& other) noexcept {
    if (this != &other) {
        Release();
        _owner = std::move(other._owner);
        _handle = std::move(other._handle);
    }
    return *this;
}

void AttackUtility::AttackHold::Release() noexcept {
    // Moving the handle out first empties the hold, so a second Release does nothing.
    std::shared_ptr<DisposableAttack> handle = std::move(_handle);
    if (handle != nullptr && _owner) {
        _owner->Release(*handle);
    }
    _owner = {};
}

AttackUtility::AttackHold AttackUtility::HoldAttack(PlayerAutoAttackController* controller) {
    std::shared_ptr<DisposableAttack> handle = DisableAttack(controller);
    return AttackHold(_life.Weak(this), std::move(handle));
}

std::shared_ptr<AttackUtility::DisposableAttack> AttackUtility::DisableAttack(PlayerAutoAttackController* controller) {
    // A later hold joins the running pause, and its controller argument is ignored.
    if (_counter == 0) {
        if (controller == nullptr) {
            throw Platform::InvalidOperationException(std::string(MissingController));
        }
        _controller = controller;
        _controller->Pause = true;
        _current = std::make_shared<DisposableAttack>(*this);
    }
    ++_counter;
    return _current;
}

void AttackUtility::Release(DisposableAttack& handle) {
    // A handle kept across Clear fails this test even when a new run has begun, so it cannot end
    // that run's pause.
    if (_current == nullptr || _current.get() != &handle) {
        Platform::Log::Error(ExtraDispose);
        return;
    }
    if (--_counter > 0) {
        return;
    }
    _counter = 0;
    _controller->Pause = false;
    _controller = nullptr;
    _current.reset();
}

void AttackUtility::Clear() {
    _counter = 0;
    if (_current != nullptr) {
        _controller->Pause = false;
        _controller = nullptr;
        _current.reset();
    }
}

} // namespace Veltrane::App::Scenes::Game

/*
 * Gives a pooled soul its kill's data and shows its trail 0.1 scaled seconds later; Dispose
 * cancels that delay and hides the trail, so a reused soul starts without one.
 */
#include "abilities/experience/SoulObject.h"

#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::App::Abilities {

void SoulObject::PreInitialize(SkinType skinType, UnitType unitType) {
    TileInfo.SkinType = skinType;
    TileInfo.UnitType = unitType;
}

void SoulObject::Initialize(const SoulInfo& info) {
    IsVisualizing = false;
    Dispose();
    _cancellationTokenSource.emplace();
    TileInfo = info;
    const Platform::CancellationToken token = _cancellationTokenSource->Token();
    // Pointer and token are parameters, not captures, because captures would die with the
    // temporary lambda while the coroutine waits.
    StartTask([](SoulObject* self, Platform::CancellationToken cancel) -> Platform::Task<> {
        co_await Platform::Delay(0.1, Platform::Clock::Scaled, cancel);
        if (self->_trail != nullptr) {
            self->_trail->SetActive(true);
        }
    }(this, token));
}

void SoulObject::Dispose() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    if (_trail != nullptr) {
        _trail->SetActive(false);
    }
}

} // namespace Veltrane::App::Abilities

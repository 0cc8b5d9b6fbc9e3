#include "battle/hud/TapHint.h"

#include "battle/units/IUnitController.h"
#include "platform/async/Waits.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void TapHint::Awake() {
    if (RectTransform.Get() == nullptr) {
        RectTransform = GetComponent<Platform::RectTransform>();
    }
}

void TapHint::Show() {
    // One follow at a time: a repeated show replaces the earlier one instead of adding a loop.
    _showing.emplace();
    _showing->StartTask(Follow());
}

void TapHint::Hide() {
    _showing.reset();
    _unit = nullptr;
    SetMarker(false);
}

bool TapHint::IsMarkerVisible() const {
    const Platform::GameObject* marker = _marker.Get();
    return marker != nullptr && marker->ActiveInHierarchy();
}

void TapHint::SetMarker(bool visible) {
    if (Platform::GameObject* marker = _marker.Get()) {
        marker->SetActive(visible);
    }
}

bool TapHint::IsAlive(IUnitController* unit) const {
    if (unit == nullptr || _unitsController == nullptr) {
        return false;
    }
    const auto& area = _unitsController->PlayerAttackArea();
    return std::find(area.begin(), area.end(), unit) != area.end() && !unit->IsDestroyed();
}

IUnitController* TapHint::NextTarget() const {
    IUnitController* unit = nullptr;
    if (_unitsController == nullptr || !_unitsController->GetPlayerTarget(unit)) {
        return nullptr;
    }
    if (!unit->IsDestroyed()) {
        return unit;
    }
    // A unit that is dying stays in the area until it is gone: the ring goes on to the next one.
    for (IUnitController* next : _unitsController->PlayerAttackArea()) {
        if (!next->IsDestroyed()) {
            return next;
        }
    }
    return nullptr;
}

Platform::Task<> TapHint::Follow() {
    while (true) {
        IUnitController* unit = NextTarget();
        if (unit == nullptr || unit->GetView() == nullptr) {
            co_await Platform::NextFrame();
            SetMarker(false);
            continue;
        }
        _unit = unit;
        SetMarker(true);
        while (IsAlive(unit)) {
            const CamerasController* cameras = _camerasController.Get();
            Platform::RectTransform* rect = RectTransform.Get();
            const IUnitView* view = unit->GetView();
            if (cameras != nullptr && rect != nullptr && view != nullptr) {
                const glm::vec3 screen = cameras->WorldToScreenPoint(view->AttackPoint().Position());
                // The canvas draws over the screen: its world units are screen pixels.
                rect->SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
            }
            co_await Platform::NextFrame();
        }
        co_await Platform::NextFrame();
        _unit = nullptr;
    }
}

} // namespace Veltrane::App::Scenes::Game

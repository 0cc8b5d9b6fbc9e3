#pragma once

#include "battle/camera/CamerasController.h"
#include "battle/units/UnitsController.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

class IUnitController;

// A ring over the hero's current target on the screen: shown, it follows the target unit by unit
// (the selected one, else the first in the hero's attack area) until it is hidden.
class TapHint final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(TapHint, "Veltrane.App.Scenes.Game");

    // Only the units and the cameras are used of the battle's services.
    void Construct(std::shared_ptr<UnitsController> unitsController, std::optional<Platform::Ref<CamerasController>> camerasController) {
        _unitsController = std::move(unitsController);
        _camerasController = camerasController.value_or(nullptr);
    }

    // Authored: its own rectangle when empty, and the ring that is shown over the target.
    Platform::Ref<Platform::RectTransform> RectTransform;
    Platform::Ref<Platform::GameObject> _marker;

    // Follows the target from now on (a follow already running starts again).
    void Show();
    // Stops following and hides the ring.
    void Hide();

    // The unit the ring is over, or null while it is hidden or has none.
    IUnitController* Target() const noexcept { return _unit; }
    bool IsShowing() const noexcept { return _showing.has_value(); }
    bool IsMarkerVisible() const;

protected:
    void Awake() override;

private:
    Platform::Task<> Follow();
    // The hero's target, or the first unit of its attack area that is not dying.
    IUnitController* NextTarget() const;
    // The unit is still alive on the board: it is still in the attack area and not dying. The
    // pointer is compared before it is used, so a unit already removed is never read.
    bool IsAlive(IUnitController* unit) const;
    void SetMarker(bool visible);

    std::shared_ptr<UnitsController> _unitsController;
    Platform::Ref<CamerasController> _camerasController;
    IUnitController* _unit = nullptr;
    // The running follow; ends with Hide or with the hint.
    std::optional<Platform::Lifetime> _showing;
};

} // namespace Veltrane::App::Scenes::Game

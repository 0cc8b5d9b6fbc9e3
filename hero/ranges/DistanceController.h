#pragma once

#include "battle/units/IRangeZones.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Platform {
class Renderer;
class Transform;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

class BoardController;

// The range ring on the ground around the hero; distances are measured from its position.
class DistanceView : public Platform::Component {
public:
    MG_TYPE_NAME(DistanceView, "Veltrane.App.Scenes.Game");

    // A ring of unit size then spans the range's diameter.
    void Show(bool isPlayerAttack, float distance);

    Platform::Ref<Platform::Renderer> _renderer;
    float _multiplier = 2.0f;
};

// Whether a unit is inside the hero's attack range or the abilities range, and the ring that
// shows either while the player touches its button.
class DistanceController final : public IRangeZones, public Platform::IDisposable {
public:
    MG_TYPE_NAME(DistanceController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<IRangeZones>;

    // The attack distance follows the session's attack-distance ability as it grows.
    void Construct(Platform::Ref<BoardController> boardController, Platform::Ref<DistanceView> distanceView,
                   Platform::Container& container);
    // Where no session collector is bound (a sandbox board), the distance is set here.
    void SetPlayerAttackDistance(float distance) noexcept { _playerAttackDistance = distance; }

    bool IsEnterOnPlayerDamageZone(const Platform::Transform& view) const override;
    bool IsEnterOnAbilitiesZone(const Platform::Transform& view) const override;
    Entered EnteredZones(const Platform::Transform& view) const override;
    void ShowPlayerAttackDistance(bool isPlayerDistance);
    void HideDistanceView();
    float PlayerAttackDistance() const noexcept { return _playerAttackDistance; }

    void Dispose() override { _life.End(); }

private:
    float DistanceTo(const Platform::Transform& view) const;

    Platform::Ref<DistanceView> _distanceView;
    Platform::Ref<BoardController> _boardController;
    float _playerAttackDistance = 0.0f;
    bool _isDistanceViewShowing = false;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

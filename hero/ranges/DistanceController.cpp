/*
 * Answers whether a unit is within the attack or abilities range and shows the matching ring. The
 * ring's position is the origin for the range checks, and the attack distance is a cached value
 * that the session's collector keeps up to date when there is one.
 */
#include "hero/ranges/DistanceController.h"

#include "abilities/collectors/PassiveCollectors.h"
#include "battle/board/BoardController.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

namespace Veltrane::App::Scenes::Game {

void DistanceView::Show(bool, float distance) {
    // The distance is a radius: 3.5 with the default multiplier of 2 gives a scale of 7 on x and
    // y.
    GetTransform().SetLocalScale(glm::vec3(_multiplier * distance, _multiplier * distance, 1.0f));
}

void DistanceController::Construct(Platform::Ref<BoardController> boardController, Platform::Ref<DistanceView> distanceView,
                                   Platform::Container& container) {
    _boardController = std::move(boardController);
    _distanceView = std::move(distanceView);
    if (auto* collector = container.TryResolvePtr<Abilities::SessionPlayerAttackDistanceCollector>()) {
        // Read at once so that the range is right before the first update comes.
        _playerAttackDistance = collector->GetValue();
        collector->AttackDistanceUpdated().Subscribe(_life, [this](float distance) { _playerAttackDistance = distance; });
    }
}

float DistanceController::DistanceTo(const Platform::Transform& view) const {
    const DistanceView* marker = _distanceView.Get();
    // Without a marker, distances are measured from the world origin.
    const glm::vec3 origin = marker != nullptr ? marker->GetTransform().Position() : glm::vec3(0.0f);
    // All three axes count, so a difference in height adds to the distance.
    return glm::distance(origin, view.Position());
}

bool DistanceController::IsEnterOnPlayerDamageZone(const Platform::Transform& view) const {
    // A unit exactly on the edge is inside.
    return DistanceTo(view) <= _playerAttackDistance;
}

bool DistanceController::IsEnterOnAbilitiesZone(const Platform::Transform& view) const {
    const BoardController* board = _boardController.Get();
    return board != nullptr && DistanceTo(view) <= board->AbilitiesDistance;
}

IRangeZones::Entered DistanceController::EnteredZones(const Platform::Transform& view) const {
    const float distance = DistanceTo(view);
    const BoardController* board = _boardController.Get();
    // One measurement serves both tests. The order matters: abilities first, then player attack.
    return {board != nullptr && distance <= board->AbilitiesDistance, distance <= _playerAttackDistance};
}

void DistanceController::ShowPlayerAttackDistance(bool isPlayerDistance) {
    DistanceView* marker = _distanceView.Get();
    // While a ring is showing, a request for the other range is ignored too; HideDistanceView has
    // to come first.
    if (_isDistanceViewShowing || marker == nullptr) {
        return;
    }
    _isDistanceViewShowing = true;
    marker->GetGameObject().SetActive(true);
    const BoardController* board = _boardController.Get();
    marker->Show(isPlayerDistance, isPlayerDistance ? _playerAttackDistance : (board ? board->AbilitiesDistance : 0.0f));
}

void DistanceController::HideDistanceView() {
    // Cleared even without a marker, so a later show is not blocked.
    _isDistanceViewShowing = false;
    if (DistanceView* marker = _distanceView.Get()) {
        marker->GetGameObject().SetActive(false);
    }
}

} // namespace Veltrane::App::Scenes::Game

/*
 * Keeps two lists of units, one for the hero's attack area and one for the abilities area, and
 * answers targeting queries from them. Units arrive and leave through the streams passed to the
 * Subscribe methods; an arrival appends the unit and sorts that list by distance, and a destroy
 * event removes it from both. The queries read the order left by the last sort, so Construct has
 * to come before the first arrival for distances to be measured from the hero.
 */
#include "battle/units/UnitsController.h"

#include "battle/board/BoardController.h"
#include "battle/units/IUnitController.h"
#include "platform/base/Random.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Veltrane::App::Scenes::Game {

void UnitsController::Construct(Platform::Ref<BoardController> boardController, Platform::Random& random) {
    _boardController = std::move(boardController);
    _random = &random;
}

Platform::Disposable UnitsController::SubscribeOnDamageAreaEnter(const Platform::Observable<IUnitController*>& stream) {
    // The handler captures this, so the returned handle has to be released before the controller
    // is destroyed.
    return stream.Subscribe([this](IUnitController* unit) { OnDamageAreaEnter(unit); });
}

Platform::Disposable UnitsController::SubscribeOnAbilitiesAreaEnter(const Platform::Observable<IUnitController*>& stream) {
    return stream.Subscribe([this](IUnitController* unit) { OnAbilitiesAreaEnter(unit); });
}

Platform::Disposable UnitsController::SubscribeOnDestroyUnit(const Platform::Observable<IUnitController*>& stream) {
    return stream.Subscribe([this](IUnitController* unit) { OnDestroyUnit(unit); });
}

void UnitsController::OnDamageAreaEnter(IUnitController* unit) {
    _unitControllersOnPlayerAttackArea.push_back(unit);
    Sort(_unitControllersOnPlayerAttackArea);
}

void UnitsController::OnAbilitiesAreaEnter(IUnitController* unit) {
    _unitControllersOnAbilitiesArea.push_back(unit);
    Sort(_unitControllersOnAbilitiesArea);
}

// Measures each distance once, sorts the pairs and writes the units back in place. Without a board
// or a hero the distances are taken from the world origin, and a unit without a view counts as
// distance 0 and goes to the front. The sort is stable: with distances 5, 3, 5 the second unit
// leads and the two at 5 keep their order.
void UnitsController::Sort(std::vector<IUnitController*>& units) const {
    const BoardController* board = _boardController.Get();
    const Platform::Transform* hero = board != nullptr ? board->PlayerView.Get() : nullptr;
    const glm::vec3 origin = hero != nullptr ? hero->Position() : glm::vec3(0.0f);
    std::vector<std::pair<float, IUnitController*>> keyed;
    keyed.reserve(units.size());
    for (IUnitController* unit : units) {
        IUnitView* view = unit->GetView();
        keyed.emplace_back(view != nullptr ? glm::distance(origin, view->GetTransform().Position()) : 0.0f, unit);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        units[i] = keyed[i].second;
    }
}

void UnitsController::OnDestroyUnit(IUnitController* unit) {
    std::erase(_unitControllersOnAbilitiesArea, unit);
    std::erase(_unitControllersOnPlayerAttackArea, unit);
    // Tested after the erase, so the signal goes out when the last unit leaves the attack area;
    // units still in the abilities area do not hold it back.
    if (_unitControllersOnPlayerAttackArea.empty()) {
        _unitsAttackAreaClear.OnNext();
    }
}

bool UnitsController::GetPlayerTarget(IUnitController*& target) const {
    target = _unitControllersOnPlayerAttackArea.empty() ? nullptr : _unitControllersOnPlayerAttackArea.front();
    return target != nullptr;
}

bool UnitsController::TryGetAbilitiesTargets(int count, std::vector<IUnitController*>& targets) const {
    targets.clear();
    if (_unitControllersOnAbilitiesArea.empty()) {
        return false;
    }
    // The sign is checked before the cast, since a negative count would become a huge size_t. With
    // two units in the area, a count of 5 takes both, and a count of 0 still returns true with an
    // empty list.
    const size_t take = count <= 0 ? 0 : std::min(static_cast<size_t>(count), _unitControllersOnAbilitiesArea.size());
    targets.assign(_unitControllersOnAbilitiesArea.begin(), _unitControllersOnAbilitiesArea.begin() + static_cast<std::ptrdiff_t>(take));
    return true;
}

bool UnitsController::TryGetAbilitiesTarget(IUnitController*& target, const std::vector<std::type_index>& exceptSteps) {
    target = nullptr;
    _candidates.clear();
    for (IUnitController* unit : _unitControllersOnAbilitiesArea) {
        // The limit counts accepted units, not visited ones: if the nearest two of eight are
        // showing an excepted step, the third to the eighth are drawn from.
        if (_candidates.size() == AbilitiesTargetsDrawn) {
            break;
        }
        if (exceptSteps.empty() || !unit->IsAnyStepsVisualizing(exceptSteps)) {
            _candidates.push_back(unit);
        }
    }
    if (_candidates.empty()) {
        return false;
    }
    // n = length; while n > 1: k in [0, n); n -= 1; swap k and n.
    for (size_t n = _candidates.size(); n > 1;) {
        const auto k = static_cast<size_t>(_random != nullptr ? _random->Next(static_cast<int32_t>(n)) : 0);
        --n;
        std::swap(_candidates[k], _candidates[n]);
    }
    target = _candidates.front();
    return true;
}

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "platform/async/Disposable.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Platform {
class Random;
}

namespace Veltrane::App::Scenes::Game {

class BoardController;
class IUnitController;

// The units that have come within the hero's attack distance and within the abilities distance,
// nearest first, and the targeting questions of the gun and the boosters.
class UnitsController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(UnitsController, "Veltrane.App.Scenes.Game");
    static constexpr size_t AbilitiesTargetsDrawn = 6;

    // Distances are measured from the hero on the board.
    void Construct(Platform::Ref<BoardController> boardController, Platform::Random& random);

    Platform::Disposable SubscribeOnDamageAreaEnter(const Platform::Observable<IUnitController*>& stream);
    Platform::Disposable SubscribeOnAbilitiesAreaEnter(const Platform::Observable<IUnitController*>& stream);
    Platform::Disposable SubscribeOnDestroyUnit(const Platform::Observable<IUnitController*>& stream);

    bool GetPlayerTarget(IUnitController*& target) const;
    bool TryGetAbilitiesTargets(int count, std::vector<IUnitController*>& targets) const;
    bool TryGetAbilitiesTarget(IUnitController*& target, const std::vector<std::type_index>& exceptSteps = {});

    const Platform::Subject<Platform::Unit>& UnitsAttackAreaClear() const noexcept { return _unitsAttackAreaClear; }
    const std::vector<IUnitController*>& PlayerAttackArea() const noexcept { return _unitControllersOnPlayerAttackArea; }
    const std::vector<IUnitController*>& AbilitiesArea() const noexcept { return _unitControllersOnAbilitiesArea; }

    // The units' subscriptions are theirs (handles returned to them): nothing is held here.
    void Dispose() override {}

private:
    void OnDamageAreaEnter(IUnitController* unit);
    void OnAbilitiesAreaEnter(IUnitController* unit);
    void OnDestroyUnit(IUnitController* unit);
    void Sort(std::vector<IUnitController*>& units) const;

    std::vector<IUnitController*> _unitControllersOnAbilitiesArea;
    std::vector<IUnitController*> _unitControllersOnPlayerAttackArea;
    Platform::Subject<Platform::Unit> _unitsAttackAreaClear;
    Platform::Ref<BoardController> _boardController;
    Platform::Random* _random = nullptr;
    std::vector<IUnitController*> _candidates;
};

} // namespace Veltrane::App::Scenes::Game

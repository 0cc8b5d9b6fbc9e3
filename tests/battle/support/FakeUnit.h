/*
 * Stands in for an enemy unit, playing both its view and its controller in one component. Damage
 * given through TakeDamageUnitStep is written to a public list for the test to read, while the
 * other step calls do nothing. Make builds the unit with its collider in a scene, and the test
 * sets way and distance directly. Destroy is the one source of events: it marks the unit, tells
 * the subscribers and switches the object off.
 */
#pragma once

// An enemy unit as the hero's code sees it: a collider on the board, a damage point, and a record
// of the damage steps it is given. Destroy() ends it as a killed unit does.

#include "battle/units/IUnitController.h"
#include "platform/physics/Collider.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <stdexcept>
#include <vector>

namespace BattleTest {

using namespace Veltrane::App::Scenes::Game;
namespace App = Veltrane::App;

// The parts of a damage step that tests compare; the step's other arguments are not kept.
struct DamageTaken {
    App::DamageType type;
    int damage;
    bool isCritical;
};

// The view and the controller are the same object, so GetView and GetUnitController both lead back
// to it and a test needs one reference for either side.
class FakeUnit final : public Platform::Component, public IUnitView, public IUnitController {
public:
    // The scene's object owns the unit, so the reference returned is good for as long as that
    // object lives. The position is set before the collider is added.
    static FakeUnit& Make(Platform::Scene& scene, const glm::vec3& position, float radius = 0.5f) {
        Platform::GameObject& object = scene.CreateGameObject("Unit");
        object.GetTransform().SetPosition(position);
        auto& collider = object.AddComponent<Platform::SphereCollider>();
        collider.SetRadius(radius);
        auto& unit = object.AddComponent<FakeUnit>();
        // The collider is kept here because Collider() has to return it; a unit added without Make
        // would return null.
        unit._collider = &collider;
        return unit;
    }

    // The flag is set before the event, so a subscriber that asks IsDestroyed or IsViewActive
    // during the call already gets the final answer. The object is switched off last, and is still
    // active while subscribers run.
    void Destroy() {
        _destroyed = true;
        _onDestroy.OnNext(this);
        GetGameObject().SetActive(false);
    }

    std::vector<DamageTaken> taken;
    int way = 0;
    float distance = 0.0f;

    // IUnitView
    Platform::Collider* Collider() const override { return _collider; }
    // The interface is const but hands out a mutable transform, hence the cast. The damage point,
    // the attack point and the unit's own transform are all this one.
    Platform::Transform& DamagePoint() const override { return const_cast<FakeUnit*>(this)->Component::GetTransform(); }
    // Comes from a subject made on the spot that nobody else can reach, so it never emits. Code
    // that must learn of the unit's end has to use OnDestroyUnit.
    Platform::Observable<UnitView*> DestroyObservable() const override { return Platform::Subject<UnitView*>().AsObservable(); }
    glm::vec3 TargetPosition() const override { return {}; }
    Platform::Transform& GetTransform() const override { return DamagePoint(); }
    Platform::Transform& AttackPoint() const override { return DamagePoint(); }
    IUnitController* GetUnitController() const override { return const_cast<FakeUnit*>(this); }
    float GetDistanceToTarget() const override { return distance; }

    // IUnitController
    Platform::Observable<std::pair<glm::vec3, int>> OnAttackUnit() const override { return _attack.AsObservable(); }
    Platform::Observable<IUnitController*> OnDestroyUnit() const override { return _onDestroy.AsObservable(); }
    // Shares the subject of OnDestroyUnit: a single Destroy() reaches the subscribers of both.
    Platform::Observable<IUnitController*> OnAttackUnitAborted() const override { return _onDestroy.AsObservable(); }
    bool IsDestroyed() const override { return _destroyed; }
    bool Interactable() const override { return true; }
    App::UnitType UnitType() const override { return App::UnitType::Default; }
    // Does nothing, like the other empty step methods below: damage sent this way leaves no entry
    // in taken.
    void DestroyUnitStep(App::DamageType, int, int, bool, float) override {}
    void OnRemove() override {}
    void OnPlayerAttackAreaEnter(Platform::Unit) override {}
    IUnitView* GetView() const override { return const_cast<FakeUnit*>(this); }
    bool IsViewActive() const override { return !_destroyed; }
    int GetWay() const override { return way; }
    bool IsAnyStepsVisualizing(const std::vector<std::type_index>&) const override { return false; }
    void MoveStep(glm::vec3, glm::vec3) override {}
    // Does not look at _destroyed, so strikes after Destroy() are recorded as well, and no health
    // is counted down.
    void TakeDamageUnitStep(App::DamageType type, int damage, int, float, bool isCritical, bool) override {
        taken.push_back({type, damage, isCritical});
    }
    void HidingStep(float, float) override {}
    // There is no attack step to give, so callers get null.
    std::shared_ptr<AttackUnitStep> UnitAttackStep() override { return nullptr; }
    void CancelSteps() override {}
    void RepeatDamageUnitStep(App::DamageType, int, float, int, int, Platform::CancellationTokenSource, float) override {}
    void FreezeBoosterUnitStep(int, int, float) override {}
    void BlastWaveBoosterStep(Platform::Ref<IBlastWaveFront>, int, float, float) override {}
    void ReviveDamageStep(App::DamageType, float, float) override {}
    void FireBallUnitStep(int, int, float, int, float) override {}
    void FireBallNearUnitStep(int, int, float, int, float) override {}
    void IceBallUnitStep(int, float, float, bool, float, Platform::CancellationTokenSource) override {}
    void IceBallNearUnitStep(int, float, float, bool, float, Platform::CancellationTokenSource) override {}
    void ToxicBallUnitStep(int, int, float, bool, int, int, float, Platform::CancellationTokenSource, float) override {}
    void ToxicBallNearUnitStep(int, int, float, bool, int, int, float, Platform::CancellationTokenSource, float) override {}

private:
    Platform::Collider* _collider = nullptr;
    bool _destroyed = false;
    Platform::Subject<IUnitController*> _onDestroy;
    // Nothing in the class emits on it, so OnAttackUnit stays silent.
    Platform::Subject<std::pair<glm::vec3, int>> _attack;
};

} // namespace BattleTest

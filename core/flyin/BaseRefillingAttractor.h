#pragma once

#include "core/flyin/RefillTransaction.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Core {

class BaseRefillingSpawner;

// What fly-ins arrive at (a currency counter). The core relies only on the order of the calls:
// for one transaction, Prepare once (when it is queued, or when the attractor registers later),
// OnParticleFinish once per arrived particle, and OnLastParticleFinish exactly once at the end or
// on cancellation.
class IRefillingAttractor {
public:
    virtual ~IRefillingAttractor() = default;
    virtual void Prepare(const std::shared_ptr<RefillTransaction>& transaction) = 0;
    virtual std::string AttractorName() const = 0;
    virtual Platform::Transform* Target() const = 0;
    virtual const std::string& BaseRefillingSpawnerTemplate() const = 0;
    virtual bool IsDefault() const = 0;
};

// The base of attractors: a scene component whose destruction is announced on OnDestroyAttractor.
class BaseRefillingAttractor : public Platform::Component, public IRefillingAttractor {
public:
    // The default spawner template (UI/FlyIn/Spawner, see FlyInTemplates).
    static constexpr const char* DefaultSpawnerTemplate = "UI/FlyIn/Spawner";

    // Authored: where the particles go (the attractor's own transform when unset) and the
    // template its fly-ins are made from.
    Platform::Ref<Platform::Transform> _target;
    std::string _baseRefillingSpawnerTemplate = DefaultSpawnerTemplate;
    // For the derived counters' own use.
    std::vector<std::shared_ptr<RefillTransaction>> RefillTransactions;

    Platform::Transform* Target() const override { return _target.Get(); }
    const std::string& BaseRefillingSpawnerTemplate() const override { return _baseRefillingSpawnerTemplate; }
    // The attractor that takes fly-ins whose own attractor is missing or inactive.
    bool IsDefault() const override { return false; }
    bool IsActive() const { return GetGameObject().ActiveInHierarchy(); }
    // Emits the attractor when its object is destroyed.
    Platform::Observable<BaseRefillingAttractor*> OnDestroyAttractor() const { return _onDestroyAttractor.AsObservable(); }

    virtual void OnParticleFinish(BaseRefillingSpawner& spawner) = 0;
    virtual void OnLastParticleFinish(BaseRefillingSpawner& spawner) = 0;
    virtual void UpdateValue() {}
    // A transaction it was prepared for is taken back unplayed.
    virtual void Withdraw(const std::shared_ptr<RefillTransaction>& transaction) { std::erase(RefillTransactions, transaction); }

protected:
    void Awake() override {
        if (!_target) {
            _target = &GetTransform();
        }
    }
    void OnDestroy() override { _onDestroyAttractor.OnNext(this); }

private:
    Platform::Subject<BaseRefillingAttractor*> _onDestroyAttractor;
};

} // namespace Veltrane::Core

#pragma once

#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefillTransaction.h"
#include "platform/anim/UiParticleEmitter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::Core {

class IRefillingSpawner {
public:
    virtual ~IRefillingSpawner() = default;
    virtual const std::string& SpawnerName() const = 0;
    virtual void Cancel() = 0;
};

// One fly-in: a UI particle emitter made from an attractor's template, flying the transaction's
// icon from the spawn position to the attractor's target.
class BaseRefillingSpawner : public Platform::Component, public IRefillingSpawner {
public:
    // Authored.
    int32_t CountPerOne = 1;
    Platform::Ref<Platform::UiParticleEmitter> ParticleEmitter;

    // The transaction's spawn position name.
    const std::string& SpawnerName() const override;
    Platform::Observable<BaseRefillingSpawner*> OnParticleFinished() const { return _onParticleFinished.AsObservable(); }
    Platform::Observable<BaseRefillingSpawner*> OnLastParticleFinished() const { return _onLastParticleFinished.AsObservable(); }
    Platform::Observable<BaseRefillingSpawner*> OnDestroySpawner() const { return _onDestroySpawner.AsObservable(); }

    const std::shared_ptr<Veltrane::Core::RefillTransaction>& RefillTransaction() const noexcept { return _refillTransaction; }
    BaseRefillingAttractor* Attractor() const noexcept { return _attractor.Get(); }
    // Whether it flies to `attractor` (also while that attractor is being destroyed).
    bool FliesTo(const BaseRefillingAttractor& attractor) const noexcept { return _attractorKey == &attractor; }
    IRefillingSpawnPositionInfo* RefillingSpawnPositionInfo() const noexcept { return _position.Get(); }
    // The fly-in's completion while it runs (empty once it has ended).
    std::optional<Platform::Task<>> RefillingTask() const;

    // Particles per second for a count: twice the count, from 2 to 40.
    static float EmissionRateFor(int32_t count);

    virtual void Initialize(std::shared_ptr<Veltrane::Core::RefillTransaction> transaction,
                            Platform::Ref<IRefillingSpawnPositionInfo> position, BaseRefillingAttractor& attractor);
    void Show(Platform::CancellationToken cancellationToken);
    // Ends the fly-in now: the attractor gets its last call and the task ends cancelled.
    void Cancel() override;
    // The same, from the destruction of the attractor (which handles no longer reach).
    void Cancel(BaseRefillingAttractor& going);

protected:
    virtual void OnParticleFinish();
    virtual void OnLastParticleFinish();
    void OnDestroy() override;

private:
    Platform::Task<> WaitCancellation(Platform::CancellationToken cancellationToken);
    void End(BaseRefillingAttractor* attractor);

    std::shared_ptr<Veltrane::Core::RefillTransaction> _refillTransaction;
    Platform::Ref<BaseRefillingAttractor> _attractor;
    const BaseRefillingAttractor* _attractorKey = nullptr;
    Platform::Ref<IRefillingSpawnPositionInfo> _position;
    std::optional<Platform::TaskCompletionSource<>> _refillingTask;
    Platform::Subject<BaseRefillingSpawner*> _onParticleFinished;
    Platform::Subject<BaseRefillingSpawner*> _onLastParticleFinished;
    Platform::Subject<BaseRefillingSpawner*> _onDestroySpawner;
};

// The spawner of the default template.
class RefillingSpawner final : public BaseRefillingSpawner {};

} // namespace Veltrane::Core

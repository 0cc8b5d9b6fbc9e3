#pragma once

#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/BaseRefillingSpawner.h"
#include "core/flyin/IRefillingSpawnPositionInfo.h"
#include "core/flyin/RefillTransaction.h"
#include "core/startup/Servant.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/di/Id.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// Coordinates the reward fly-ins (the design's spelling of the name is kept). Screens register
// attractors (counters) and spawn positions (reward items), queue one transaction per currency
// and await ShowRefillingAsync; the pieces meet by name. Spawners are made under the fly-in root
// ("SpawnersRoot") from the attractor's template, and belong to the servant.
class RefilingServant final : public Servant {
public:
    MG_SERVANT(RefilingServant, "Veltrane.Core");

    static constexpr std::string_view SpawnersRoot = "SpawnersRoot";

    void Construct(Platform::OptionalId<"SpawnersRoot", Platform::Ref<Platform::Transform>> spawnersRoot, Platform::Engine& engine);

    void AddRefillSpawnerPosition(Platform::Ref<IRefillingSpawnPositionInfo> position);
    void RemoveRefillSpawnerPosition(const IRefillingSpawnPositionInfo* position);
    bool IsContainsSpawner(std::string_view spawnerName) const;
    // Registers an attractor and prepares it for the queued transactions addressed to it.
    void InitializeResource(BaseRefillingAttractor& attractor);
    void AddRefillTransaction(std::shared_ptr<RefillTransaction> transaction);
    // Takes back a transaction still queued (one that already plays is left to end): no fly-in
    // plays for it and the counters prepared for it let it go. False when it was not queued.
    bool RemoveRefillTransaction(const std::shared_ptr<RefillTransaction>& transaction);
    bool TryPrepareAttractor(const std::shared_ptr<RefillTransaction>& transaction);
    // Plays every transaction still queued (one that another call plays is left to it) and
    // completes when those fly-ins have ended. A failure
    // (a missing attractor or spawn position, a cancellation) is written to the standard output
    // and the call still completes normally.
    Platform::Task<> ShowRefillingAsync(Platform::CancellationToken cancellationToken);

    const std::vector<std::shared_ptr<RefillTransaction>>& Transactions() const noexcept { return _refillTransactions; }
    size_t RunningSpawnerCount() const noexcept { return _spawners.size(); }
    size_t AttractorCount() const noexcept { return _attractors.size(); }

private:
    struct Attractor {
        Platform::Ref<BaseRefillingAttractor> ref;
        BaseRefillingAttractor* raw = nullptr;
        Platform::Disposable onDestroy;
    };
    struct Spawner {
        Platform::Ref<BaseRefillingSpawner> ref;
        Platform::Disposable onFinished;
    };

    BaseRefillingAttractor* ChooseAttractor(const RefillTransaction& transaction) const;
    void OnSpawnerFinished(BaseRefillingSpawner& spawner);
    void OnDestroyAttractor(BaseRefillingAttractor& attractor);

    std::vector<Platform::Ref<IRefillingSpawnPositionInfo>> _refillingSpawnPositionsInfos;
    std::vector<std::shared_ptr<RefillTransaction>> _refillTransactions;
    std::vector<Attractor> _attractors;
    std::vector<Spawner> _spawners;
    Platform::Ref<Platform::Transform> _spawnersRoot;
    Platform::Engine* _engine = nullptr;
};

} // namespace Veltrane::Core

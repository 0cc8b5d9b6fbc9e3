/*
 * Joins queued transactions, registered attractors and registered spawn positions into running
 * fly-ins. ShowRefillingAsync matches each pending transaction by name, makes a spawner from the
 * attractor's template and waits for the whole batch. When a fly-in ends, its spawner, transaction
 * and position leave the lists. Construct has to run before the first show, which dereferences the
 * engine. The lists can change from inside callbacks, so loops that call out to attractors or
 * spawners often walk a copy or run backwards.
 */
#include "core/flyin/RefilingServant.h"

#include "platform/async/WhenAll.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace Veltrane::Core {

void RefilingServant::Construct(Platform::OptionalId<"SpawnersRoot", Platform::Ref<Platform::Transform>> spawnersRoot,
                                Platform::Engine& engine) {
    _spawnersRoot = spawnersRoot.value;
    _engine = &engine;
}

void RefilingServant::AddRefillSpawnerPosition(Platform::Ref<IRefillingSpawnPositionInfo> position) {
    // Duplicates are not filtered: a position added twice needs two removals, since each removal
    // erases one match.
    _refillingSpawnPositionsInfos.push_back(std::move(position));
}

void RefilingServant::RemoveRefillSpawnerPosition(const IRefillingSpawnPositionInfo* position) {
    auto found = std::find_if(_refillingSpawnPositionsInfos.begin(), _refillingSpawnPositionsInfos.end(),
                              [position](const auto& entry) { return entry.Get() == position; });
    if (found != _refillingSpawnPositionsInfos.end()) {
        _refillingSpawnPositionsInfos.erase(found);
    }
}

bool RefilingServant::IsContainsSpawner(std::string_view spawnerName) const {
    return std::any_of(_refillingSpawnPositionsInfos.begin(), _refillingSpawnPositionsInfos.end(), [spawnerName](const auto& entry) {
        // A handle whose object is gone yields null and counts as not registered.
        const IRefillingSpawnPositionInfo* position = entry.Get();
        return position != nullptr && position->SpawnerName() == spawnerName;
    });
}

void RefilingServant::InitializeResource(BaseRefillingAttractor& attractor) {
    // An attractor that never woke (a bag kept hidden) sends no destruction: its entry is dropped
    // here, so a new attractor made at the same address is not taken for it.
    std::erase_if(_attractors, [](const Attractor& a) { return !a.ref.IsAlive(); });
    const bool known =
        std::any_of(_attractors.begin(), _attractors.end(), [&attractor](const Attractor& a) { return a.ref.Get() == &attractor; });
    if (known) {
        return;
    }
    Attractor entry;
    entry.ref = &attractor;
    // The raw address finds this entry again during the attractor's destruction, when the handle
    // may no longer resolve.
    entry.raw = &attractor;
    entry.onDestroy = attractor.OnDestroyAttractor().Subscribe([this](BaseRefillingAttractor* going) { OnDestroyAttractor(*going); });
    _attractors.push_back(std::move(entry));
    const std::string name = attractor.AttractorName();
    // Transactions queued before this attractor registered get their Prepare now. The loop walks a
    // copy, so Prepare may change the queue; a transaction added meanwhile is prepared by
    // AddRefillTransaction, as the entry is already in the list.
    for (const auto& transaction : std::vector<std::shared_ptr<RefillTransaction>>(_refillTransactions)) {
        if (transaction->AttractorName == name) {
            attractor.Prepare(transaction);
        }
    }
}

void RefilingServant::AddRefillTransaction(std::shared_ptr<RefillTransaction> transaction) {
    _refillTransactions.push_back(transaction);
    // The result can be ignored: with no matching attractor yet, the transaction stays queued and
    // InitializeResource prepares it later.
    TryPrepareAttractor(transaction);
}

bool RefilingServant::RemoveRefillTransaction(const std::shared_ptr<RefillTransaction>& transaction) {
    auto queued = std::find(_refillTransactions.begin(), _refillTransactions.end(), transaction);
    // Only a queued transaction that has not started can be taken back; one in progress stays
    // until its fly-in ends.
    if (queued == _refillTransactions.end() || transaction->TransactionStatus != RefillTransactionStatus::Pending) {
        return false;
    }
    _refillTransactions.erase(queued);
    // Which attractor was prepared is not recorded, so every live one is told. The base Withdraw
    // erases by pointer and does nothing where the transaction is absent.
    for (const Attractor& entry : _attractors) {
        if (BaseRefillingAttractor* attractor = entry.ref.Get()) {
            attractor->Withdraw(transaction);
        }
    }
    return true;
}

bool RefilingServant::TryPrepareAttractor(const std::shared_ptr<RefillTransaction>& transaction) {
    // Newest first, so of several attractors with one name the last registered is prepared. Unlike
    // ChooseAttractor, this accepts an inactive one and never turns to the default.
    for (auto it = _attractors.rbegin(); it != _attractors.rend(); ++it) {
        BaseRefillingAttractor* attractor = it->ref.Get();
        if (attractor != nullptr && attractor->AttractorName() == transaction->AttractorName) {
            attractor->Prepare(transaction);
            return true;
        }
    }
    return false;
}

BaseRefillingAttractor* RefilingServant::ChooseAttractor(const RefillTransaction& transaction) const {
    // The last registered one of that name; a missing, destroyed or inactive one hands over to
    // the last registered default.
    for (auto it = _attractors.rbegin(); it != _attractors.rend(); ++it) {
        if (it->raw != nullptr && it->ref.IsAlive() && it->raw->AttractorName() == transaction.AttractorName) {
            if (it->raw->IsActive()) {
                return it->raw;
            }
            // An older attractor of the same name is not tried: if the newest is inactive, the
            // default is used even when an older one is active.
            break;
        }
    }
    for (auto it = _attractors.rbegin(); it != _attractors.rend(); ++it) {
        BaseRefillingAttractor* attractor = it->ref.Get();
        // The default is taken without asking whether it is active.
        if (attractor != nullptr && attractor->IsDefault()) {
            return attractor;
        }
    }
    return nullptr;
}

Platform::Task<> RefilingServant::ShowRefillingAsync(Platform::CancellationToken cancellationToken) {
    // Exceptions end in the handlers below: they are printed, and the caller's task still
    // completes normally.
    try {
        Platform::Engine& engine = *_engine;
        Platform::GameObject* root = _spawnersRoot ? &_spawnersRoot->GetGameObject() : nullptr;
        std::vector<Platform::Ref<BaseRefillingSpawner>> running;
        // A copy again, so changes to the queue while spawners are being made do not invalidate
        // the loop.
        for (const auto& transaction : std::vector<std::shared_ptr<RefillTransaction>>(_refillTransactions)) {
            // A transaction an earlier call is playing is that call's: only queued ones start here.
            if (transaction->TransactionStatus != RefillTransactionStatus::Pending) {
                continue;
            }
            BaseRefillingAttractor* attractor = ChooseAttractor(*transaction);
            if (attractor == nullptr) {
                throw Platform::InvalidOperationException("Can't find attractor " + transaction->AttractorName);
            }
            auto& spawner = engine.Prefabs().Instantiate<BaseRefillingSpawner>(attractor->BaseRefillingSpawnerTemplate(), root);
            Spawner entry;
            entry.ref = &spawner;
            entry.onFinished = spawner.OnLastParticleFinished().Subscribe([this](BaseRefillingSpawner* done) { OnSpawnerFinished(*done); });
            Platform::Ref<IRefillingSpawnPositionInfo> position;
            // The first live position of that name wins, so the oldest registration is used, the
            // reverse of the order for attractors.
            for (const auto& candidate : _refillingSpawnPositionsInfos) {
                if (candidate.Get() != nullptr && candidate->SpawnerName() == transaction->SpawnerName) {
                    position = candidate;
                    break;
                }
            }
            if (!position) {
                // The spawner object exists before its position is known and is not yet in
                // `_spawners`, so it has to be destroyed here before the throw.
                spawner.GetGameObject().Destroy();
                throw Platform::InvalidOperationException("Can't find spawn position " + transaction->SpawnerName);
            }
            spawner.Initialize(transaction, position, *attractor);
            running.push_back(entry.ref);
            _spawners.push_back(std::move(entry));
        }
        // The tasks are collected before any Show, because a fly-in that has ended no longer hands
        // out its task.
        std::vector<Platform::Task<>> tasks;
        for (const auto& entry : running) {
            if (BaseRefillingSpawner* spawner = entry.Get()) {
                if (auto task = spawner->RefillingTask()) {
                    tasks.push_back(*task);
                }
            }
        }
        // Handles are resolved again for each entry, since showing one spawner may have ended or
        // destroyed another.
        for (const auto& entry : running) {
            if (BaseRefillingSpawner* spawner = entry.Get()) {
                spawner->Show(cancellationToken);
            }
        }
        if (!tasks.empty()) {
            co_await Platform::WhenAll(tasks, cancellationToken);
        }
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
    } catch (...) {
        std::cout << "The fly-in failed" << std::endl;
    }
}

void RefilingServant::OnSpawnerFinished(BaseRefillingSpawner& spawner) {
    auto found = std::find_if(_spawners.begin(), _spawners.end(), [&spawner](const Spawner& s) { return s.ref.Get() == &spawner; });
    if (found != _spawners.end()) {
        // Ends this subscription inside its own publish: safe.
        _spawners.erase(found);
    }
    if (const auto& transaction = spawner.RefillTransaction()) {
        // The transaction stays queued while it plays and leaves only here, so an attractor
        // registered in the meantime still gets its Prepare.
        auto queued = std::find(_refillTransactions.begin(), _refillTransactions.end(), transaction);
        if (queued != _refillTransactions.end()) {
            _refillTransactions.erase(queued);
        }
    }
    IRefillingSpawnPositionInfo* position = spawner.RefillingSpawnPositionInfo();
    if (position != nullptr) {
        // A spawn position serves one fly-in; its owner registers it again for the next.
        RemoveRefillSpawnerPosition(position);
        if (position->DestroyOnFinished()) {
            if (Platform::GameObject* destroyed = position->DestroyedObject()) {
                destroyed->Destroy();
            }
        }
    }
    // Comes last, because the steps above still read the transaction and position from the
    // spawner.
    spawner.GetGameObject().Destroy();
}

void RefilingServant::OnDestroyAttractor(BaseRefillingAttractor& attractor) {
    // The entry goes before the cancellations below, so nothing they set off can choose this
    // attractor again. It is found by raw address, as the handle may already be dead.
    auto found = std::find_if(_attractors.begin(), _attractors.end(), [&attractor](const Attractor& a) { return a.raw == &attractor; });
    if (found != _attractors.end()) {
        // The subscription that called us ends with the entry (safe inside its publish).
        _attractors.erase(found);
    }
    // Backwards: cancelled spawners take themselves out of the list.
    for (size_t i = _spawners.size(); i-- > 0;) {
        // One cancellation may remove several entries. If cancelling index 2 of three leaves a
        // single entry, index 1 is skipped and index 0 is still visited.
        if (i >= _spawners.size()) {
            continue;
        }
        BaseRefillingSpawner* spawner = _spawners[i].ref.Get();
        if (spawner != nullptr && spawner->FliesTo(attractor)) {
            // The attractor is passed along so that it still gets its last call if the spawner's
            // handle no longer reaches it.
            spawner->Cancel(attractor);
        }
    }
}

} // namespace Veltrane::Core

/*
 * Holds the refill transactions that are under way to the build button and pulses the authored
 * target as icons land. Prepare adds a transaction to the list, and OnLastParticleFinish takes the
 * finishing spawner's transaction off again.
 */
#include "construction/host/BuildButtonAttractor.h"

#include "core/flyin/BaseRefillingSpawner.h"
#include "platform/anim/SceneTweens.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::Meta {

void BuildButtonAttractor::Prepare(const std::shared_ptr<Core::RefillTransaction>& transaction) {
    RefillTransactions.push_back(transaction);
}

void BuildButtonAttractor::OnParticleFinish(Core::BaseRefillingSpawner&) {
    // Counted before the null check, so arrivals add up even without a pulse target.
    ++_arrivals;
    Platform::Transform* target = _pulse.Get();
    if (target == nullptr) {
        return;
    }
    // A short pulse per arriving icon.
    _pulseTween.Kill();
    // Setting a fixed scale instead of multiplying the current one keeps quick arrivals from
    // growing the target beyond 1.25.
    target->SetLocalScale(glm::vec3(1.25f));
    _pulseTween = Platform::TweenScale(*target, 1.0f, 0.15f);
}

void BuildButtonAttractor::OnLastParticleFinish(Core::BaseRefillingSpawner& spawner) {
    const auto found = std::find(RefillTransactions.begin(), RefillTransactions.end(), spawner.RefillTransaction());
    if (found != RefillTransactions.end()) {
        RefillTransactions.erase(found);
    }
}

} // namespace Veltrane::Meta

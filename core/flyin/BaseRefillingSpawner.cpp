/*
 * Runs one fly-in from set-up to its end. Initialize binds the transaction, position and attractor
 * and configures the emitter, Show starts it, and either the emitter's last callback or a
 * cancellation finishes it. An engaged `_refillingTask` means the fly-in is still running: both
 * endings test it first and empty it before they publish.
 */
#include "core/flyin/BaseRefillingSpawner.h"

#include "platform/async/Waits.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::Core {

namespace {
// SpawnerName returns a reference, so its empty fallback has to outlive the call.
const std::string NoName;
}

const std::string& BaseRefillingSpawner::SpawnerName() const { return _refillTransaction ? _refillTransaction->SpawnerName : NoName; }

std::optional<Platform::Task<>> BaseRefillingSpawner::RefillingTask() const {
    if (!_refillingTask) {
        return std::nullopt;
    }
    return _refillingTask->GetTask();
}

float BaseRefillingSpawner::EmissionRateFor(int32_t count) {
    // Widened to 64 bits so that doubling a large count cannot overflow before the clamp. A count
    // of 0 gives 2, 7 gives 14 and 50 gives 40.
    const int64_t rate = 2 * static_cast<int64_t>(count);
    return static_cast<float>(std::clamp<int64_t>(rate, 2, 40));
}

void BaseRefillingSpawner::Initialize(std::shared_ptr<Veltrane::Core::RefillTransaction> transaction,
                                      Platform::Ref<IRefillingSpawnPositionInfo> position, BaseRefillingAttractor& attractor) {
    _refillTransaction = std::move(transaction);
    _position = std::move(position);
    _attractor = &attractor;
    // Kept only to be compared in FliesTo, so it still identifies the attractor when the handle no
    // longer resolves.
    _attractorKey = &attractor;
    if (IRefillingSpawnPositionInfo* from = _position.Get()) {
        if (Platform::RectTransform* rect = from->SpawnRectTransform()) {
            GetTransform().SetPosition(rect->Position());
        }
    }
    // Made before the emitter is checked, so a fly-in without an emitter still has a task to await
    // and cancel.
    _refillingTask.emplace();

    Platform::UiParticleEmitter* emitter = ParticleEmitter.Get();
    if (emitter == nullptr) {
        return;
    }
    // The particles keep the icon's proportions.
    const float width = emitter->StartSizeWidth().constant;
    // Height over width: a sprite of 100 by 50 gives 0.5, so a width of 72 gets a height of 36.
    // Without a sprite, or with a zero width, the particle stays square.
    float ratio = 1.0f;
    if (const auto& sprite = _refillTransaction->Sprite) {
        const glm::vec2 size = sprite->PixelSize();
        if (size.x > 0.0f) {
            ratio = size.y / size.x;
        }
        emitter->SetSprite(sprite->Key());
    }
    emitter->SetStartSizeHeight(Platform::ParticleCurve::Constant(width * ratio));
    if (Platform::Transform* target = attractor.Target()) {
        emitter->SetAttractionTarget(*target);
    }
    emitter->SetEmissionRate(EmissionRateFor(_refillTransaction->Count));
    emitter->SetOnParticleFinished([this] { OnParticleFinish(); });
    emitter->SetOnLastParticleFinished([this] { OnLastParticleFinish(); });
}

void BaseRefillingSpawner::Show(Platform::CancellationToken cancellationToken) {
    if (Platform::UiParticleEmitter* emitter = ParticleEmitter.Get()) {
        emitter->Play();
    }
    if (_refillTransaction) {
        _refillTransaction->SetStatus(RefillTransactionStatus::InProgress);
    }
    StartTask(WaitCancellation(std::move(cancellationToken)));
}

Platform::Task<> BaseRefillingSpawner::WaitCancellation(Platform::CancellationToken cancellationToken) {
    // Polls the token once a frame. An empty `_refillingTask` after the wait means the fly-in
    // ended by itself, and the loop stops with nothing left to cancel.
    while (true) {
        if (cancellationToken.IsCancellationRequested()) {
            Cancel();
            co_return;
        }
        co_await Platform::NextFrame();
        if (!_refillingTask) {
            co_return;
        }
    }
}

void BaseRefillingSpawner::OnParticleFinish() {
    if (BaseRefillingAttractor* attractor = _attractor.Get()) {
        attractor->OnParticleFinish(*this);
    }
    _onParticleFinished.OnNext(this);
}

void BaseRefillingSpawner::OnLastParticleFinish() {
    if (!_refillingTask) {
        return;
    }
    if (Platform::UiParticleEmitter* emitter = ParticleEmitter.Get()) {
        emitter->SetOnParticleFinished(nullptr);
        emitter->SetOnLastParticleFinished(nullptr);
    }
    // The status changes before the attractor's last call, so the attractor already sees the
    // transaction as Realized.
    if (_refillTransaction) {
        _refillTransaction->SetStatus(RefillTransactionStatus::Realized);
    }
    if (BaseRefillingAttractor* attractor = _attractor.Get()) {
        attractor->OnLastParticleFinish(*this);
    }
    // The servant tidies up here (and destroys this object; it stays readable until the frame ends).
    std::optional<Platform::TaskCompletionSource<>> task = std::move(_refillingTask);
    // Moving from an optional leaves it engaged, so the reset is what marks the fly-in as ended.
    // It comes before the publish, so a subscriber that calls Cancel returns at once.
    _refillingTask.reset();
    _onLastParticleFinished.OnNext(this);
    if (task) {
        task->TrySetResult();
    }
}

void BaseRefillingSpawner::Cancel() { End(_attractor.Get()); }

// The own handle is preferred; `going` stands in when that handle no longer resolves.
void BaseRefillingSpawner::Cancel(BaseRefillingAttractor& going) { End(_attractor.Get() != nullptr ? _attractor.Get() : &going); }

void BaseRefillingSpawner::End(BaseRefillingAttractor* attractor) {
    if (!_refillingTask) {
        // Ended already: one last call per fly-in.
        return;
    }
    if (Platform::UiParticleEmitter* emitter = ParticleEmitter.Get()) {
        emitter->SetOnParticleFinished(nullptr);
        emitter->SetOnLastParticleFinished(nullptr);
        emitter->Stop();
    }
    if (_refillTransaction) {
        // A cancelled transaction becomes Realized as well, so a later show, which starts only
        // Pending ones, does not play it again.
        _refillTransaction->SetStatus(RefillTransactionStatus::Realized);
    }
    if (attractor != nullptr) {
        attractor->OnLastParticleFinish(*this);
    }
    std::optional<Platform::TaskCompletionSource<>> task = std::move(_refillingTask);
    _refillingTask.reset();
    _onLastParticleFinished.OnNext(this);
    // Completed after the subscribers have run, so the task is still open while they tidy up.
    if (task) {
        task->TrySetCanceled();
    }
}

void BaseRefillingSpawner::OnDestroy() { _onDestroySpawner.OnNext(this); }

} // namespace Veltrane::Core

/*
 * Keeps the look of the wall in step with its health and plays the effects of a strike. Initialize
 * subscribes to Health, turns each published value into a percentage of the maximum and passes it
 * to UpdateWallParts, which switches the parts on and off. Strikes come in through SubscribeUnit,
 * and each starts its own OnUnitAttack coroutine, which waits, then plays sound and a puff.
 * OnRevive runs separately: it searches round the board's targets and damages each unit found
 * once. Construct must run before Initialize, because the subscription and the linked cancellation
 * token are built from what it stores.
 */
#include "battle/health/WallController.h"

#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/health/IReviveTarget.h"
#include "battle/health/IReviveTargetView.h"
#include "battle/time/GameUtils.h"
#include "battle/time/TimeScaleManager.h"
#include "core/audio/AudioServant.h"
#include "gamedata/configs/FxConfig.h"
#include "platform/anim/SceneTweens.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Maths.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Transform.h"

#include <set>

namespace Veltrane::App::Scenes::Game {

void WallPart::SetActiveState(bool state) { GetGameObject().SetActive(state); }

void WallController::Construct(std::shared_ptr<HealthController> healthController, std::shared_ptr<TimeScaleManager> timeScaleManager,
                               Platform::Ref<BoardController> boardController, Platform::CancellationToken cancellationToken,
                               std::optional<std::shared_ptr<Core::AudioServant>> audioServant,
                               std::optional<std::shared_ptr<App::FxConfig>> fxConfig, Platform::Engine& engine,
                               Platform::PhysicsWorld& physics) {
    _engine = &engine;
    _physics = &physics;
    _healthController = std::move(healthController);
    _timeScaleManager = std::move(timeScaleManager);
    _boardController = std::move(boardController);
    _sceneToken = std::move(cancellationToken);
    // An optional service that was not supplied becomes a null pointer, and OnUnitAttack tests for
    // it before use.
    _audioServant = audioServant.value_or(nullptr);
    _fxConfig = fxConfig.value_or(nullptr);
}

void WallController::Initialize() {
    // Linking both tokens means a waiting strike ends when either this component is destroyed or
    // the scene is cancelled.
    _linked = Platform::CancellationTokenSource::CreateLinked({DestroyToken(), _sceneToken});
    for (const Platform::Ref<WallPart>& part : _wallParts) {
        if (part) {
            // Parts are recorded as shown without being touched, so each must start active in the
            // scene: UpdateWallParts only acts on a difference from this record.
            _partStates[part.Get()] = true;
        }
    }
    if (_healthController) {
        _healthController->Health.Subscribe(*this, [this](float health) {
            const float max = _healthController->MaxLiveValue();
            // A maximum of 0 counts as 0 percent, which avoids a division by zero. With 50 health
            // of 200 the result is 25.
            const float percentage = max > 0.0f ? health / max * 100.0f : 0.0f;
            // Changes too small to matter stop here, before the walk over the parts.
            if (!Platform::Maths::Approximately(percentage, _lastHealthPercentage)) {
                UpdateWallParts(percentage);
                _lastHealthPercentage = percentage;
            }
        });
    }
}

void WallController::UpdateWallParts(float percentage) {
    for (const Platform::Ref<WallPart>& ref : _wallParts) {
        WallPart* part = ref.Get();
        if (part == nullptr) {
            continue;
        }
        // The comparison is strict, so a part with threshold 50 is already hidden at exactly 50
        // percent, and one with threshold 0 stays until health is gone.
        const bool shown = percentage > static_cast<float>(part->DisableThreshold());
        // A part without a record gets the opposite of the wanted state, so the test below is sure
        // to differ and apply the state once.
        auto [it, added] = _partStates.try_emplace(part, !shown);
        if (it->second != shown) {
            it->second = shown;
            part->SetActiveState(shown);
        }
    }
}

bool WallController::IsPartShown(const WallPart& part) const {
    auto it = _partStates.find(&part);
    // A part that was never recorded counts as not shown.
    return it != _partStates.end() && it->second;
}

Platform::Disposable WallController::SubscribeUnit(const Platform::Observable<std::pair<glm::vec3, int>>& attackSubscriber) {
    // Only the position is used; the int of the pair is dropped, as health is not changed here.
    // The callback holds a bare this, so the caller must dispose the returned subscription before
    // the wall goes away.
    return attackSubscriber.Subscribe([this](const std::pair<glm::vec3, int>& attack) { StartTask(OnUnitAttack(attack.first)); });
}

// The position is taken by value because the coroutine goes on after the attack event that
// supplied it has returned.
Platform::Task<> WallController::OnUnitAttack(glm::vec3 position) {
    // Without a time manager, or before Initialize has made the token, the effects play at once
    // with no delay.
    if (_timeScaleManager && _linked) {
        try {
            co_await GameUtils::Wait(_destroyDelay, _timeScaleManager->DeltaTime, _linked->Token());
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation may mean this component is being destroyed, so the coroutine leaves
            // before it touches any member again.
            co_return;
        }
    }
    if (_audioServant) {
        _audioServant->PlayOneShot(Core::SoundsType::WallExplosion01, Core::MixerGroup::DamageSounds, 0.0f, 1);
        _audioServant->PlayOneShot(Core::SoundsType::WallExplosion02, Core::MixerGroup::DamageSounds, 0.0f, 1);
    }
    if (_fxConfig) {
        const TemplateKey* fx = _fxConfig->GetFXObject(FXType::WallDestroy);
        Platform::Engine* engine = _engine;
        // An unregistered effect key is skipped quietly, leaving the strike with its sounds alone.
        if (fx != nullptr && engine != nullptr && engine->Prefabs().IsRegistered(fx->Key())) {
            const BoardController* board = _boardController.Get();
            Platform::Transform* parent = board != nullptr ? board->FXContainer() : nullptr;
            Platform::GameObject& puff =
                engine->Prefabs().Instantiate(fx->Key(), parent != nullptr ? &parent->GetGameObject() : nullptr, position);
            // The puff grows and then removes itself. The callback holds a Ref instead of a
            // reference because the object may be destroyed before the tween completes, and Get
            // then gives null.
            Platform::TweenScale(puff.GetTransform(), glm::vec3(2.2f), 0.35f)
                .OnComplete([ref = Platform::Ref<Platform::GameObject>(&puff)] {
                    if (Platform::GameObject* object = ref.Get()) {
                        object->Destroy();
                    }
                });
        }
    }
}

void WallController::OnRevive() {
    const BoardController* board = _boardController.Get();
    Platform::PhysicsWorld* world = _physics;
    if (board == nullptr || world == nullptr) {
        return;
    }
    // Units walk at the height of the tiles container they stand under.
    const Platform::Transform* tiles = board->TilesContainer();
    const float y = tiles != nullptr ? tiles->Position().y : 0.0f;
    // The vector keeps units in the order they were found, while the set only answers whether a
    // unit was met before; iterating the set would follow pointer order.
    std::vector<IReviveTarget*> hit;
    std::set<IReviveTarget*> seen;
    std::vector<IReviveTargetView*> views;
    for (const Platform::Ref<Platform::Transform>& target : board->Targets()) {
        if (!target) {
            continue;
        }
        const glm::vec3 centre(target->Position().x, y, target->Position().z);
        GameUtils::TryGetObjectsSphere<IReviveTargetView>(*world, centre, glm::vec3(0, 0, 1), _reviveRadius, 0.0f, views);
        for (IReviveTargetView* view : views) {
            IReviveTarget* unit = view->GetReviveTarget();
            // Spheres round neighbouring targets can overlap and several views can show one unit,
            // so this insert keeps it from being damaged twice.
            if (unit != nullptr && seen.insert(unit).second) {
                hit.push_back(unit);
            }
        }
    }
    // Damage starts only after the last search is done, so a unit's reaction to it cannot alter
    // which units are found.
    for (IReviveTarget* unit : hit) {
        unit->ReviveDamageStep(DamageType::Revive, ReviveDamagePercent, 0.0f);
    }
}

} // namespace Veltrane::App::Scenes::Game

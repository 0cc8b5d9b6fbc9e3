/*
 * Declares the wall's removable parts and the component that drives them from the health value.
 * WallPart carries its own threshold and can be switched on or off, while WallController decides
 * when, remembering the last state it sent to each part. The container calls Construct and then
 * Initialize; after that, health changes and subscribed attacks drive the wall, and OnRevive is
 * called from outside.
 */
#pragma once

#include "battle/health/HealthController.h"
#include "battle/time/TimeScaleManager.h"
#include "core/audio/AudioServant.h"
#include "gamedata/configs/FxConfig.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {
class Engine;
class PhysicsWorld;
} // namespace Platform

namespace Veltrane::Core {
class AudioServant;
}
namespace Veltrane::App {
class FxConfig;
}

namespace Veltrane::App::Scenes::Game {

class BoardController;
class HealthController;
class TimeScaleManager;

// A piece of the wall that disappears once health falls to its threshold.
class WallPart : public Platform::Component {
public:
    MG_TYPE_NAME(WallPart, "Veltrane.App.Scenes.Game");

    // Compared with health as a percentage from 0 to 100, not with health points.
    int DisableThreshold() const noexcept { return _disableThreshold; }
    void SetActiveState(bool state);

    int _disableThreshold = 0;
};

// The wall object: hides its parts as health falls, shows each strike, and on a revive hurts
// the units standing at it.
class WallController : public Platform::Component, public Platform::IInjectable, public Platform::IInitializable {
    MG_CLASS(WallController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable>;
    // Handed unchanged to each unit's ReviveDamageStep; the wall does no damage arithmetic of its
    // own.
    static constexpr float ReviveDamagePercent = 0.4f;

    void Construct(std::shared_ptr<HealthController> healthController, std::shared_ptr<TimeScaleManager> timeScaleManager,
                   Platform::Ref<BoardController> boardController, Platform::CancellationToken cancellationToken,
                   std::optional<std::shared_ptr<Core::AudioServant>> audioServant, std::optional<std::shared_ptr<App::FxConfig>> fxConfig,
                   Platform::Engine& engine, Platform::PhysicsWorld& physics);

    void Initialize() override;
    // Call once per attack source and keep the result, since disposing it is what ends the link.
    Platform::Disposable SubscribeUnit(const Platform::Observable<std::pair<glm::vec3, int>>& attackSubscriber);
    void OnRevive();
    bool IsPartShown(const WallPart& part) const;

    // Authored.
    float _destroyDelay = 0.1f;
    // Measured round each board target in the ground plane; the height comes from the tiles
    // container.
    float _reviveRadius = 4.0f;
    // Empty entries are allowed and skipped.
    std::vector<Platform::Ref<WallPart>> _wallParts;

private:
    void UpdateWallParts(float percentage);
    Platform::Task<> OnUnitAttack(glm::vec3 position);

    std::shared_ptr<HealthController> _healthController;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Ref<BoardController> _boardController;
    Platform::CancellationToken _sceneToken;
    std::shared_ptr<Core::AudioServant> _audioServant;
    std::shared_ptr<App::FxConfig> _fxConfig;
    // The engine and physics world are borrowed from the references given to Construct and must
    // outlive this component.
    Platform::Engine* _engine = nullptr;
    Platform::PhysicsWorld* _physics = nullptr;
    // The last state applied to each part, keyed by address without owning it. A part switched by
    // other code is not noticed here, so changes should go through UpdateWallParts.
    std::map<const WallPart*, bool> _partStates;
    // Starts below any real percentage, so the first value published, even 0, passes the change
    // test.
    float _lastHealthPercentage = -1.0f;
    // Empty until Initialize.
    std::optional<Platform::CancellationTokenSource> _linked;
};

} // namespace Veltrane::App::Scenes::Game

/*
 * Gives code outside the battle pointers to the running battle's objects, each fetched through a
 * lazy handle when its getter is called. Injection stores the container's address and the handles
 * in one step, and from then on the getters share one helper that turns an empty handle into null.
 * The container pointer doubles as the mark that injection has happened, and the static lookup
 * tests it before it gives the probe to a caller. The probe copies no battle state, so a value
 * read through it is as fresh as the object behind the pointer.
 */
#pragma once

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "battle/camera/CamerasController.h"
#include "battle/health/HealthController.h"
#include "battle/hud/TapHintController.h"
#include "battle/session/SessionManager.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/stages/SessionController.h"
#include "battle/texts/TweenTextFXController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitsController.h"
#include "gamedata/GameData.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "hero/PlayerAutoAttackController.h"
#include "hero/boosters/BoostersController.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Lazy.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <optional>
#include <utility>

namespace Veltrane::App::Scenes {

// What the bot and the scenario commands read of the running battle. They stand outside it (they
// outlive every battle of the run), so the battle's scene carries this probe on its context
// object, the battle's container injects it like any of its objects, and they find it in the
// scene. Each object is made when it is first read, as the battle would make it, never earlier;
// one the battle does not bind reads as null.
class BattleProbe final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(BattleProbe, "Veltrane.App.Scenes");

    // Stores the handles and calls Get on none of them, so injecting the probe does not by itself
    // make a battle object. A further source needs three things: a parameter here, a field, and a
    // getter that passes the field to Read. If the assignment is forgotten, the field stays empty
    // and its getter returns null with no error to point at the cause.
    void Construct(
        Platform::Container& container, std::optional<Platform::Lazy<App::GameData>> game,
        std::optional<Platform::Lazy<Game::TimeScaleManager>> clock, std::optional<Platform::Lazy<Game::HealthController>> health,
        std::optional<Platform::Lazy<Game::SessionManager>> sessionManager, std::optional<Platform::Lazy<Game::SessionController>> session,
        std::optional<Platform::Lazy<Game::UnitsContainersController>> unitContainers,
        std::optional<Platform::Lazy<Game::UnitsController>> units,
        std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> abilities,
        std::optional<Platform::Lazy<Abilities::SessionAbilitiesUpgradingController>> upgrading,
        std::optional<Platform::Lazy<App::InGameExperienceConfig>> experience,
        std::optional<Platform::Lazy<Game::PlayerAutoAttackController>> heroFire,
        std::optional<Platform::Lazy<Game::BoostersController>> boosters, std::optional<Platform::Lazy<Game::TweenTextFXController>> texts,
        std::optional<Platform::Lazy<Game::TapHintController>> tapHints, std::optional<Platform::Lazy<Game::CamerasController>> cameras) {
        // Only the address is kept, with no share in the container's lifetime, so the pointer must
        // not be used after the battle's container is gone. This assignment is also what turns
        // IsInjected true.
        _container = &container;
        _game = std::move(game);
        _clock = std::move(clock);
        _health = std::move(health);
        _sessionManager = std::move(sessionManager);
        _session = std::move(session);
        _unitContainers = std::move(unitContainers);
        _units = std::move(units);
        _abilities = std::move(abilities);
        _upgrading = std::move(upgrading);
        _experience = std::move(experience);
        _heroFire = std::move(heroFire);
        _boosters = std::move(boosters);
        _texts = std::move(texts);
        _tapHints = std::move(tapHints);
        _cameras = std::move(cameras);
    }

    // The probe of the battle in `scene`, once its container has injected it; else null.
    static BattleProbe* Of(Platform::Scene scene);

    // Stays true once Construct has run, since nothing in this class sets the pointer back to
    // null. It speaks for the probe as a whole and not for single sources: an injected probe may
    // still return null from a getter.
    bool IsInjected() const noexcept { return _container != nullptr; }
    // The battle's container, for what takes it whole (a tutorial the commands start).
    Platform::Container* BattleContainer() const noexcept { return _container; }

    // The getters are const because the probe's own fields don't change, yet the pointers they
    // return are not const, and the first call may be what makes the object. Callers should check
    // each result on its own: with no boosters bound, Boosters() is null while Clock() can still
    // give the clock.
    App::GameData* GameData() const { return Read(_game); }
    Game::TimeScaleManager* Clock() const { return Read(_clock); }
    Game::HealthController* Health() const { return Read(_health); }
    Game::SessionManager* SessionManager() const { return Read(_sessionManager); }
    Game::SessionController* Session() const { return Read(_session); }
    Game::UnitsContainersController* UnitContainers() const { return Read(_unitContainers); }
    Game::UnitsController* Units() const { return Read(_units); }
    Abilities::SessionAbilitiesController* Abilities() const { return Read(_abilities); }
    Abilities::SessionAbilitiesUpgradingController* Upgrading() const { return Read(_upgrading); }
    App::InGameExperienceConfig* Experience() const { return Read(_experience); }
    Game::PlayerAutoAttackController* HeroFire() const { return Read(_heroFire); }
    Game::BoostersController* Boosters() const { return Read(_boosters); }
    Game::TweenTextFXController* Texts() const { return Read(_texts); }
    Game::TapHintController* TapHints() const { return Read(_tapHints); }
    Game::CamerasController* Cameras() const { return Read(_cameras); }

private:
    // The optional is tested first because using -> on an empty one is undefined behaviour. The
    // pointer is passed on just as Get returns it, and nothing is cached here, so a repeated read
    // goes through the handle again.
    template <class T>
    static T* Read(const std::optional<Platform::Lazy<T>>& source) {
        return source ? source->Get() : nullptr;
    }

    // Not owned. Null means that Construct has not run yet.
    Platform::Container* _container = nullptr;
    // The App:: is needed here: inside this class the plain name GameData means the getter above
    // and not the type.
    std::optional<Platform::Lazy<App::GameData>> _game;
    std::optional<Platform::Lazy<Game::TimeScaleManager>> _clock;
    std::optional<Platform::Lazy<Game::HealthController>> _health;
    std::optional<Platform::Lazy<Game::SessionManager>> _sessionManager;
    std::optional<Platform::Lazy<Game::SessionController>> _session;
    std::optional<Platform::Lazy<Game::UnitsContainersController>> _unitContainers;
    std::optional<Platform::Lazy<Game::UnitsController>> _units;
    std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> _abilities;
    std::optional<Platform::Lazy<Abilities::SessionAbilitiesUpgradingController>> _upgrading;
    std::optional<Platform::Lazy<App::InGameExperienceConfig>> _experience;
    std::optional<Platform::Lazy<Game::PlayerAutoAttackController>> _heroFire;
    std::optional<Platform::Lazy<Game::BoostersController>> _boosters;
    std::optional<Platform::Lazy<Game::TweenTextFXController>> _texts;
    std::optional<Platform::Lazy<Game::TapHintController>> _tapHints;
    std::optional<Platform::Lazy<Game::CamerasController>> _cameras;
};

} // namespace Veltrane::App::Scenes

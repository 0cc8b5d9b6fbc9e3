#pragma once

#include "battle/health/HealthController.h"
#include "battle/materials/UnitsDamageMaterialsController.h"
#include "battle/scenes/BattleBoard.h"
#include "battle/session/SessionManager.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/IUnitController.h"
#include "battle/units/UnitState.h"
#include "battle/units/UnitsAttackController.h"
#include "battle/units/UnitsController.h"
#include "hero/ranges/DistanceController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/di/Context.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform {
class Camera;
class Random;
class Runtime;
} // namespace Platform
namespace Veltrane::App {
class BoostersConfig;
class FxConfig;
class UnitsConfig;
} // namespace Veltrane::App

namespace Veltrane::App::Scenes::Game {

class UnitView;
class CamerasController;
class BlastWaveEffectView;

// A board with its wall and its units, wired by hand as the battle scene's container will wire
// it: for the sandbox scene, the tests and the bench. The wall's maximum, its repair, the
// reflection share and the attack distance come from the session collectors of `abilities`.
class BattleWorld {
public:
    BattleWorld(Platform::Runtime& run, Platform::Scene scene, Platform::Container& abilities,
                std::shared_ptr<Platform::Container> audio = nullptr);
    ~BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    // A unit in a cell (lane, row) walking to its lane's end; its index among the placed units.
    int Place(UnitType kind, SkinType skin, int lane, int row, int health, int damage, float speed);
    // Where a placed unit walks to.
    glm::vec3 LaneEnd(int lane) const;
    glm::vec3 Cell(int lane, int row) const;

    IUnitController* Unit(int index) const;
    UnitView* View(int index) const;
    // Health of a placed unit as its controller knows it; -1 once it left the board.
    int UnitHealth(int index) const;
    size_t VisualizingSteps(int index) const;
    bool IsRemoved(int index) const;
    int Count() const noexcept { return static_cast<int>(_units.size()); }

    // A blast wave at the unit's depth: the unit is thrown back by `distance`.
    void Throw(int index, float distance, int damage);

    TimeScaleManager& Clock() { return *_clock; }
    SessionManager& Session() { return *_session; }
    HealthController& Health() { return *_health; }
    UnitsController& Units() { return *_units_; }
    UnitsDamageMaterialsController& DamageMaterials() { return *_damageMaterials; }
    UnitsAttackController& Attackers() { return *_attackers; }
    DistanceController& Distance() { return *_distance; }
    WallController& Wall() { return *_objects.Wall; }
    BoardController& Board() { return *_objects.Board; }
    DistanceView& Ring() { return *_objects.Ring; }
    const BoardRecord& Record() const { return *_record; }
    UnitsConfig& UnitsSettings() { return *_unitsConfig; }
    Platform::Camera* Camera() { return _objects.Camera; }
    bool HasSound() const noexcept { return _hasSound; }

    // What the units did, for the checks.
    int Strikes() const noexcept { return _strikes; }
    int Fails() const noexcept { return _fails; }
    const std::vector<double>& StrikeTimes() const noexcept { return _strikeTimes; }
    // Battle time: the sum of the clock's frame times.
    double BattleTime() const noexcept { return _battleTime; }
    // Battle time of the last placement.
    double PlacedAt() const noexcept { return _placedAt; }

private:
    struct PlacedUnit;
    void Remove(int index);

    Platform::Runtime& _run;
    Platform::Scene _scene;
    std::shared_ptr<BoardRecord> _record;
    std::shared_ptr<UnitsConfig> _unitsConfig;
    std::shared_ptr<BoostersConfig> _boostersConfig;
    std::shared_ptr<FxConfig> _fxConfig;
    std::shared_ptr<UnitsDamageMaterialsController> _damageMaterials = std::make_shared<UnitsDamageMaterialsController>();
    std::set<std::pair<UnitType, SkinType>> _materialLooks;
    std::shared_ptr<TimeScaleManager> _clock;
    std::shared_ptr<SessionManager> _session;
    Platform::CancellationTokenSource _sceneCancellation;
    std::shared_ptr<HealthController> _health;
    std::shared_ptr<DistanceController> _distance;
    std::shared_ptr<UnitsController> _units_;
    std::shared_ptr<UnitsAttackController> _attackers;
    BattleBoardObjects _objects;
    Platform::Ref<CamerasController> _cameras;
    std::vector<std::unique_ptr<PlacedUnit>> _units;
    int _strikes = 0;
    int _fails = 0;
    std::vector<double> _strikeTimes;
    double _battleTime = 0.0;
    double _placedAt = 0.0;
    bool _hasSound = false;
    Platform::Disposable _frame;
    Platform::Lifetime _life;
};

// The session's collectors over the game's own content (configs, a new player), as a battle
// starts them.
class SandboxAbilities {
public:
    explicit SandboxAbilities(Platform::Random& random);
    ~SandboxAbilities();
    Platform::Context context;

private:
    struct Content;
    std::unique_ptr<Content> _content;
};

// The battle sandbox: a scene "BattleSandbox" with the board, the wall and the ring, and the
// `battle.*` debug commands. Registered with the scenario runner only, so a player never meets it.
//
//   battle.place KIND SKIN LANE ROW [HEALTH DAMAGE SPEED]   a unit (index in the answer)
//   battle.hit ID DAMAGE [DAMAGE_TYPE]     a hit        battle.freeze ID DAMAGE SECONDS
//   battle.throw ID DISTANCE               a blast wave battle.revive (the fail flow's continue)
//   battle.ball fire|ice|toxic ID ...      fire DAMAGE RADIUS NEAR / ice SECONDS RADIUS /
//                                          toxic DAMAGE COUNT DELAY RADIUS NEAR
//   battle.pause on|off   battle.speed 1|2   battle.ring player|abilities|off
//   battle.expect wall HEALTH [BAR]        battle.expect unit ID HEALTH|dead|removed
//   battle.expect strikes N                battle.expect fails N
//   battle.expect steps ID N               battle.expect attackers N
//   battle.expect z ID Z [TOLERANCE]       battle.expect time SECONDS [TOLERANCE]
//   battle.expect target ID|none           battle.expect wall_above HEALTH
//   battle.expect strike N SECONDS [TOL]   the Nth strike, that long after the last placement
//   battle.where ID                        where a unit stands and shows
struct BattleSandbox {
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using AddCommand = std::function<void(std::string name, Command command)>;
    using AddScene = std::function<void(std::string name, std::function<void(Platform::Scene)> builder)>;

    static constexpr const char* SceneName = "BattleSandbox";

    static void Register(const AddScene& addScene, const AddCommand& addCommand);
    // The world of the loaded sandbox scene; throws when none is loaded.
    static BattleWorld& World();
    // The session collectors the loaded scene's world reads.
    static Platform::Container& Abilities();
    // Keeps what another sandbox adds to the loaded world; it ends before the world does.
    static void Keep(std::shared_ptr<void> extension);
};

} // namespace Veltrane::App::Scenes::Game

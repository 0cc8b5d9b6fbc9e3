#pragma once

#include "abilities/SessionAbilitiesController.h"
#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/stages/SessionController.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/json/Json.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Platform {
class Runtime;
} // namespace Platform

namespace Veltrane::App::Scenes {

// The run's trace file: emptied once, when the run opens it, so that every battle of the run
// lands in it one after another.
class BattleTraceFile {
public:
    MG_TYPE_NAME(BattleTraceFile, "Veltrane.App.Scenes");

    explicit BattleTraceFile(const std::string& path);

    bool IsOpen() const { return static_cast<bool>(_out); }
    void WriteLine(const Platform::Json::Value& line);
    // The number of the battle that starts now: 1 for the run's first.
    int32_t NextBattle() noexcept { return ++_battles; }

private:
    std::ofstream _out;
    int32_t _battles = 0;
};

// Writes the battle as it goes into the run's trace file: a line naming the battle, its level and
// the attempt, then one JSON line per second of battle time (stage, time, units per lane, wall,
// kills, abilities), and the state at the battle's end ("end": true). Asked for with the setting
// "battle-trace" (a file path); two runs with one seed write the same bytes.
class BattleTrace final : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(BattleTrace, "Veltrane.App.Scenes");

    // What the trace reads, each made when the trace first reads it (never earlier than the
    // battle would make it); a sandbox without one of them writes its part empty.
    void Construct(std::optional<Platform::Lazy<Game::TimeScaleManager>> clock,
                   std::optional<Platform::Lazy<Game::HealthController>> health,
                   std::optional<Platform::Lazy<Game::SessionController>> session,
                   std::optional<Platform::Lazy<Game::SubLevelsController>> stages,
                   std::optional<Platform::Lazy<Game::UnitsContainersController>> units,
                   std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> abilities,
                   std::optional<Platform::Lazy<Game::BoardController>> board);

    static constexpr const char* Setting = "battle_trace";

    // The path the run asks for, or empty (also without a run).
    static std::string RequestedPath(Platform::Runtime* run);

    // `level`: the level number and the attempt the opening line names (none in a sandbox).
    void Open(std::shared_ptr<BattleTraceFile> file, std::optional<std::pair<int32_t, int32_t>> level);

private:
    void Update() override;
    void OnDestroy() override;
    void WriteOpening();
    // The board now, at battle time `time`.
    Platform::Json::Value Snapshot(double time);
    // The wall fell or the level was won: that is the state the end line shows, also when the
    // scene's objects are gone by the time it is written (a revive writes on and ends again).
    void OnBattleEnded();

    std::shared_ptr<BattleTraceFile> _file;
    // Opened and not yet ended (the scene's objects are not read after its end).
    bool _open = false;
    std::optional<Platform::Lazy<Game::TimeScaleManager>> _clockSource;
    std::optional<Platform::Lazy<Game::HealthController>> _healthSource;
    std::optional<Platform::Lazy<Game::SessionController>> _sessionSource;
    std::optional<Platform::Lazy<Game::SubLevelsController>> _stagesSource;
    std::optional<Platform::Lazy<Game::UnitsContainersController>> _unitsSource;
    std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> _abilitiesSource;
    std::optional<Platform::Lazy<Game::BoardController>> _boardSource;
    Game::TimeScaleManager* _clock = nullptr;
    Game::HealthController* _health = nullptr;
    Game::SessionController* _session = nullptr;
    std::optional<std::pair<int32_t, int32_t>> _level;
    bool _opened = false;
    bool _wallStood = false;
    bool _fallen = false;
    Platform::Json::Value _ending;
    double _time = 0.0;
    double _nextLine = 1.0;
    // The stage the last line saw, and whether the session has taken that stage's units yet:
    // between a stage's end and the next one's start the index has moved on while the count of
    // units left still belongs to the stage before.
    int32_t _stage = -1;
    bool _stageStarted = false;
    Platform::Json::Value _last;
};

} // namespace Veltrane::App::Scenes

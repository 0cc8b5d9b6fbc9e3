#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/Json.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Platform {
class Container;
class Runtime;
} // namespace Platform

namespace Veltrane::App::Scenes {

namespace Game {
class HealthController;
class SessionController;
class TimeScaleManager;
} // namespace Game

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
class BattleTrace final : public Platform::Component {
public:
    MG_TYPE_NAME(BattleTrace, "Veltrane.App.Scenes");

    static constexpr const char* Setting = "battle_trace";

    // The path the run asks for, or empty (also without a run).
    static std::string RequestedPath(Platform::Runtime* run);

    // `level`: the level number and the attempt the opening line names (none in a sandbox).
    void Open(std::shared_ptr<BattleTraceFile> file, Platform::Container& container, std::optional<std::pair<int32_t, int32_t>> level);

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
    Platform::Container* _container = nullptr;
    std::shared_ptr<Game::TimeScaleManager> _clock;
    std::shared_ptr<Game::HealthController> _health;
    std::shared_ptr<Game::SessionController> _session;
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

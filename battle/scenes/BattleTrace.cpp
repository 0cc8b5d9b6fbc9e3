/*
 * Turns a running battle into lines of JSON, timed by the battle's own clock. Opening the trace
 * arms it, the first update that finds a clock writes the opening line and subscribes to the
 * wall's health and the level's completion, and later updates write a snapshot for each full
 * second passed. When an end is signalled, the state is captured at once but held back, and the
 * destroy step writes it as the last line. The file object is shared, so it may outlast one battle
 * and number the next.
 */
#include "battle/scenes/BattleTrace.h"

#include "gamedata/levels/LevelsReport.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrane::App::Scenes {

// Without a run, or with the setting absent, the result is an empty string, which callers take as
// no trace asked for.
std::string BattleTrace::RequestedPath(Platform::Runtime* run) {
    return run != nullptr ? run->GetSettings().GetString(Setting, "") : std::string();
}

namespace {

// Numbers are JSON numbers, rounded so that one seed gives the same bytes.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

template <class T>
T* Read(const std::optional<Platform::Lazy<T>>& source) {
    return source ? source->Get() : nullptr;
}

} // namespace

// Truncation happens here, once per file object and not once per battle. Binary mode keeps '\n' a
// single byte on Windows too, so the output does not differ between platforms. A failure is logged
// and leaves the stream in a failed state, which IsOpen then reports.
BattleTraceFile::BattleTraceFile(const std::string& path) {
    _out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_out) {
        Platform::Log::Error("The battle trace can't be written to " + path);
    }
}

// A stream that fails midway stays failed, so later lines are dropped quietly and the battle goes
// on. The flush after each line keeps what was written so far readable if the process dies.
void BattleTraceFile::WriteLine(const Platform::Json::Value& line) {
    if (!_out) {
        return;
    }
    _out << line.dump() << '\n';
    _out.flush();
}

void BattleTrace::Construct(std::optional<Platform::Lazy<Game::TimeScaleManager>> clock,
                            std::optional<Platform::Lazy<Game::HealthController>> health,
                            std::optional<Platform::Lazy<Game::SessionController>> session,
                            std::optional<Platform::Lazy<Game::SubLevelsController>> stages,
                            std::optional<Platform::Lazy<Game::UnitsContainersController>> units,
                            std::optional<Platform::Lazy<Abilities::SessionAbilitiesController>> abilities,
                            std::optional<Platform::Lazy<Game::BoardController>> board) {
    _clockSource = std::move(clock);
    _healthSource = std::move(health);
    _sessionSource = std::move(session);
    _stagesSource = std::move(stages);
    _unitsSource = std::move(units);
    _abilitiesSource = std::move(abilities);
    _boardSource = std::move(board);
}

// With no usable file _open stays false, and Update and OnDestroy then do nothing; no battle
// number is used up either.
void BattleTrace::Open(std::shared_ptr<BattleTraceFile> file, std::optional<std::pair<int32_t, int32_t>> level) {
    if (!file || !file->IsOpen()) {
        return;
    }
    _file = std::move(file);
    _open = true;
    _level = level;
}

void BattleTrace::Update() {
    if (!_open) {
        return;
    }
    // The clock may not be there on the first updates. Until it is, no time is counted and the
    // opening line waits, so a battle without a clock leaves no lines at all.
    if (_clock == nullptr) {
        _clock = Read(_clockSource);
        if (_clock == nullptr) {
            return;
        }
    }
    if (!_opened) {
        _opened = true;
        WriteOpening();
    }
    _time += _clock->DeltaTime.Value();
    // A loop and not an if, because one long frame can cross several seconds. Going from 0.9 to
    // 3.2 writes lines for 1, 2 and 3, which all show the board as it is now, and leaves _nextLine
    // at 4.
    while (_time >= _nextLine) {
        Platform::Json::Value line = Snapshot(_nextLine);
        _file->WriteLine(line);
        _last = std::move(line);
        _nextLine += 1.0;
    }
}

void BattleTrace::WriteOpening() {
    Platform::Json::Value line = Platform::Json::Value::object();
    // NextBattle counts up on each call, so it must be called once per battle; the _opened flag in
    // Update sees to that.
    line["battle"] = _file->NextBattle();
    if (_level) {
        line["level"] = _level->first;
        line["attempt"] = _level->second;
    }
    _file->WriteLine(line);
    // The battle's end: the wall falls (health 0), or the level is won.
    _health = Read(_healthSource);
    _session = Read(_sessionSource);
    if (_health) {
        // A fall counts once the wall has stood (its health starts at 0 before the battle sets
        // it); a revive raises it again, and the end is whatever comes next.
        _health->Health.Subscribe(*this, [this](float health) {
            // Traced with values 0, 100, 0, -5, 40: the first 0 is ignored, 100 marks the wall as
            // standing, the next 0 captures the ending, -5 is ignored as already fallen, and 40
            // drops the captured ending because the battle goes on.
            if (health > 0.0f) {
                if (_fallen) {
                    _fallen = false;
                    _ending = Platform::Json::Value();
                }
                _wallStood = true;
            } else if (_wallStood && !_fallen) {
                _fallen = true;
                OnBattleEnded();
            }
        });
    }
    if (_session) {
        _session->OnLevelComplete().Subscribe(*this, [this](const Core::LevelsReport&) { OnBattleEnded(); });
    }
}

void BattleTrace::OnBattleEnded() {
    if (_open) {
        // Uses the exact battle time and not a whole second. A later end replaces an earlier one.
        _ending = Snapshot(_time);
    }
}

void BattleTrace::OnDestroy() {
    // The scene's objects may be gone by now: the state at the battle's end (the wall's fall, the
    // win) stands for it, else the last line's.
    if (_open && _file && (!_ending.is_null() || !_last.is_null())) {
        // A copy, so the time and end marks don't alter the stored snapshot. Its time becomes the
        // battle's last one, for example 12.3456 as 12.35, while the rest keeps the state captured
        // earlier.
        Platform::Json::Value line = !_ending.is_null() ? _ending : _last;
        line["time"] = Rounded(_time, 100);
        line["end"] = true;
        _file->WriteLine(line);
    }
    _open = false;
}

Platform::Json::Value BattleTrace::Snapshot(double time) {
    using Platform::Json::Value;
    Value line = Value::object();
    Game::SubLevelsController* stages = Read(_stagesSource);
    Game::SessionController* session = _session;
    Game::UnitsContainersController* units = Read(_unitsSource);
    Game::HealthController* health = _health;
    Abilities::SessionAbilitiesController* abilities = Read(_abilitiesSource);
    const int32_t stage = stages ? stages->CurrentLevelIndex() : 0;
    line["stage"] = stage;
    line["time"] = Rounded(time, 100);
    Game::BoardController* board = Read(_boardSource);
    // Lanes without units still show as 0: three ways with units on 0, 0 and 2 give [2, 0, 1]. A
    // way beyond the board's count, or a missing board, makes the list grow, and units with a
    // negative way are left out.
    std::vector<int> lanes(board ? static_cast<size_t>(std::max(board->WayCount(), 0)) : 0, 0);
    if (units) {
        for (Game::IUnitController* unit : units->GetActiveControllers()) {
            const int way = unit->GetWay();
            if (way >= 0) {
                if (lanes.size() <= static_cast<size_t>(way)) {
                    lanes.resize(static_cast<size_t>(way) + 1, 0);
                }
                ++lanes[static_cast<size_t>(way)];
            }
        }
    }
    line["lanes"] = lanes;
    // A last strike may take the health below 0; the wall shows 0 then, as the battle's own does.
    line["wall"] = health ? Rounded(std::max(0.0f, health->Health.Value()), 10) : 0.0;
    int32_t kills = 0;
    if (stages && session) {
        const auto& group = stages->LevelsGroup();
        // Stages already passed count in full. With 10 and 20 units in the first two stages, and
        // 12 of 30 left in the third, the result is 10 + 20 + 18 = 48.
        for (int32_t i = 0; i < stage && i < static_cast<int32_t>(group.size()); ++i) {
            for (const auto& entry : group[static_cast<size_t>(i)].UnitSettings) {
                kills += entry->Count;
            }
        }
        if (stage != _stage) {
            _stage = stage;
            _stageStarted = false;
        }
        // Once set, this holds for the rest of the stage, so a count that falls back to 0 means
        // all units are dead. Before that, 0 means the stage has not begun, and subtracting it
        // would report all 30 units as killed.
        _stageStarted = _stageStarted || session->TotalUnits() > 0;
        if (_stageStarted) {
            kills += stages->GetLevelTotalUnitsCount() - session->TotalUnits();
        }
    }
    line["kills"] = kills;
    Value owned = Value::object();
    if (abilities) {
        for (const auto& [type, grade] : abilities->GetCurrentAbilities()) {
            owned[std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type)))] = grade;
        }
    }
    line["abilities"] = owned;
    return line;
}

} // namespace Veltrane::App::Scenes

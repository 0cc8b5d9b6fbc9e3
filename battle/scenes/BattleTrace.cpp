#include "battle/scenes/BattleTrace.h"

#include "abilities/SessionAbilitiesController.h"
#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/stages/SessionController.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Veltrane::App::Scenes {

std::string BattleTrace::RequestedPath(Platform::Runtime* run) {
    return run != nullptr ? run->GetSettings().GetString(Setting, "") : std::string();
}

namespace {

// Numbers are JSON numbers, rounded so that one seed gives the same bytes.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

} // namespace

BattleTraceFile::BattleTraceFile(const std::string& path) {
    _out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_out) {
        Platform::Log::Error("The battle trace can't be written to " + path);
    }
}

void BattleTraceFile::WriteLine(const Platform::Json::Value& line) {
    if (!_out) {
        return;
    }
    _out << line.dump() << '\n';
    _out.flush();
}

void BattleTrace::Open(std::shared_ptr<BattleTraceFile> file, Platform::Container& container,
                       std::optional<std::pair<int32_t, int32_t>> level) {
    if (!file || !file->IsOpen()) {
        return;
    }
    _file = std::move(file);
    _container = &container;
    _level = level;
}

void BattleTrace::Update() {
    if (_container == nullptr) {
        return;
    }
    if (!_clock) {
        _clock = _container->TryResolve<Game::TimeScaleManager>();
        if (!_clock) {
            return;
        }
    }
    if (!_opened) {
        _opened = true;
        WriteOpening();
    }
    _time += _clock->DeltaTime.Value();
    while (_time >= _nextLine) {
        Platform::Json::Value line = Snapshot(_nextLine);
        _file->WriteLine(line);
        _last = std::move(line);
        _nextLine += 1.0;
    }
}

void BattleTrace::WriteOpening() {
    Platform::Json::Value line = Platform::Json::Value::object();
    line["battle"] = _file->NextBattle();
    if (_level) {
        line["level"] = _level->first;
        line["attempt"] = _level->second;
    }
    _file->WriteLine(line);
    // The battle's end: the wall falls (health 0), or the level is won.
    _health = _container->TryResolve<Game::HealthController>();
    _session = _container->TryResolve<Game::SessionController>();
    if (_health) {
        // A fall counts once the wall has stood (its health starts at 0 before the battle sets
        // it); a revive raises it again, and the end is whatever comes next.
        _health->Health.Subscribe(*this, [this](float health) {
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
    if (_container != nullptr) {
        _ending = Snapshot(_time);
    }
}

void BattleTrace::OnDestroy() {
    // The scene's objects may be gone by now: the state at the battle's end (the wall's fall, the
    // win) stands for it, else the last line's.
    if (_container != nullptr && _file && (!_ending.is_null() || !_last.is_null())) {
        Platform::Json::Value line = !_ending.is_null() ? _ending : _last;
        line["time"] = Rounded(_time, 100);
        line["end"] = true;
        _file->WriteLine(line);
    }
    _container = nullptr;
}

Platform::Json::Value BattleTrace::Snapshot(double time) {
    using Platform::Json::Value;
    Value line = Value::object();
    auto stages = _container->TryResolve<Game::SubLevelsController>();
    const std::shared_ptr<Game::SessionController>& session = _session;
    auto units = _container->TryResolve<Game::UnitsContainersController>();
    const std::shared_ptr<Game::HealthController>& health = _health;
    auto abilities = _container->TryResolve<Abilities::SessionAbilitiesController>();
    const int32_t stage = stages ? stages->CurrentLevelIndex() : 0;
    line["stage"] = stage;
    line["time"] = Rounded(time, 100);
    auto board = _container->TryResolve<Game::BoardController>();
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
        for (int32_t i = 0; i < stage && i < static_cast<int32_t>(group.size()); ++i) {
            for (const auto& entry : group[static_cast<size_t>(i)].UnitSettings) {
                kills += entry->Count;
            }
        }
        if (stage != _stage) {
            _stage = stage;
            _stageStarted = false;
        }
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

#include "battle/scenes/BattleTrace.h"

#include "abilities/SessionAbilitiesController.h"
#include "battle/board/BoardController.h"
#include "battle/health/HealthController.h"
#include "battle/spawn/UnitContainers.h"
#include "battle/stages/SessionController.h"
#include "battle/session/SubLevelsController.h"
#include "battle/time/TimeScaleManager.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <vector>

namespace Veltrane::App::Scenes {

std::string BattleTrace::RequestedPath() {
    Platform::Runtime* run = Platform::Runtime::TryCurrent();
    return run != nullptr ? run->GetSettings().GetString(Setting, "") : std::string();
}

void BattleTrace::Open(const std::string& path, Platform::Container& container) {
    _out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_out) {
        Platform::Log::Error("The battle trace can't be written to " + path);
        return;
    }
    _container = &container;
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
    _time += _clock->DeltaTime.Value();
    while (_time >= _nextLine) {
        Write();
        _nextLine += 1.0;
    }
}

void BattleTrace::OnDestroy() {
    // The scene's objects may be gone by now: the last line's numbers stand for the end.
    if (_container != nullptr && _out && !_last.is_null()) {
        _last["time"] = Platform::Format("{0:F2}", _time);
        _last["end"] = true;
        _out << _last.dump() << '\n';
        _out.flush();
    }
    _container = nullptr;
}

void BattleTrace::Write() {
    using Platform::Json::Value;
    Value line = Value::object();
    auto stages = _container->TryResolve<Game::SubLevelsController>();
    auto session = _container->TryResolve<Game::SessionController>();
    auto units = _container->TryResolve<Game::UnitsContainersController>();
    auto health = _container->TryResolve<Game::HealthController>();
    auto abilities = _container->TryResolve<Abilities::SessionAbilitiesController>();
    const int32_t stage = stages ? stages->CurrentLevelIndex() : 0;
    line["stage"] = stage;
    line["time"] = Platform::Format("{0:F2}", _nextLine);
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
    line["wall"] = health ? Platform::Format("{0:F1}", health->Health.Value()) : std::string("0");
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
        for (const auto& [type, grade] : abilities->GetCurrentAbilitiesInOrder()) {
            owned[std::string(Platform::Enums::TextOf(type).value_or(Platform::Enums::ToString(type)))] = grade;
        }
    }
    line["abilities"] = owned;
    _out << line.dump() << '\n';
    _out.flush();
    _last = std::move(line);
}

} // namespace Veltrane::App::Scenes

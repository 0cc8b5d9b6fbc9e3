/*
 * Turns the running stage's level data into shuffled waves and releases them in batches on a grid.
 * Initialize has to run first for a stage: it cancels the stage before and fills the two maps,
 * which the main and finish runs then empty from the front. Both runs share the batch number and
 * the count of units still ageing, and a run waits for that count to drop before its next batch. A
 * run's token is linked to its stage, so a new stage or Dispose cancels it.
 */
#include "battle/spawn/UnitsSpawnerController.h"

#include "battle/spawn/UnitContainers.h"
#include "battle/time/GameUtils.h"
#include "battle/units/IUnitController.h"
#include "platform/async/Forget.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace Veltrane::App::Scenes::Game {

void UnitsSpawnerController::Construct(
    std::shared_ptr<SubLevelsController> subLevelsController, Platform::Ref<BoardController> boardController,
    std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::Random& random,
    std::shared_ptr<DefaultUnitContainer> defaultUnitContainer, std::shared_ptr<BigGuyUnitContainer> bigGuyUnitContainer,
    std::shared_ptr<HelmetManUnitContainer> helmetManUnitContainer, std::shared_ptr<DiggerUnitContainer> diggerUnitContainer,
    std::shared_ptr<BombermanUnitContainer> bombermanUnitContainer, std::shared_ptr<HelmetDiggerUnitContainer> helmetDiggerUnitContainer,
    std::shared_ptr<SnowmanUnitContainer> snowmanUnitContainer, std::shared_ptr<ToxicUnitContainer> toxicUnitContainer,
    std::shared_ptr<SessionManager> sessionManager) {
    _subLevelsController = std::move(subLevelsController);
    _boardController = std::move(boardController);
    _timeScaleManager = std::move(timeScaleManager);
    // Not owned: the generator must outlive the spawner's runs, which draw from it.
    _random = &random;
    _defaultUnitContainer = std::move(defaultUnitContainer);
    _bigGuyUnitContainer = std::move(bigGuyUnitContainer);
    _helmetManUnitContainer = std::move(helmetManUnitContainer);
    _diggerUnitContainer = std::move(diggerUnitContainer);
    _bombermanUnitContainer = std::move(bombermanUnitContainer);
    _helmetDiggerUnitContainer = std::move(helmetDiggerUnitContainer);
    _snowmanUnitContainer = std::move(snowmanUnitContainer);
    _toxicUnitContainer = std::move(toxicUnitContainer);
    _sessionManager = std::move(sessionManager);
}

void UnitsSpawnerController::Initialize() {
    // Runs hold references to the two maps, so the old stage is cancelled before the maps are
    // cleared and refilled below.
    if (!_sources.empty()) {
        _sources[_stageSource].Cancel();
    }
    // An index rather than a pointer, because the vector may move its sources as it grows.
    _stageSource = _sources.size();
    _sources.emplace_back();
    const BoardController* board = _boardController.Get();
    _waysCount = board != nullptr ? board->WayCount() : 0;
    // With at least one lane the grid has cells, so a batch with units left can place one and the
    // wave shrinks.
    if (_waysCount < 1) {
        throw Platform::InvalidOperationException("UnitsSpawnerController: the board has no lanes");
    }
    // A count left from the stage before would hold back the second batch, which needs it at zero
    // or below.
    _unitsToNextGeneration = 0;
    _unitsForSpawnOnMain.clear();
    _unitsForSpawnOnFinish.clear();
    _spawnDelays.clear();
    _spawnCount.clear();
    _waveNumber = 0;

    const LevelData& stage = _subLevelsController->CurrentLevelData();
    _spawnDelays = stage.SpawnDelayRanges;
    _spawnCount = stage.SpawnDensityRanges;
    // Level files come from outside: a stage without pacing still plays, one unit every 2 s.
    if (_spawnDelays.empty()) {
        Platform::Log::Error("UnitsSpawnerController: a stage without spawn delays; 2 s is used");
        _spawnDelays.push_back(2.0f);
    }
    if (_spawnCount.empty()) {
        Platform::Log::Error("UnitsSpawnerController: a stage without spawn densities; 1 is used");
        _spawnCount.push_back(1);
    }
    for (const auto& entry : stage.UnitSettings) {
        WaveMap& map = entry->IsFinishWave ? _unitsForSpawnOnFinish : _unitsForSpawnOnMain;
        // Entries with the same wave number join one wave even when they are apart in the list.
        // Numbers 2, 1, 2 give wave 2 and then wave 1: release follows first appearance, not the
        // number.
        auto wave = std::find_if(map.begin(), map.end(), [&](const auto& w) { return w.first == entry->WaveNumber; });
        if (wave == map.end()) {
            map.emplace_back(entry->WaveNumber, std::vector<UnitState>{});
            wave = std::prev(map.end());
        }
        // A count of zero leaves a new wave empty; its batch places nothing but still advances the
        // batch number.
        for (int32_t i = 0; i < entry->Count; ++i) {
            wave->second.push_back(UnitDataExt::SettingsToUnitData(*entry));
        }
    }
    for (WaveMap* map : {&_unitsForSpawnOnMain, &_unitsForSpawnOnFinish}) {
        for (auto& [number, units] : *map) {
            // Shuffles only within a wave, so the order of the waves stays as built.
            _random->Shuffle(units);
        }
    }
}

// Links the caller's token to the stage's, so that either one stops the run. If Initialize has not
// run yet, a stage source is made here, and the first Initialize will cancel it.
Platform::CancellationToken UnitsSpawnerController::StageToken(Platform::CancellationToken token) {
    if (_sources.empty()) {
        _stageSource = 0;
        _sources.emplace_back();
    }
    const Platform::CancellationToken stage = _sources[_stageSource].Token();
    _sources.push_back(Platform::CancellationTokenSource::CreateLinked({std::move(token), stage}));
    return _sources.back().Token();
}

void UnitsSpawnerController::MainSpawnGenerator(Platform::CancellationToken cancellationToken) {
    _life.StartTask(Run(_unitsForSpawnOnMain, StageToken(std::move(cancellationToken))));
}

void UnitsSpawnerController::FinishSpawnGenerator(Platform::CancellationToken cancellationToken) {
    _life.StartTask(Run(_unitsForSpawnOnFinish, StageToken(std::move(cancellationToken))));
}

Platform::Task<> UnitsSpawnerController::Run(WaveMap& map, Platform::CancellationToken token) {
    // A unit that cannot be made ends its generator, and the stage could never be cleared: the
    // battle ends with the error rather than waiting on units that will not come.
    return _sessionManager->FaultOnError("UnitsSpawnerController", RunBatches(map, std::move(token)));
}

// Diagonals count as touching: (1,2) touches (2,3) but not (3,2). A cell does not count as its own
// neighbour.
bool UnitsSpawnerController::IsAdjacentToOccupied(Cell cell, const std::vector<Cell>& occupied) {
    for (const Cell& other : occupied) {
        if (other != cell && std::abs(other.x - cell.x) <= 1 && std::abs(other.y - cell.y) <= 1) {
            return true;
        }
    }
    return false;
}

Platform::Task<> UnitsSpawnerController::RunBatches(WaveMap& map, Platform::CancellationToken token) {
    while (!map.empty()) {
        std::vector<Cell> candidates;
        for (int row = 0; row < RowsCount; ++row) {
            for (int lane = 0; lane < _waysCount; ++lane) {
                candidates.emplace_back(lane, row);
            }
        }
        std::vector<Cell> occupied;
        auto& wave = map.front().second;
        // Pacing goes by batch, not by the level's wave number, and the last entry repeats. With
        // densities 2 and 3, a wave of six units leaves as 2, 3 and 1. A finish run started after
        // the main one goes on from the batch number reached there.
        const size_t index = static_cast<size_t>(_waveNumber);
        int32_t n = index < _spawnCount.size() ? _spawnCount[index] : _spawnCount.back();
        // A density of zero or less would place nothing, and the wave would never empty.
        n = std::max(n, 1);
        const float delay = std::max(0.0f, index < _spawnDelays.size() ? _spawnDelays[index] : _spawnDelays.back());
        while (n > 0 && !candidates.empty() && !wave.empty()) {
            std::vector<Cell> allowed;
            for (const Cell& cell : candidates) {
                if (!IsAdjacentToOccupied(cell, occupied)) {
                    allowed.push_back(cell);
                }
            }
            // No spread-out cell is left, so any free one will do. On a single lane at most three
            // of the five rows fit apart, so the fourth unit at the latest comes here.
            if (allowed.empty()) {
                allowed = candidates;
            }
            const Cell cell = allowed[static_cast<size_t>(_random->Next(static_cast<int32_t>(allowed.size())))];
            UnitState unit = wave.back();
            // Counted before its delay task starts, so the decrement in that task cannot come
            // first.
            ++_unitsToNextGeneration;
            const BoardController* board = _boardController.Get();
            glm::vec3 point = board != nullptr ? board->GetUnitSpawnPosition(cell, {_waysCount, RowsCount}) : glm::vec3(0.0f);
            // Shifts the unit sideways so that units do not line up exactly: a draw of 0.75 moves
            // x by 0.5.
            point.x += static_cast<float>(2.0 * _random->NextDouble() - 1.0);
            // Set before the spawn, because the container builds the unit's first step from this
            // state.
            unit.Way = cell.x;
            IUnitController* controller = SpawnUnitController(unit, point);
            _life.StartTask(WaitUnitsToNextGeneration(delay, token));
            // Drawn outside the branch, so a unit without a controller uses up the same draw. A
            // depth of 0.25 ends the walk 0.5 below the lane end's z.
            const double depth = _random->NextDouble();
            if (controller != nullptr && board != nullptr) {
                const Platform::Transform* laneEnd = board->Targets()[static_cast<size_t>(cell.x)].Get();
                const float endZ = laneEnd != nullptr ? laneEnd->Position().z : 0.0f;
                controller->MoveStep(point, glm::vec3(point.x, point.y, endZ - static_cast<float>(2.0 * depth)));
            }
            _placed.emplace_back(_waveNumber, cell);
            occupied.push_back(cell);
            candidates.erase(std::find(candidates.begin(), candidates.end(), cell));
            // Removed only after the spawn has succeeded; a throw above leaves the unit in its
            // wave and ends the run.
            wave.pop_back();
            --n;
        }
        // The wave reference points into the map and is dead after this erase; the next pass binds
        // it again.
        if (wave.empty()) {
            map.erase(map.begin());
        }
        ++_waveNumber;
        // At least a frame between batches, then until this batch has aged and the clock runs.
        co_await Platform::EveryFrameUntil([this] { return _unitsToNextGeneration <= 0 && !_timeScaleManager->IsPause.Value(); }, token);
    }
}

// A kind without a container gives null. The caller then skips the walk, but the unit still takes
// its cell and its delay.
IUnitController* UnitsSpawnerController::SpawnUnitController(const UnitState& unit, glm::vec3 point) {
    switch (unit.UnitType) {
    case UnitType::Default: return _defaultUnitContainer->Spawn(unit, point);
    case UnitType::BigGuy: return _bigGuyUnitContainer->Spawn(unit, point);
    case UnitType::HelmetMan: return _helmetManUnitContainer->Spawn(unit, point);
    case UnitType::Digger: return _diggerUnitContainer->Spawn(unit, point);
    case UnitType::Bomberman: return _bombermanUnitContainer->Spawn(unit, point);
    case UnitType::HelmetDigger: return _helmetDiggerUnitContainer->Spawn(unit, point);
    case UnitType::SnowMan: return _snowmanUnitContainer->Spawn(unit, point);
    case UnitType::ToxicMan: return _toxicUnitContainer->Spawn(unit, point);
    default: return nullptr;
    }
}

// One task per unit: a batch of three raises the count to 3, and the next batch waits for three
// decrements.
Platform::Task<> UnitsSpawnerController::WaitUnitsToNextGeneration(float delay, Platform::CancellationToken token) {
    co_await GameUtils::Wait(delay, _timeScaleManager->DeltaTime, token);
    --_unitsToNextGeneration;
}

void UnitsSpawnerController::Dispose() {
    // Covers the stage sources and the runs' linked ones, before the lifetime holding the tasks
    // ends.
    for (auto& source : _sources) {
        source.Cancel();
    }
    _life.End();
}

} // namespace Veltrane::App::Scenes::Game

#pragma once

#include "battle/board/BoardController.h"
#include "battle/session/SessionManager.h"
#include "battle/session/SubLevelsController.h"
#include "battle/time/TimeScaleManager.h"
#include "battle/units/UnitState.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltrane::App::Scenes::Game {

// The kinds' containers (battle/spawn/UnitContainers.h), named only: what includes the spawner
// does not compile the units behind them.
class DefaultUnitContainer;
class BigGuyUnitContainer;
class HelmetManUnitContainer;
class DiggerUnitContainer;
class BombermanUnitContainer;
class HelmetDiggerUnitContainer;
class SnowmanUnitContainer;
class ToxicUnitContainer;

class IUnitController;

// Releases the running stage's units in batches on a grid of lanes and 5 rows: the units of a
// batch take cells that touch no other cell of the batch while such cells remain, walk down
// their lanes, and the next batch follows once each unit of this one has aged its delay on the
// battle clock.
class UnitsSpawnerController final : public Platform::IDisposable {
public:
    MG_TYPE_NAME(UnitsSpawnerController, "Veltrane.App.Scenes.Game");
    using Interfaces = Platform::InterfaceList<Platform::IDisposable>;

    static constexpr int RowsCount = 5;
    using Cell = glm::ivec2; // (lane, row)
    // Waves still to release: wave number -> its units, in the order numbers first appear.
    using WaveMap = std::vector<std::pair<int32_t, std::vector<UnitState>>>;

    void Construct(std::shared_ptr<SubLevelsController> subLevelsController, Platform::Ref<BoardController> boardController,
                   std::shared_ptr<TimeScaleManager> timeScaleManager, Platform::Random& random,
                   std::shared_ptr<DefaultUnitContainer> defaultUnitContainer, std::shared_ptr<BigGuyUnitContainer> bigGuyUnitContainer,
                   std::shared_ptr<HelmetManUnitContainer> helmetManUnitContainer, std::shared_ptr<DiggerUnitContainer> diggerUnitContainer,
                   std::shared_ptr<BombermanUnitContainer> bombermanUnitContainer,
                   std::shared_ptr<HelmetDiggerUnitContainer> helmetDiggerUnitContainer,
                   std::shared_ptr<SnowmanUnitContainer> snowmanUnitContainer, std::shared_ptr<ToxicUnitContainer> toxicUnitContainer,
                   std::shared_ptr<SessionManager> sessionManager);

    // Prepares the running stage; the previous stage's runs and delays end here.
    void Initialize();
    // Start a chain of runs and return at once.
    void MainSpawnGenerator(Platform::CancellationToken cancellationToken);
    void FinishSpawnGenerator(Platform::CancellationToken cancellationToken);

    void Dispose() override;

    const WaveMap& MainWaves() const noexcept { return _unitsForSpawnOnMain; }
    const WaveMap& FinishWaves() const noexcept { return _unitsForSpawnOnFinish; }
    int32_t WaveNumber() const noexcept { return _waveNumber; }
    // Every cell taken, in order, with its batch number (tests and traces).
    const std::vector<std::pair<int32_t, Cell>>& PlacedCells() const noexcept { return _placed; }

    static bool IsAdjacentToOccupied(Cell cell, const std::vector<Cell>& occupied);

private:
    Platform::Task<> Run(WaveMap& map, Platform::CancellationToken token);
    Platform::Task<> RunBatches(WaveMap& map, Platform::CancellationToken token);
    IUnitController* SpawnUnitController(const UnitState& unit, glm::vec3 point);
    Platform::Task<> WaitUnitsToNextGeneration(float delay, Platform::CancellationToken token);
    Platform::CancellationToken StageToken(Platform::CancellationToken token);

    std::shared_ptr<SubLevelsController> _subLevelsController;
    Platform::Ref<BoardController> _boardController;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    Platform::Random* _random = nullptr;
    std::shared_ptr<DefaultUnitContainer> _defaultUnitContainer;
    std::shared_ptr<BigGuyUnitContainer> _bigGuyUnitContainer;
    std::shared_ptr<HelmetManUnitContainer> _helmetManUnitContainer;
    std::shared_ptr<DiggerUnitContainer> _diggerUnitContainer;
    std::shared_ptr<BombermanUnitContainer> _bombermanUnitContainer;
    std::shared_ptr<HelmetDiggerUnitContainer> _helmetDiggerUnitContainer;
    std::shared_ptr<SnowmanUnitContainer> _snowmanUnitContainer;
    std::shared_ptr<ToxicUnitContainer> _toxicUnitContainer;
    std::shared_ptr<SessionManager> _sessionManager;

    int _waysCount = 0;
    WaveMap _unitsForSpawnOnMain;
    WaveMap _unitsForSpawnOnFinish;
    std::vector<float> _spawnDelays;
    std::vector<int32_t> _spawnCount;
    int32_t _waveNumber = 0;
    int32_t _unitsToNextGeneration = 0;
    std::vector<std::pair<int32_t, Cell>> _placed;
    // One per stage (the next stage's Initialize ends the last stage's runs and delays) and the
    // runs' links to it; kept for the spawner's life, since the runs hold their tokens.
    std::vector<Platform::CancellationTokenSource> _sources;
    size_t _stageSource = 0;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes::Game

// The level editor at pack sizes a designer meets. Goals: Save and Open of 1000 levels of 20
// entries under 300 ms; filling the entries panel with 1000 entries under 30 ms and linear in the
// count (BM_FillPanel: a panel that showed a level before, as when the next one is selected;
// BM_FillPanelFirst: into an empty panel); the culling pass over 1000 rows under 1 ms.
#include "leveleditor/LevelEditorInstaller.h"
#include "leveleditor/LevelsPackFiles.h"
#include "platform/di/SceneContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace LevelEditor::Scripts;
using LevelSettingsSection::SelectablePanels::Panels::TileSettingsPanel;
using LevelsSelectorSection::LevelInfoes::LevelRow;
using LevelsSelectorSection::LevelInfoes::LevelsPackFiles;
using LevelsSelectorSection::LevelInfoes::LevelsPanel;

// Builds the same level for the same arguments, so runs can be compared. The index shifts the
// counts and raises the health, which makes neighbouring levels differ.
Veltrane::App::LevelData Level(int index, int entries) {
    Veltrane::App::LevelData level;
    for (int i = 0; i < entries; ++i) {
        auto entry = std::make_shared<Veltrane::App::Scenes::Game::UnitSettings>();
        entry->UnitType = Veltrane::App::UnitType::Default;
        entry->SkinType = Veltrane::App::SkinType::SkinType1;
        // Stays within 1 to 9: level 3, entry 7 gives 1 + 10 % 9 = 2.
        entry->Count = 1 + (index + i) % 9;
        entry->Speed = 1.5f;
        entry->Damage = 5;
        entry->Health = 19 + index;
        // Waves 0 to 4 in turn, so 20 entries put four in each wave.
        entry->WaveNumber = i % 5;
        level.UnitSettings.push_back(entry);
    }
    return level;
}

std::vector<LevelRow> Rows(int levels) {
    std::vector<LevelRow> rows;
    for (int i = 0; i < levels; ++i) {
        // Integer division gives three levels in a row the same text: levels 0 to 2 get "1",
        // levels 3 to 5 get "2".
        rows.push_back(LevelRow{Level(i, 20), std::to_string(i / 3 + 1)});
    }
    return rows;
}

// The process id keeps two runs at the same time out of each other's folder. Within one process
// the path is the same at every call, so each benchmark that writes there removes the folder when
// it ends.
fs::path BenchRoot() { return fs::temp_directory_path() / ("mossgate-bench-editor-" + std::to_string(::getpid())); }

void BM_Save(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const fs::path root = BenchRoot();
    const std::vector<LevelRow> rows = Rows(levels);
    for (auto _ : state) {
        // Each pass saves to the same folder, so only the first one meets it without a saved pack.
        // The rows are built before the loop and the folder is removed after it, both outside the
        // timing.
        LevelsPackFiles::Save(rows, root, "main", "main", "1.0.0");
    }
    fs::remove_all(root);
    state.SetComplexityN(levels);
}
// Runs at 10, 100 and 1000 levels. Wall time is used because time spent waiting for the disk would
// not show up as CPU time.
BENCHMARK(BM_Save)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

void BM_Open(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const fs::path root = BenchRoot();
    // The pack is written once, before the loop, so that only reading it back is timed. It has to
    // stay in place until the last pass.
    LevelsPackFiles::Save(Rows(levels), root, "main", "main", "1.0.0");
    for (auto _ : state) {
        auto opened = LevelsPackFiles::Open(root, "main");
        benchmark::DoNotOptimize(opened.rows.size());
    }
    fs::remove_all(root);
    state.SetComplexityN(levels);
}
BENCHMARK(BM_Open)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

// The editor's scene in a headless run.
struct EditorRun {
    std::unique_ptr<Platform::Runtime> run;
    // Both pointers come from the scene's container and are not owned here; they are for use only
    // while the runtime above is alive.
    LevelsPanel* levels = nullptr;
    TileSettingsPanel* tiles = nullptr;

    EditorRun() {
        Platform::RuntimeOptions options;
        options.temporaryDataDir = true;
        options.logToStdout = false;
        options.logToFile = false;
        options.minimumLogLevel = Platform::LogLevel::Warning;
        // The order matters from here: the runtime gives the engine, the templates and the scene's
        // builder are registered before the scene is loaded by name, and the panels are resolved
        // from the loaded scene's context after two frames.
        run = std::make_unique<Platform::Runtime>(options);
        const fs::path root = fs::temp_directory_path();
        LevelEditorInstaller::RegisterTemplates(run->GetEngine().Prefabs());
        // The root is captured by value because the registered builder can outlive this
        // constructor's local variable.
        run->GetEngine().Scenes().Register("LevelEditor", [root](Platform::Scene scene) { LevelEditorInstaller::BuildScene(scene, root); });
        run->GetEngine().Scenes().LoadScene("LevelEditor");
        run->RunFrames(2);
        auto* context = Platform::SceneContext::FindIn(run->GetEngine().Scenes().GetSceneByName("LevelEditor"));
        levels = context->GetContainer().ResolvePtr<LevelsPanel>();
        tiles = context->GetContainer().ResolvePtr<TileSettingsPanel>();
    }
};

void BM_FillPanel(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    EditorRun editor;
    const auto level = Level(0, entries);
    for (auto _ : state) {
        // The level's entries are handed to the selected row first, since FillPanel takes no
        // argument. Both calls are inside the timing.
        editor.levels->CurrentLevelButton()->SaveCellDrop(level.UnitSettings);
        editor.tiles->FillPanel();
        benchmark::DoNotOptimize(editor.tiles->DropPanelElements().size());
        // The last fill's elements, destroyed by this one, are freed at the end of a frame.
        state.PauseTiming();
        editor.run->RunFrames(1);
        state.ResumeTiming();
    }
    state.SetComplexityN(entries);
}
// Fits the times at 10, 100 and 1000 entries to a straight line; the reported error shows how far
// the fill is from linear.
BENCHMARK(BM_FillPanel)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same fill into an empty panel (the first level selected): every element is made.
void BM_FillPanelFirst(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    EditorRun editor;
    const auto level = Level(0, entries);
    for (auto _ : state) {
        state.PauseTiming();
        editor.tiles->ClearPanel();
        // The frame lets the cleared elements be freed before the clock starts again, so their
        // cost does not fall on the fill.
        editor.run->RunFrames(1);
        editor.levels->CurrentLevelButton()->SaveCellDrop(level.UnitSettings);
        state.ResumeTiming();
        // The only real work timed here: the clearing, the frame and the handing over of entries
        // all happen while the clock is paused.
        editor.tiles->FillPanel();
        benchmark::DoNotOptimize(editor.tiles->DropPanelElements().size());
    }
    state.SetComplexityN(entries);
}
BENCHMARK(BM_FillPanelFirst)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_RowsCulled(benchmark::State& state) {
    EditorRun editor;
    // The levels have no entries, as only the number of rows matters to this pass.
    std::vector<Veltrane::App::LevelData> levels(static_cast<size_t>(state.range(0)));
    editor.levels->GenerateLevelButtons(levels);
    editor.run->RunFrames(1);
    for (auto _ : state) {
        // One iteration is a pass over all the rows, so the reported time is for 1000 checks, not
        // for one. Nothing scrolls between passes, so each one checks the same layout.
        for (auto* row : editor.levels->LevelButtons()) {
            row->CheckPosition();
        }
    }
}
BENCHMARK(BM_RowsCulled)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

// level-editor: the level designer's window over a pack folder, or the headless export of a pack
// into a game's data folder.
#include "apps/mossgate/CommandLine.h"
#include "leveleditor/LevelEditorInstaller.h"
#include "leveleditor/PackExport.h"
#include "leveleditor/SaveLoadUtils.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/di/SceneContext.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/ScenarioScript.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::string_view Usage = "usage: level-editor [--root FOLDER] [--headless] [--scenario FILE] [--seed N] [--data-dir DIR]\n"
                                   "                    [--screenshot FILE] [--frames N] [--kill-at POINT] [--log-level LEVEL]\n"
                                   "       level-editor --export FOLDER --to DATA\n"
                                   "  --root FOLDER   where packs are opened and saved (default: packs in the data folder)\n"
                                   "  --export FOLDER --to DATA   check a pack folder and write it into a game's data folder\n";

// What the editor adds to the game's options.
struct EditorLine {
    // Unset means the packs folder inside the runtime's data folder.
    std::optional<std::string> root;
    // The export options are only valid together; main turns down one without the other.
    std::optional<std::string> exportFolder;
    std::optional<std::string> to;
    // Everything else in its original order, for the game's own command line parser.
    std::vector<std::string> rest;
};

// Separates the editor's options from the game's. For `--root levels --seed 7`, root becomes
// `levels` and rest keeps `--seed` and `7`. An option given twice keeps its last value, and an
// option at the end of the line without a value fills error and returns nothing.
std::optional<EditorLine> Split(const std::vector<std::string>& args, std::string& error) {
    EditorLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Points at the field the option fills; null means the word is not an editor option.
        std::optional<std::string>* slot = arg == "--root"     ? &line.root
                                           : arg == "--export" ? &line.exportFolder
                                           : arg == "--to"     ? &line.to
                                                               : nullptr;
        if (slot == nullptr) {
            line.rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        *slot = args[++i];
    }
    return line;
}

// Returns null if the editor scene is not loaded, has no scene context or has no panel registered,
// so a debug command can answer with an error at any moment.
LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelsPanel* FindPanel(Platform::Runtime& run) {
    using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelsPanel;
    Platform::Scene scene = run.GetEngine().Scenes().GetSceneByName(LevelEditor::Scripts::LevelEditorInstaller::SceneName);
    auto* context = scene.IsValid() ? Platform::SceneContext::FindIn(scene) : nullptr;
    return context != nullptr ? context->GetContainer().TryResolvePtr<LevelsPanel>() : nullptr;
}

// `editor.select-all`: every row selected in turn (each fills the entries panel), then the first.
std::string SelectAll(Platform::Runtime& run) {
    auto* panel = FindPanel(run);
    if (panel == nullptr) {
        return "error: no level editor";
    }
    const auto rows = panel->LevelButtons();
    for (auto* row : rows) {
        row->OnClickLevel();
    }
    // Ends on the first row so that later steps start from a known selection.
    rows.front()->OnClickLevel();
    return std::to_string(rows.size()) + " selected";
}

// `editor.groups 1,2,2`: the rows' group fields read so.
std::string CheckGroups(Platform::Runtime& run, const std::vector<std::string>& args) {
    auto* panel = FindPanel(run);
    if (panel == nullptr) {
        return "error: no level editor";
    }
    std::string groups;
    for (size_t i = 0; i < panel->LevelButtons().size(); ++i) {
        // Joins without a leading comma: three rows reading 1, 2 and 2 give `1,2,2`.
        groups += (i == 0 ? "" : ",") + panel->LevelButtons()[i]->GroupText();
    }
    // The whole && test is the condition. Without an argument the groups are just returned; with
    // `1,2,3` against `1,2,2` the answer is an error that quotes the actual groups.
    return !args.empty() && groups != args[0] ? "error: the groups are " + groups : groups;
}

// `editor.rows 1,1,2,2`: the rows' group numbers are these, and each row's level is the text of
// its file in the opened folder.
std::string CheckRows(Platform::Runtime& run, const std::vector<std::string>& args) {
    using LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes::LevelsPanel;
    Platform::Scene scene = run.GetEngine().Scenes().GetSceneByName(LevelEditor::Scripts::LevelEditorInstaller::SceneName);
    auto* context = scene.IsValid() ? Platform::SceneContext::FindIn(scene) : nullptr;
    auto* panel = context != nullptr ? context->GetContainer().TryResolvePtr<LevelsPanel>() : nullptr;
    // The paths are needed as well as the panel, since the files are found under their root
    // folder.
    auto* paths = context != nullptr ? context->GetContainer().TryResolvePtr<LevelEditor::Scripts::LevelEditorPaths>() : nullptr;
    if (panel == nullptr || paths == nullptr) {
        return "error: no level editor";
    }
    std::string groups;
    for (size_t i = 0; i < panel->LevelButtons().size(); ++i) {
        const auto* row = panel->LevelButtons()[i];
        groups += (i == 0 ? "" : ",") + row->GroupText();
        // File names are made from the index counted from 0, while the error message below counts
        // rows from 1.
        const auto file = paths->Root / panel->FolderName() / LevelEditor::Scripts::Core::Utils::SaveLoadUtils::LevelFileName(i);
        const auto text = Platform::Files::TryReadText(file);
        // A missing or unreadable file counts as a difference. The comparison is on the exact
        // text, so a file with the same values but other formatting differs too, as does a row
        // changed since it was saved.
        if (!text || *text != Platform::Json::ToText(row->Level())) {
            return "error: row " + std::to_string(i + 1) + " differs from " + file.filename().string();
        }
    }
    // Compared after the loop, so a differing file is reported ahead of wrong groups.
    if (!args.empty() && groups != args[0]) {
        return "error: the groups are " + groups;
    }
    return groups;
}

} // namespace

// Reads the options, then either exports a pack, plays a scenario or opens the editor. Returns 2
// for a wrong command line and 1 for an invalid scenario, a failed run or an exception; an export
// returns its own code.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<EditorLine> editor = Split(args, error);
    std::optional<Mossgate::CommandLine> line;
    // The game's parser runs only if the split worked, so a message from Split is not overwritten.
    if (editor) {
        line = Mossgate::CommandLine::Parse(editor->rest, {}, error);
    }
    // Autoplay and opening a scene parse correctly but have no meaning here. The error text is
    // then empty, which selects the fallback message.
    if (!line || line->autoplay || line->openScene) {
        std::cerr << "level-editor: " << (error.empty() ? "an option of the game only" : error) << "\n" << Usage;
        return 2;
    }
    // Tested before the export options, so help is printed even if one of those is incomplete.
    if (line->help) {
        std::cout << Usage;
        return 0;
    }
    if (editor->exportFolder || editor->to) {
        if (!editor->exportFolder || !editor->to) {
            std::cerr << Usage;
            return 2;
        }
        // The export returns before a runtime is created, so it needs no window.
        return LevelEditor::Scripts::Core::Utils::ExportPack(*editor->exportFolder, *editor->to, std::cout, std::cerr);
    }

    std::optional<Platform::ScenarioScript> script;
    // The script is loaded before the runtime, both to stop early on errors and because it
    // influences the options below.
    if (line->scenario) {
        script = Platform::ScenarioScript::Load(*line->scenario);
        if (!script->IsValid()) {
            for (const std::string& e : script->errors) {
                std::cout << e << std::endl;
            }
            // Keeps the form of a scenario summary: a script with three errors prints `0 passed, 3
            // failed`.
            std::cout << "0 passed, " << script->errors.size() << " failed" << std::endl;
            return 1;
        }
    }
    // Armed before the runtime is built, so that start-up already runs with the point set.
    if (line->killAt) {
        Platform::KillPoints::Arm(*line->killAt);
    }
    try {
        Platform::RuntimeOptions options;
        options.headless = line->headless;
        // The command line beats the script: `--seed 7` with a script seed of 3 gives 7. With
        // neither, the seed stays unset.
        options.seed = line->seed ? line->seed : script ? script->seed : std::nullopt;
        options.minimumLogLevel = line->logLevel;
        options.screenshotPath = line->screenshot;
        options.appFolder = "mossgate-level-editor";
        options.width = 1280;
        options.height = 720;
        options.title = "Mossgate level editor";
        options.audioDevice = false;
        if (line->dataDir) {
            options.dataDir = *line->dataDir;
        }
        // Only a headless run without a named folder gets a temporary one, so a windowed session
        // keeps its packs and a named folder is used as given.
        options.temporaryDataDir = line->headless && !line->dataDir;
        if (script) {
            options.virtualTime = true;
            options.recordLog = true;
        }
        // Pictures are drawn without a window only if something will use them: a screenshot, or a
        // script that needs them.
        options.rasterizeHeadless = line->headless && (line->screenshot || (script && script->NeedsPictures()));
        Platform::Runtime run(options);
        // The default depends on the runtime's data folder, so it can be worked out only once the
        // runtime exists. In a run with a temporary data folder, packs without `--root` are
        // temporary too.
        const std::filesystem::path root = editor->root ? std::filesystem::path(*editor->root) : run.Data().Root() / "packs";
        Platform::Files::CreateFolders(root);
        // Registered ahead of the scene, whose building happens later and may need the templates.
        LevelEditor::Scripts::LevelEditorInstaller::RegisterTemplates(run.GetEngine().Prefabs());
        const std::string sceneName(LevelEditor::Scripts::LevelEditorInstaller::SceneName);
        // Only registers a builder; the scene is built when it is loaded. The lambda holds its own
        // copy of root for that reason.
        run.GetEngine().Scenes().Register(
            sceneName, [root](Platform::Scene scene) { LevelEditor::Scripts::LevelEditorInstaller::BuildScene(scene, root); });
        Platform::Log::Info("Packs under " + root.string());
        int code = 0;
        if (script) {
            Platform::ScenarioRunnerOptions scenario;
            scenario.out = &std::cout;
            // The runner is given the scene's name to start, so this branch does not load it
            // itself.
            scenario.startScene = sceneName;
            scenario.outputFolder = line->screenshotDir ? std::filesystem::path(*line->screenshotDir) : run.Data().Root();
            scenario.referenceSize = {LevelEditor::Scripts::LevelEditorInstaller::CanvasWidth,
                                      LevelEditor::Scripts::LevelEditorInstaller::CanvasHeight};
            // Declared after the runtime and so destroyed before it, which keeps the runtime
            // references in the commands below valid.
            Platform::ScenarioRunner runner(run, scenario);
            runner.AddDebugCommand("editor.rows", [&run](const std::vector<std::string>& args) { return CheckRows(run, args); });
            runner.AddDebugCommand("editor.groups", [&run](const std::vector<std::string>& args) { return CheckGroups(run, args); });
            runner.AddDebugCommand("editor.selected", [&run](const std::vector<std::string>& args) {
                auto* panel = FindPanel(run);
                if (panel == nullptr) {
                    return std::string("error: no level editor");
                }
                const auto& rows = panel->LevelButtons();
                // The index from 0 is turned into a row number from 1, so the third row has at ==
                // 2 and answers `3`.
                const auto at = std::find(rows.begin(), rows.end(), panel->CurrentLevelButton()) - rows.begin();
                const std::string row = std::to_string(at + 1);
                return !args.empty() && args[0] != row ? "error: row " + row + " is selected" : row;
            });
            runner.AddDebugCommand("editor.select-all", [&run](const std::vector<std::string>&) { return SelectAll(run); });
            const Platform::ScenarioResult result = runner.Run(*script);
            // A failed scenario keeps its temporary data folder and prints the path, so the files
            // it left can be examined. A folder chosen with `--data-dir` is not temporary and
            // needs no such step.
            if (!result.Succeeded() && run.IsDataFolderTemporary()) {
                run.KeepDataFolder();
                std::cout << "data folder kept: " << run.Data().Root().string() << std::endl;
            }
            code = result.Succeeded() ? 0 : 1;
        } else {
            run.GetEngine().Scenes().LoadScene(sceneName);
            // With a frame count the run ends by itself after that many frames; otherwise it goes
            // on until the runtime stops.
            if (line->frames) {
                run.RunFrames(*line->frames);
            } else {
                run.Run();
            }
            // Taken while the runtime is still up, before Quit. A failed screenshot changes the
            // exit code but does not skip the shutdown.
            if (line->screenshot && !run.Screenshot()) {
                std::cerr << "level-editor: the screenshot was not written\n";
                code = 1;
            }
        }
        // The run may have quit already, for example when the window was closed, and must not be
        // told to quit twice.
        if (!run.HasQuit()) {
            run.Quit();
        }
        return code;
    } catch (const std::exception& e) {
        std::cerr << "level-editor: " << e.what() << std::endl;
        // The hint is meant for a missing display, so it is left out when no window was asked for.
        if (!line->headless) {
            std::cerr << "(no display? run with --headless, or SDL_VIDEODRIVER=offscreen)" << std::endl;
        }
        return 1;
    }
}

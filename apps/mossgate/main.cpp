#include "apps/mossgate/CommandLine.h"
#include "game/MossgateRun.h"
#include "sandbox/CoreSandbox.h"
#include "platform/io/DataFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/ScenarioScript.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* StartSceneName = "StartScene";

Platform::RuntimeOptions OptionsFor(const Mossgate::CommandLine& line, const Platform::ScenarioScript* script) {
    Platform::RuntimeOptions options;
    options.headless = line.headless;
    options.seed = line.seed;
    options.settingsOverrides = line.overrides;
    options.screenshotPath = line.screenshot;
    options.defineSettings = Veltrane::App::MossgateRun::DefineSettings;
    if (line.dataDir) {
        options.dataDir = *line.dataDir;
    }
    // Headless and scenario runs never touch the player's saves, and a headless game lives on
    // today's calendar (a scenario keeps its fixed one).
    options.temporaryDataDir = (line.headless || script) && !line.dataDir;
    options.realCalendar = line.headless && !script;
    if (script) {
        // A scenario runs on virtual time, with the window or without, and keeps what its
        // expectations read.
        options.virtualTime = true;
        options.recordLog = true;
        options.recordAudio = true;
    }
    options.rasterizeHeadless = line.headless && (line.screenshot || (script && script->NeedsPictures()));
    return options;
}

int RunScenario(Platform::Runtime& run, const Platform::ScenarioScript& script, const std::string& file) {
    Platform::ScenarioRunnerOptions options;
    options.out = &std::cout;
    options.startScene = StartSceneName;
    Platform::ScenarioRunner runner(run, options);
    // The core's scenario commands (test windows, system-panel checks): scenario runs only.
    Veltrane::Core::CoreSandbox::Register([&runner](std::string name, Veltrane::Core::CoreSandbox::Command command) {
        runner.AddDebugCommand(std::move(name), std::move(command));
    });
    std::cout << "scenario " << file << " (seed " << run.Seed() << ")" << std::endl;
    Platform::ScenarioResult result = runner.Run(script);
    if (!result.Succeeded()) {
        run.KeepDataFolder();
        std::cout << "data folder kept: " << run.Data().Root().string() << std::endl;
        return 1;
    }
    return 0;
}

int RunGame(Platform::Runtime& run, const Mossgate::CommandLine& line) {
    Platform::SceneManager& scenes = run.GetEngine().Scenes();
    if (scenes.IsRegistered(StartSceneName)) {
        scenes.LoadScene(StartSceneName);
    } else {
        scenes.CreateScene("Main");
    }
    if (line.frames) {
        run.RunFrames(static_cast<int>(*line.frames));
    } else {
        run.Run();
    }
    int code = 0;
    if (line.screenshot && !run.Screenshot()) {
        code = 1;
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Mossgate::CommandLine> line = Mossgate::CommandLine::Parse(args, error);
    if (!line) {
        if (error == "help") {
            std::cout << Mossgate::CommandLine::Usage();
            return 0;
        }
        std::cerr << "mossgate: " << error << "\n" << Mossgate::CommandLine::Usage();
        return 2;
    }

    std::optional<Platform::ScenarioScript> script;
    if (line->scenario) {
        script = Platform::ScenarioScript::Load(*line->scenario);
        if (!script->IsValid()) {
            std::cout << "scenario " << *line->scenario << std::endl;
            for (const std::string& e : script->errors) {
                std::cout << e << std::endl;
            }
            std::cout << "0 passed, " << script->errors.size() << " failed" << std::endl;
            return 1;
        }
    }

    try {
        Platform::Runtime run(OptionsFor(*line, script ? &*script : nullptr));
        Veltrane::App::MossgateRun::Register(run);
        if (script) {
            return RunScenario(run, *script, *line->scenario);
        }
        return RunGame(run, *line);
    } catch (const std::exception& e) {
        std::cerr << "mossgate: " << e.what() << std::endl;
        if (!line->headless) {
            std::cerr << "(no display? run with --headless, or SDL_VIDEODRIVER=offscreen)" << std::endl;
        }
        return 1;
    }
}

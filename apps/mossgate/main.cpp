#include "apps/mossgate/CommandLine.h"
#include "battle/scenes/Autoplay.h"
#include "battle/scenes/BattleCommands.h"
#include "core/app/StartingPointer.h"
#include "economy/CurrencyServant.h"
#include "economy/InGamePurchasingServant.h"
#include "game/MossgateRun.h"
#include "game/StartScene.h"
#include "gamedata/PlayerData.h"
#include "gamedata/TutorialData.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/UpgradeBuyer.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Queries.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/testing/NetworkSteps.h"
#include "platform/testing/SandboxScenes.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/ScenarioScript.h"
#include "sandbox/AdsSandbox.h"
#include "sandbox/AnalyticsSandbox.h"
#include "sandbox/BattleSandbox.h"
#include "sandbox/BoostersSandboxCommands.h"
#include "sandbox/ConstructionSandbox.h"
#include "sandbox/CoreSandbox.h"
#include "sandbox/EconomySandbox.h"
#include "sandbox/HeroSandboxCommands.h"
#include "sandbox/LevelsSandbox.h"
#include "sandbox/MenuSandbox.h"
#include "sandbox/MetaSandbox.h"
#include "sandbox/PurchaseSandbox.h"
#include "sandbox/SdkSandbox.h"
#include "sandbox/TimedSandbox.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* StartSceneName = "StartScene";

// The stop signal that arrived (0: none). A signal handler can only set a flag; the frame loop
// turns it into the game's own quit.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    if (stopSignal != 0) {
        // A second one while the first is being handled: the user wants out now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // SDL would put its own handlers over ours otherwise.
    Platform::SdlLibrary::SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

std::string SignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : std::to_string(signal); }

// How a run ended: the code main returns and the reason the last log line gives.
struct Outcome {
    int code = 0;
    std::string reason;
};

// A stop signal becomes the same quit as closing the window (the quit notification, the
// scheduler's shutdown, the scenes' teardown), at the start of the next frame.
class StopOnSignal {
public:
    explicit StopOnSignal(Platform::Runtime& run) {
        auto stop = [&run] {
            if (stopSignal != 0 && !run.GetEngine().IsQuitRequested()) {
                Platform::Log::Info("Stopping on " + SignalName(stopSignal));
                run.GetInput().RequestQuit();
            }
        };
        _frame = run.GetEngine().AddHook(Platform::FramePhase::Input, stop, INT_MIN);
        _suspended = run.GetEngine().AddSuspendedHook(stop);
    }

private:
    Platform::Disposable _frame;
    Platform::Disposable _suspended;
};

// A start-up that fails (a content file missing or damaged) leaves the splash up for ever, and a
// headless run would spin on it: the run ends there instead, with the failure as its reason.
class StopOnFailedStart {
public:
    explicit StopOnFailedStart(Platform::Runtime& run) : _run(run) {
        _frame = run.GetEngine().AddHook(
            Platform::FramePhase::Input, [this] { Check(); }, INT_MIN + 1);
    }
    const std::optional<std::string>& Failure() const { return _failure; }

private:
    void Check() {
        if (_ended) {
            return;
        }
        auto* start = Platform::FindObjectOfType<Veltrane::Core::StartingPointer>(_run.GetEngine().Scenes(), true);
        if (start == nullptr || !start->StartUpTask().IsCompleted()) {
            return;
        }
        _ended = true;
        if (start->StartUpTask().IsFaulted()) {
            _failure = Platform::Describe(start->StartUpTask().Exception());
            Platform::Log::Error("The start failed, the game stops: " + *_failure);
            _run.GetInput().RequestQuit();
        }
    }

    Platform::Runtime& _run;
    Platform::Disposable _frame;
    std::optional<std::string> _failure;
    bool _ended = false;
};

Platform::RuntimeOptions OptionsFor(const Mossgate::CommandLine& line, const Platform::ScenarioScript* script) {
    Platform::RuntimeOptions options;
    options.headless = line.headless;
    // A script whose steps depend on what its seed deals names it; the command line wins.
    options.seed = line.seed ? line.seed : script ? script->seed : std::nullopt;
    options.settingsOverrides = line.overrides;
    if (script) {
        // Scenarios drive the debug menu unless the command line says otherwise.
        options.settingsOverrides.try_emplace("dev.debug_menu", "true");
    }
    options.screenshotPath = line.screenshot;
    options.minimumLogLevel = line.logLevel;
    options.defineSettings = Veltrane::App::MossgateRun::DefineSettings;
    if (line.dataDir) {
        options.dataDir = *line.dataDir;
    }
    // Headless and scenario runs never touch the player's saves, and a headless game lives on
    // today's calendar (a scenario keeps its fixed one).
    options.temporaryDataDir = (line.headless || script) && !line.dataDir;
    // The bot's runs repeat for a seed, so its calendar is the fixed one too.
    options.realCalendar = line.headless && !script && !line.autoplay;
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

using TestScene = std::pair<std::string, Platform::SceneBuilder>;

// The scenes registered for tests (the sandbox's): scenario runs and --open-scene know them, a
// player never meets them.
std::vector<TestScene> TestScenes() {
    std::vector<TestScene> scenes;
    auto add = [&scenes](std::string name, Platform::SceneBuilder builder) { scenes.emplace_back(std::move(name), std::move(builder)); };
    Platform::RegisterSandboxScenes(add);
    Veltrane::App::Scenes::Game::BattleSandbox::Register(add,
                                                         [](std::string, std::function<std::string(const std::vector<std::string>&)>) {});
    Veltrane::Core::CoreSandbox::RegisterScenes(add);
    Veltrane::App::TimeBased::TimedSandbox::RegisterScenes(add);
    return scenes;
}

const TestScene* FindTestScene(const std::vector<TestScene>& scenes, const std::string& name) {
    for (const TestScene& scene : scenes) {
        if (scene.first == name) {
            return &scene;
        }
    }
    return nullptr;
}

// The test scene to open (--open-scene), registered with the run's engine; none for a module scene.
std::optional<std::string> OpenedTestScene(Platform::Runtime& run, const Mossgate::CommandLine& line) {
    const std::vector<TestScene> scenes = TestScenes();
    const TestScene* scene = line.openScene ? FindTestScene(scenes, *line.openScene) : nullptr;
    if (scene == nullptr) {
        return std::nullopt;
    }
    if (!run.GetEngine().Scenes().IsRegistered(scene->first)) {
        run.GetEngine().Scenes().Register(scene->first, scene->second);
    }
    return scene->first;
}

bool HasScreenshotStep(const Platform::ScenarioScript& script) {
    for (const Platform::ScenarioStep& step : script.steps) {
        if (step.verb == Platform::ScenarioVerb::Screenshot) {
            return true;
        }
    }
    return false;
}

// The run of the game and what hangs on it; a scenario's restart replaces both.
struct GameRun {
    Platform::RuntimeOptions options;
    // The module scene opened first after start-up (--open-scene Menu), empty: none.
    std::string firstModule;
    std::unique_ptr<Platform::Runtime> run;
    std::optional<StopOnSignal> stop;

    void Start() {
        run = std::make_unique<Platform::Runtime>(options);
        Veltrane::App::MossgateRun::Register(*run, firstModule);
        stop.emplace(*run);
    }

    // The game was quit; it starts again on the same data folder, with the same seed, its
    // calendar `closedFor` later (time passed while it was closed).
    Platform::Runtime& Restart(Platform::TimeSpan closedFor) {
        Platform::Runtime& old = *run;
        options.dataDir = old.Data().Root();
        options.dataDirHandedOver = old.IsDataFolderTemporary();
        options.seed = old.Seed();
        if (const Platform::FakeClock* clock = old.Fake()) {
            const Platform::DateTime now = clock->UtcNow();
            options.startTime = now + closedFor;
            options.startOffset = clock->LocalOffsetAt(now);
        }
        // The folder passes to the next run, which removes it at its end (unless kept).
        old.KeepDataFolder();
        Platform::Log::Info("Restarting on the same data folder, " + std::to_string(static_cast<long long>(closedFor.TotalSeconds())) +
                            " s later");
        stop.reset();
        run.reset();
        Start();
        return *run;
    }
};

Outcome RunScenario(GameRun& game, const Platform::ScenarioScript& script, const Mossgate::CommandLine& line) {
    Platform::Runtime& run = *game.run;
    Platform::ScenarioRunnerOptions options;
    options.out = &std::cout;
    options.startScene = StartSceneName;
    options.outputFolder = line.screenshotDir ? std::filesystem::path(*line.screenshotDir) : run.Data().Root();
    options.interrupted = [] { return stopSignal != 0; };
    options.restart = [&game](Platform::TimeSpan closedFor) -> Platform::Runtime& { return game.Restart(closedFor); };
    // An opened test scene is where the script starts, as after a `scene` step.
    if (std::optional<std::string> opened = OpenedTestScene(run, line)) {
        options.startScene = *opened;
    }
    Platform::ScenarioRunner runner(run, options);
    // The sandboxes' scenario commands and scenes (test windows, system-panel checks, the SDK
    // stand-ins, levels, analytics, ads, the battle board): scenario runs only.
    const auto addCommand = [&runner](std::string name, std::function<std::string(const std::vector<std::string>&)> command) {
        runner.AddDebugCommand(std::move(name), std::move(command));
    };
    Veltrane::Core::CoreSandbox::Register(addCommand);
    Veltrane::Core::CoreSandbox::RegisterScenes([&runner](std::string name, std::function<void(Platform::Scene)> builder) {
        runner.AddSandboxScene(std::move(name), std::move(builder));
    });
    Veltrane::Core::SdkSandbox::Register(addCommand);
    Veltrane::Core::PurchaseSandbox::Register(addCommand);
    Veltrane::Core::LevelsSandbox::Register(addCommand);
    Veltrane::Core::AnalyticsSandbox::Register(addCommand);
    Veltrane::Core::AdsSandbox::Register(addCommand);
    Veltrane::App::EconomySandbox::Register(addCommand);
    Veltrane::App::TimeBased::TimedSandbox::Register(addCommand);
    Veltrane::App::TimeBased::TimedSandbox::RegisterScenes([&runner](std::string name, std::function<void(Platform::Scene)> builder) {
        runner.AddSandboxScene(std::move(name), std::move(builder));
    });
    Veltrane::Meta::ConstructionSandbox::Register(addCommand);
    Veltrane::App::MetaSandbox::Register(addCommand);
    Veltrane::App::MenuSandbox::Register([&game]() -> Platform::Engine& { return game.run->GetEngine(); }, addCommand);
    Veltrane::App::Scenes::Game::BattleSandbox::Register(
        [&runner](std::string name, std::function<void(Platform::Scene)> builder) {
            runner.AddSandboxScene(std::move(name), std::move(builder));
        },
        addCommand);
    Veltrane::App::Scenes::BattleCommands::Register([&game]() -> Platform::Engine& { return game.run->GetEngine(); }, addCommand);
    Veltrane::App::Scenes::Game::HeroSandboxCommands::Register(addCommand);
    Veltrane::App::Scenes::Game::BoostersSandboxCommands::Register(addCommand);
    std::cout << "scenario " << *line.scenario << " (seed " << run.Seed() << ")" << std::endl;
    if (HasScreenshotStep(script)) {
        std::cout << "screenshots go to " << options.outputFolder.string() << std::endl;
    }
    Platform::ScenarioResult result = runner.Run(script);
    // Screenshots in the (temporary) data folder are what the user asked for: keep them.
    const bool keep = !result.Succeeded() || (!line.screenshotDir && HasScreenshotStep(script));
    Platform::Runtime& last = *game.run;
    if (keep && last.IsDataFolderTemporary()) {
        last.KeepDataFolder();
        std::cout << "data folder kept: " << last.Data().Root().string() << std::endl;
    }
    if (stopSignal != 0) {
        return {128 + stopSignal, "scenario stopped by " + SignalName(stopSignal)};
    }
    if (!result.Succeeded()) {
        return {1, "scenario failed (" + std::to_string(result.failed) + " failed)"};
    }
    return {0, "scenario passed"};
}

Outcome RunGame(Platform::Runtime& run, const Mossgate::CommandLine& line) {
    std::optional<Veltrane::App::Scenes::Autoplay> bot;
    // The bot's run never leaves the machine: the connectivity and time peers are the loopback
    // ones of scenario runs, so a seed plays the same battle wherever it runs.
    std::optional<Platform::NetworkSteps> peers;
    if (line.autoplay) {
        peers.emplace(run);
        Veltrane::App::Scenes::Autoplay::Options options;
        options.levels = line.autoplayLevels;
        options.out = &std::cout;
        options.onFinished = [&run] { run.GetInput().RequestQuit(); };
        options.ui = &run.Ui();
        options.buyUpgrades = [](Platform::Container& menu) {
            using namespace Veltrane::App;
            auto shop = menu.TryResolve<InGamePurchasingServant>();
            auto wallet = menu.TryResolve<CurrencyServant>();
            auto player = menu.TryResolve<PlayerData>();
            auto guns = menu.TryResolve<GunsEquipmentsConfig>();
            auto talents = menu.TryResolve<TalentsUpgradeConfig>();
            auto support = menu.TryResolve<UpgradeSupportAbilitiesConfig>();
            if (!shop || !wallet || !player || !guns || !talents || !support) {
                return std::vector<std::string>{};
            }
            UpgradeBuyer buyer(*shop, *wallet, *player, *guns, *talents, *support);
            // The first gun grade and the first fire-ball grade are what the gun and support
            // tutorials teach: a new player meets them there.
            if (auto tutorials = menu.TryResolve<TutorialData>()) {
                buyer.heldBack = [tutorials](const UpgradeBuyer::Candidate& candidate) {
                    return candidate.next == 0 &&
                           ((candidate.kind == UpgradeBuyer::Kind::Gun && !tutorials->IsComplete(TutorialType::UpgradeGunTutorial)) ||
                            (candidate.kind == UpgradeBuyer::Kind::Support && candidate.ability == AbilityType::FireBall &&
                             !tutorials->IsComplete(TutorialType::UpgradeSupportTutorial)));
                };
            }
            return buyer.BuyAll();
        };
        bot.emplace(run.GetEngine(), std::move(options));
    }
    Platform::SceneManager& scenes = run.GetEngine().Scenes();
    std::optional<StopOnFailedStart> startWatch;
    if (std::optional<std::string> opened = OpenedTestScene(run, line)) {
        // A test scene stands alone, as a scenario's `scene` step loads it.
        scenes.LoadScene(*opened);
    } else if (scenes.IsRegistered(StartSceneName)) {
        startWatch.emplace(run);
        scenes.LoadScene(StartSceneName);
    } else {
        scenes.CreateScene("Main");
    }
    Outcome outcome;
    if (line.frames) {
        const int ran = run.RunFrames(*line.frames);
        if (stopSignal != 0) {
            // Cut short: the count that was asked for did not run.
            outcome = {128 + stopSignal, "stopped by " + SignalName(stopSignal) + " after " + std::to_string(ran) + " of " +
                                             std::to_string(*line.frames) + " frames"};
        } else if (ran < *line.frames) {
            outcome = {0, "quit after " + std::to_string(ran) + " of " + std::to_string(*line.frames) + " frames"};
        } else {
            outcome = {0, std::to_string(ran) + " frames run"};
        }
    } else {
        if (line.headless && !line.autoplay) {
            Platform::Log::Info("Headless without --frames or --scenario: runs until interrupted (Ctrl-C or SIGTERM)");
        }
        run.Run();
        // An open-ended run has no other way to end: a stop signal is its ordinary end.
        outcome = {0, stopSignal != 0 ? "stopped by " + SignalName(stopSignal) : std::string("quit")};
    }
    if (startWatch && startWatch->Failure()) {
        outcome = {1, "the start failed: " + *startWatch->Failure()};
    }
    if (bot) {
        int won = 0;
        for (const auto& report : bot->Reports()) {
            won += report.won ? 1 : 0;
        }
        const std::string played = "the bot played " + std::to_string(bot->Reports().size()) + " of " +
                                   std::to_string(line.autoplayLevels) + " levels, won " + std::to_string(won);
        outcome.reason = bot->IsFinished() ? played : outcome.reason + "; " + played;
        if (!bot->IsFinished() && outcome.code == 0) {
            outcome.code = 1;
        }
        if (bot->NothingLeftReason() && static_cast<int>(bot->Reports().size()) < line.autoplayLevels) {
            // A run short of its count, though nothing went wrong.
            outcome = {1, *bot->NothingLeftReason() + "; " + played};
        }
        if (bot->StuckAt()) {
            // A window nobody answers would hold the run for ever: it ends, as a failure of its own.
            outcome = {3, "the bot is stuck at " + *bot->StuckAt() + "; " + played};
        }
    }
    if (line.screenshot && !run.Screenshot()) {
        outcome = {1, outcome.reason + "; the screenshot was not written"};
    }
    return outcome;
}

// A folder that must already be there; nothing is ever made for an option.
std::optional<std::string> CheckFolder(const std::string& option, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return option + ": the folder " + Mossgate::CommandLine::Quoted(folder.string()) + " does not exist";
    }
    return std::nullopt;
}

std::optional<std::string> CheckPaths(const Mossgate::CommandLine& line) {
    if (line.screenshot) {
        const std::filesystem::path file(*line.screenshot);
        if (file.filename().empty() || std::filesystem::is_directory(file)) {
            return "--screenshot: " + Mossgate::CommandLine::Quoted(*line.screenshot) + " is not a file name";
        }
        const std::filesystem::path parent = file.parent_path();
        if (auto error = CheckFolder("--screenshot", parent.empty() ? "." : parent)) {
            return error;
        }
    }
    if (line.screenshotDir) {
        return CheckFolder("--screenshot-dir", *line.screenshotDir);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::vector<std::string> settingKeys = Veltrane::App::MossgateRun::SettingKeys();
    std::string error;
    std::optional<Mossgate::CommandLine> line = Mossgate::CommandLine::Parse(args, settingKeys, error);
    if (!line) {
        std::cerr << "mossgate: " << error << "\n(mossgate --help lists the options)\n";
        return 2;
    }
    if (line->help) {
        std::cout << Mossgate::CommandLine::Usage(settingKeys);
        return 0;
    }
    if (line->autoplay && line->scenario) {
        std::cerr << "mossgate: --autoplay plays the game itself; it does not go with --scenario\n";
        return 2;
    }
    if (auto problem = CheckPaths(*line)) {
        std::cerr << "mossgate: " << *problem << "\n";
        return 2;
    }
    std::string firstModule;
    if (line->openScene) {
        const std::vector<std::string> modules = Veltrane::App::MossgateScenes::ModuleScenes();
        const std::vector<TestScene> tests = TestScenes();
        if (std::find(modules.begin(), modules.end(), *line->openScene) != modules.end()) {
            firstModule = *line->openScene;
        } else if (FindTestScene(tests, *line->openScene) == nullptr) {
            std::string known;
            for (const std::string& name : modules) {
                known += (known.empty() ? "" : ", ") + name;
            }
            for (const TestScene& scene : tests) {
                known += ", " + scene.first;
            }
            std::cerr << "mossgate: --open-scene: no scene " << Mossgate::CommandLine::Quoted(*line->openScene) << " (known: " << known
                      << ")\n";
            return 2;
        }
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

    if (line->killAt) {
        Platform::KillPoints::Arm(*line->killAt);
    }
    InstallStopSignals();
    try {
        GameRun game;
        game.options = OptionsFor(*line, script ? &*script : nullptr);
        game.firstModule = firstModule;
        game.Start();
        Outcome outcome = script ? RunScenario(game, *script, *line) : RunGame(*game.run, *line);
        game.stop.reset();
        Platform::Runtime& run = *game.run;
        // The quit path (and with it the saves) runs before the last line, so the line is true.
        if (!run.HasQuit()) {
            run.Quit();
        }
        // The game may have switched its log off; the last line is the run's, not the game's.
        run.Log().SetEnabled(true);
        Platform::Log::Info("Exit: " + outcome.reason + " (code " + std::to_string(outcome.code) + ")");
        return outcome.code;
    } catch (const std::exception& e) {
        std::cerr << "mossgate: " << e.what() << std::endl;
        if (!line->headless) {
            std::cerr << "(no display? run with --headless, or SDL_VIDEODRIVER=offscreen)" << std::endl;
        }
        return 1;
    }
}

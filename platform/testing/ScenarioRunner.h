#pragma once

#include "platform/base/TimeSpan.h"
#include "platform/render/Rect.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/ScenarioScript.h"

#include <filesystem>
#include <functional>

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class NetworkSteps;
class Runtime;
struct DrawItem;

struct ScenarioResult {
    int passed = 0;
    int failed = 0;
    // "line N: step: why" for every step that failed (and every line that could not be parsed).
    std::vector<std::string> failures;
    // What was printed.
    std::string transcript;

    bool Succeeded() const noexcept { return failed == 0 && failures.empty(); }
};

struct ScenarioRunnerOptions {
    // Where each step and the final "N passed, N failed" line are printed (null: nowhere; the
    // transcript of the result has them anyway).
    std::ostream* out = nullptr;
    // Loaded (single) before the first step, unless the script starts with a `scene` step or no
    // such scene is registered.
    std::string startScene = "StartScene";
    // The folder `screenshot` steps write under (it must exist; subfolders the script names are
    // made in it). Empty: the run's data folder.
    std::filesystem::path outputFolder;
    // Asked before each step; true stops the script there (an interrupted run), the steps left
    // counting as failed.
    std::function<bool()> interrupted;
    // Longest a `scene` step waits for its scene, in frames.
    int sceneLoadFrames = 600;
    // `restart [after D]`: the run has quit; the host makes the next one on the same data folder,
    // its calendar D later, with the game registered again, and returns it. None: the step fails.
    std::function<Runtime&(TimeSpan closedFor)> restart;
    // The canvas the script's points are measured on (the game's portrait one by default; a
    // landscape tool gives its own).
    glm::vec2 referenceSize{1080.0f, 1920.0f};
};

// Plays a scenario script (ScenarioScript; the language is described in README.md) on a Runtime:
// pointer and key steps go through the run's ScriptedInput, frames run on the engine, and
// expectations read what the run shows and keeps (the render system's last frame, the data folder,
// the preference store, the log and audio records). Every step is printed with its line number,
// then "N passed, N failed". Usable from GoogleTest:
//
//     Runtime run(options);                       // headless, temporary data folder, recordLog
//     ScenarioRunner runner(run);
//     ScenarioResult result = runner.RunText("scene UiDemo\nclick \"Open\"\nwait 0.5s\n"
//                                            "expect text \"Hello\" visible\n");
//     EXPECT_TRUE(result.Succeeded()) << result.transcript;
//
// The run should be on virtual time (headless, or RuntimeOptions::virtualTime), record its log
// (recordLog) and its audio (headless, or recordAudio) for every expectation to be available.
class ScenarioRunner {
public:
    explicit ScenarioRunner(Runtime& run, ScenarioRunnerOptions options = {});
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // The loopback peers the game's endpoint settings point at during the run (NetworkSteps).
    NetworkSteps& Network() noexcept { return *_network; }

    // Test scenes a script may load by name: registered with the engine only when a `scene` step
    // asks for a name the game does not have, so they never reach a player. The sandbox scenes of
    // platform/testing (UiDemo) are added by the constructor.
    void AddSandboxScene(std::string name, SceneBuilder builder);
    bool HasSandboxScene(std::string_view name) const;

    // `debug <command> [args]` steps: a command returns a note for the transcript, or throws to
    // fail the step. Commands added here come first; other names go to the developer overlay's
    // DebugCommands (the game's debug switches).
    using DebugCommand = std::function<std::string(const std::vector<std::string>& args)>;
    void AddDebugCommand(std::string name, DebugCommand command);

    ScenarioResult Run(const ScenarioScript& script);
    ScenarioResult RunText(std::string_view text);
    ScenarioResult RunFile(const std::filesystem::path& file);

private:
    struct Outcome {
        bool ok = true;
        std::string detail;
    };

    Outcome Execute(const ScenarioStep& step);
    Outcome Evaluate(const ScenarioExpectation& e);
    Outcome ExpectText(const ScenarioExpectation& e);
    Outcome ExpectObject(const ScenarioExpectation& e);
    Outcome ExpectFile(const ScenarioExpectation& e);
    Outcome ExpectJson(const ScenarioExpectation& e);
    Outcome ExpectPref(const ScenarioExpectation& e);
    Outcome ExpectEvent(const ScenarioExpectation& e);
    Outcome ExpectLog(const ScenarioExpectation& e);
    Outcome ExpectAudio(const ScenarioExpectation& e);
    Outcome ExpectPixel(const ScenarioExpectation& e);

    Outcome LoadScene(const std::string& name, bool additive);
    Outcome Restart(double closedSeconds);
    Outcome RunFramesChecked(int frames);
    Outcome RunUntilInputIdle();
    Outcome Wait(const ScenarioDuration& duration);
    // The screen point (pixels, bottom-left origin) of a target, or why there is none.
    std::optional<glm::vec2> Locate(const ScenarioTarget& target, std::string& why);
    // The screen centre of an object: a UI rect's, else what the last frame drew under its name.
    std::optional<glm::vec2> LocateObject(GameObject& object) const;
    Outcome RunDebugCommand(const std::string& name, const std::vector<std::string>& args);
    // A runner's command, else the overlay's.
    Outcome RunCommand(const std::string& name, const std::vector<std::string>& args);
    glm::vec2 ToScreen(glm::vec2 reference) const;
    // A text item that can be seen: drawn, not transparent, and on the screen (inside its clip).
    bool IsShown(const DrawItem& item) const;
    // With `within`, only a text whose centre lies in that screen rectangle counts.
    const DrawItem* FindVisibleText(std::string_view text, bool containing, const Rect* within = nullptr) const;
    std::vector<std::string> VisibleTexts() const;
    GameObject* FindObject(std::string_view path) const;
    std::filesystem::path DataPath(const std::string& relative) const;
    // A file of the data folder as text; nullopt when there is none. Throws IoException for
    // what is not a regular file or is too large.
    std::optional<std::string> ReadDataFile(const std::string& relative) const;
    void Print(const std::string& line, ScenarioResult& result);

    // The run the steps act on; a restart replaces it.
    Runtime* _run;
    ScenarioRunnerOptions _options;
    std::map<std::string, SceneBuilder, std::less<>> _sandbox;
    // The scene a `scene` step last loaded alone: a restart starts there again (else in the
    // start scene).
    std::string _restartScene;
    std::map<std::string, DebugCommand, std::less<>> _commands;
    std::unique_ptr<NetworkSteps> _network;
    bool _pressed = false;
    glm::vec2 _pointer{0.0f};
};

} // namespace Platform

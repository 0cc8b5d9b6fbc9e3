/*
 * Plays a parsed scenario script against a Runtime and turns every step into a passed or failed
 * line of a transcript. Run hands the steps in order to Execute, which drives input, clock, files,
 * network and scenes, and sends expectations to Evaluate and its Expect methods. Most steps
 * advance the app through RunFramesChecked, so a quit or suspended app shows up as a failed step.
 * The last pointer position, whether a press is held and the scene to return to are kept between
 * steps. Restart swaps the Runtime behind _run, so references taken from the old one must not be
 * used after it.
 */
#include "platform/testing/ScenarioRunner.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/Clock.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/base/LogSinks.h"
#include "platform/crypto/AesCipher.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Settings.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/SdkServices.h"
#include "platform/testing/NetworkSteps.h"
#include "platform/testing/SandboxScenes.h"
#include "platform/testing/SdkSteps.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Platform {
namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Lets a file that ends in a newline still count as a single line in ExpectFile and ExpectJson.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

// "A.B[2].C" or "A.B.2.C" -> the value, or null.
const nlohmann::json* Member(const nlohmann::json& root, std::string_view path) {
    // The result points into root, so root must outlive it. An empty path gives root itself.
    const nlohmann::json* node = &root;
    std::string segment;
    auto step = [&](const std::string& name) -> bool {
        // Objects are tried first, so digits in a path are a plain key there: "A.2" looks up the
        // key "2" if A is an object and the third element if A is an array.
        if (node->is_object()) {
            auto it = node->find(name);
            if (it == node->end()) {
                return false;
            }
            node = &*it;
            return true;
        }
        if (node->is_array() && !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) {
            const size_t index = std::stoul(name);
            if (index >= node->size()) {
                return false;
            }
            node = &(*node)[index];
            return true;
        }
        return false;
    };
    // Runs one step past the end with a made-up '.', which flushes the last segment. "A.B[2].C" is
    // cut into A, B, 2 and C; the '.' after ']' finds an empty segment and is skipped.
    for (size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '.';
        if (c == '.' || c == '[' || c == ']') {
            if (!segment.empty()) {
                if (!step(segment)) {
                    return nullptr;
                }
                segment.clear();
            }
        } else {
            segment += c;
        }
    }
    return node;
}

// Strings keep their quotes, so a failure message tells the text "5" from the number 5.
std::string Show(const nlohmann::json& value) { return value.is_string() ? Quote(value.get<std::string>()) : value.dump(); }

// Compares an actual value with the script's value.
bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
    // order is -1, 0 or 1 and has a meaning only when ordered is true. Pairs with no order, such
    // as booleans, null, arrays, or a number against a script string, leave ordered false.
    int order = 0;
    bool ordered = false;
    // Both sides become doubles, so 5 in a file equals 5.0 in the script.
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>();
        const double b = expected.get<double>();
        order = a < b ? -1 : (a > b ? 1 : 0);
        ordered = true;
    } else if (actual.is_string() && expected.is_string()) {
        // Texts are ordered character by character, not by numeric value: "10" comes before "9".
        // The mixed case below has the same order, so "10" in a file counts as less than 9 in the
        // script.
        const int c = actual.get<std::string>().compare(expected.get<std::string>());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        ordered = true;
    } else if (actual.is_string() && !expected.is_string()) {
        // "5" in a file against 5 in the script: compare the texts.
        const int c = actual.get<std::string>().compare(expected.dump());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        ordered = true;
    }
    // Without an order, equality falls back to JSON equality, which covers booleans, null, arrays
    // and objects; the size comparisons further down then fail.
    if (op == "==") {
        return ordered ? order == 0 : actual == expected;
    }
    if (op == "!=") {
        return ordered ? order != 0 : actual != expected;
    }
    if (!ordered) {
        return false;
    }
    if (op == "<") {
        return order < 0;
    }
    if (op == "<=") {
        return order <= 0;
    }
    if (op == ">") {
        return order > 0;
    }
    return order >= 0; // ">="
}

// Drops the quotes of strings so the value can be matched with the plain text of a script
// parameter: 3 gives "3", true gives "true" and "gold" gives gold.
std::string FieldText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

// Brings the accepted spellings of a flag to "1" or "0" before comparing, so "True" matches "1".
// Other texts are compared as they stand.
bool SameFlag(const std::string& actual, const std::string& expected) {
    auto normal = [](const std::string& s) {
        if (s == "true" || s == "True" || s == "1") {
            return std::string("1");
        }
        if (s == "false" || s == "False" || s == "0") {
            return std::string("0");
        }
        return s;
    };
    return normal(actual) == normal(expected);
}

// Rectangles that don't meet give a zero size instead of a negative one. For x ranges 0 to 10 and
// 20 to 30, x0 is 20 and x1 is 10, so the width -10 becomes 0, which IsShown reads as not visible.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

} // namespace

// The runner keeps a pointer to the Runtime, since Restart replaces it; the Runtime must live as
// long as it is the current one. The network steps are bound to the same Runtime and have to be
// rebound along with it.
ScenarioRunner::ScenarioRunner(Runtime& run, ScenarioRunnerOptions options)
    : _run(&run), _options(std::move(options)), _network(std::make_unique<NetworkSteps>(run)) {
    RegisterSandboxScenes(*this);
}

ScenarioRunner::~ScenarioRunner() = default;

// Just stores the builder; LoadScene registers it with the scene manager when a script first asks
// for the name. Adding a name again replaces its builder.
void ScenarioRunner::AddSandboxScene(std::string name, SceneBuilder builder) { _sandbox[std::move(name)] = std::move(builder); }

bool ScenarioRunner::HasSandboxScene(std::string_view name) const { return _sandbox.find(name) != _sandbox.end(); }

// A name given again replaces the earlier command. RunCommand looks here before it asks the
// overlay, so a command added here hides an overlay command of the same name.
void ScenarioRunner::AddDebugCommand(std::string name, DebugCommand command) { _commands[std::move(name)] = std::move(command); }

void ScenarioRunner::Print(const std::string& line, ScenarioResult& result) {
    result.transcript += line;
    result.transcript += '\n';
    if (_options.out) {
        *_options.out << line << '\n';
        // Flushed line by line, so the output up to this point is kept even if a later step ends
        // the process.
        _options.out->flush();
    }
}

ScenarioResult ScenarioRunner::RunText(std::string_view text) { return Run(ScenarioScript::Parse(text)); }

ScenarioResult ScenarioRunner::RunFile(const std::filesystem::path& file) { return Run(ScenarioScript::Load(file)); }

ScenarioResult ScenarioRunner::Run(const ScenarioScript& script) {
    ScenarioResult result;
    // A script with parse errors runs no step at all; its errors are printed and counted as the
    // failures.
    if (!script.IsValid()) {
        for (const std::string& error : script.errors) {
            Print(error, result);
            result.failures.push_back(error);
        }
        result.failed = static_cast<int>(script.errors.size());
        Print(std::to_string(result.passed) + " passed, " + std::to_string(result.failed) + " failed", result);
        return result;
    }

    // A script that opens with a scene step chooses its own scene, so loading the start scene
    // first would be wasted and could leave traces in the test.
    const bool startsWithScene = !script.steps.empty() && script.steps.front().verb == ScenarioVerb::Scene;
    if (!startsWithScene && !_options.startScene.empty() && _run->GetEngine().Scenes().IsRegistered(_options.startScene)) {
        Outcome start = LoadScene(_options.startScene, false);
        // A start scene that fails to load counts as one failure, but the steps still run.
        if (!start.ok) {
            const std::string line = "start: " + start.detail;
            Print(line, result);
            result.failures.push_back(line);
            ++result.failed;
        }
    }

    for (size_t index = 0; index < script.steps.size(); ++index) {
        const ScenarioStep& step = script.steps[index];
        // Asked between steps, so a step under way is finished first. The steps left all count as
        // failed but share one failure line: stopping before index 7 of 10 adds 3 to failed.
        if (_options.interrupted && _options.interrupted()) {
            const std::string line = "interrupted: " + std::to_string(script.steps.size() - index) + " steps not run";
            Print(line, result);
            result.failures.push_back(line);
            result.failed += static_cast<int>(script.steps.size() - index);
            break;
        }
        Outcome outcome;
        // An exception ends just its own step; it becomes a failed outcome and the script goes on.
        try {
            outcome = Execute(step);
        } catch (const std::exception& e) {
            outcome = {false, std::string("error: ") + e.what()};
        }
        char number[16];
        // Pads the line number to four places so that the transcript's columns line up.
        std::snprintf(number, sizeof number, "%4d", step.line);
        std::string line = std::string(number) + (outcome.ok ? "  ok    " : "  FAIL  ") + step.source;
        if (!outcome.detail.empty()) {
            line += (outcome.ok ? "  (" : "  -- ") + outcome.detail + (outcome.ok ? ")" : "");
        }
        Print(line, result);
        if (outcome.ok) {
            ++result.passed;
        } else {
            ++result.failed;
            result.failures.push_back("line " + std::to_string(step.line) + ": " + step.source + ": " + outcome.detail);
        }
    }
    Print(std::to_string(result.passed) + " passed, " + std::to_string(result.failed) + " failed", result);
    return result;
}

// ---- running frames --------------------------------------------------------------------------

ScenarioRunner::Outcome ScenarioRunner::RunFramesChecked(int frames) {
    // Zero frames succeed even after a quit, so a step with nothing left to wait for doesn't fail
    // here.
    if (frames <= 0) {
        return {};
    }
    if (_run->HasQuit()) {
        return {false, "the app has quit"};
    }
    // The Runtime may stop early. A count below the request fails the step, and HasQuit then tells
    // a quit from an app in the background.
    const int ran = _run->RunFrames(frames);
    if (ran < frames) {
        if (_run->HasQuit()) {
            return {false, "the app quit after " + std::to_string(ran) + " of " + std::to_string(frames) + " frames"};
        }
        return {false, "the app is in the background (" + std::to_string(ran) + " of " + std::to_string(frames) + " frames ran)"};
    }
    return {};
}

// Runs as many frames as the queued input still needs, so a step returns after the app has
// received its events.
ScenarioRunner::Outcome ScenarioRunner::RunUntilInputIdle() {
    return RunFramesChecked(static_cast<int>(_run->Scripted().FramesUntilIdle()));
}

// Lets time pass in the way the app's state allows. A length given in frames is turned into
// seconds while suspended: 30 frames at a step of 1/60 are 0.5 seconds.
ScenarioRunner::Outcome ScenarioRunner::Wait(const ScenarioDuration& duration) {
    const double step = _run->Options().frameStep;
    if (_run->GetEngine().IsSuspended()) {
        // In the background no frames run; real and device time still pass.
        _run->PassSuspendedTime(duration.seconds ? duration.amount : duration.amount * step);
        return {};
    }
    return RunFramesChecked(duration.Frames(step));
}

ScenarioRunner::Outcome ScenarioRunner::LoadScene(const std::string& name, bool additive) {
    SceneManager& scenes = _run->GetEngine().Scenes();
    // A scene already registered with the engine wins over a sandbox scene of the same name. The
    // sandbox one is registered on demand, which also covers the new Runtime after a restart.
    if (!scenes.IsRegistered(name)) {
        auto sandbox = _sandbox.find(name);
        if (sandbox == _sandbox.end()) {
            return {false, "no scene is registered as '" + name + "'"};
        }
        scenes.Register(name, sandbox->second);
    }
    Task<Scene> load = scenes.LoadSceneAsync(name, additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    // The load is asynchronous and needs frames to make progress. The frame limit keeps a load
    // that doesn't finish from hanging the script.
    for (int i = 0; i < _options.sceneLoadFrames && !load.IsCompleted(); ++i) {
        Outcome frame = RunFramesChecked(1);
        if (!frame.ok) {
            return frame;
        }
    }
    if (!load.IsCompleted()) {
        return {false, "the scene did not load in " + std::to_string(_options.sceneLoadFrames) + " frames"};
    }
    // Result rethrows what the load threw, which is the way to get at the message for the failed
    // step.
    if (!load.IsCompletedSuccessfully()) {
        try {
            load.Result();
        } catch (const std::exception& e) {
            return {false, std::string("the scene failed to load: ") + e.what()};
        }
    }
    if (!load.Result().IsValid()) {
        return {false, "the scene did not load"};
    }
    return {};
}

// ---- finding things on screen ----------------------------------------------------------------

glm::vec2 ScenarioRunner::ToScreen(glm::vec2 reference) const {
    // Script points count y down from the top in reference units, while screen y counts up from
    // the bottom. With a reference of 1080 x 1920 and a screen of 540 x 960, the point (270, 480)
    // becomes x = 270 * 540 / 1080 = 135 and y = 960 - 240 = 720.
    const glm::vec2 size = glm::vec2(_run->Render().ScreenSize());
    return {reference.x * size.x / _options.referenceSize.x, size.y - reference.y * size.y / _options.referenceSize.y};
}

// Text counts as shown when neither of its colours is fully transparent and some part of it lies
// on the screen and inside its clip. Whether another item covers it is not looked at.
bool ScenarioRunner::IsShown(const DrawItem& item) const {
    if (item.kind != DrawKind::Text || !item.visible || item.color.a <= 0.0f || item.style.color.a <= 0.0f) {
        return false;
    }
    const glm::vec2 size = glm::vec2(_run->Render().ScreenSize());
    Rect shown = Intersect(item.Bounds(), Rect(0.0f, 0.0f, size.x, size.y));
    if (item.clipped) {
        shown = Intersect(shown, item.clip);
    }
    return shown.width > 0.0f && shown.height > 0.0f;
}

// Searches the last frame drawn, so a change made since then is not seen until a frame has run.
// The first match in the frame's order wins. The pointer belongs to that frame and must not be
// kept while further frames run.
const DrawItem* ScenarioRunner::FindVisibleText(std::string_view text, bool containing, const Rect* within) const {
    for (const DrawItem& item : _run->Render().LastFrame().screen) {
        // The centre of the unclipped bounds decides whether a text lies in the area, so one that
        // merely overlaps the edge may be left out.
        if (!IsShown(item) || (within && !within->Contains(item.Bounds().Center()))) {
            continue;
        }
        // Compared without rich text tags, so a script writes the text as the player reads it.
        const std::string plain = FontLibrary::PlainText(item.text, item.style.richText);
        if (containing ? plain.find(text) != std::string::npos : plain == text) {
            return &item;
        }
    }
    return nullptr;
}

// Gives each text once, in the order of the frame, without empty ones; ExpectText lists them when
// a text is missing.
std::vector<std::string> ScenarioRunner::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const DrawItem& item : _run->Render().LastFrame().screen) {
        if (!IsShown(item)) {
            continue;
        }
        std::string text = FontLibrary::PlainText(item.text, item.style.richText);
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

// Splits at the first slash: "Canvas/Panel/CloseButton" looks for a root named Canvas and then for
// the child path Panel/CloseButton. Activity is not checked here, because ExpectObject also has to
// find inactive objects; callers that need an active one test it themselves.
GameObject* ScenarioRunner::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const Scene& scene : _run->GetEngine().Scenes().LoadedScenes(true)) {
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            GameObject& root = scene.Root(i);
            if (root.IsDestroyed() || root.Name() != rootName) {
                continue;
            }
            if (rest.empty()) {
                return &root;
            }
            // A root of the right name without that child doesn't end the search, as another root
            // or loaded scene may have the same name.
            if (GameObject* found = root.FindChild(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Turns a script target into a screen point. When it gives nothing, why holds the reason for the
// step's failure message. A step without a target uses the last pointer position.
std::optional<glm::vec2> ScenarioRunner::Locate(const ScenarioTarget& target, std::string& why) {
    switch (target.kind) {
    case ScenarioTarget::Kind::None: return _pointer;
    case ScenarioTarget::Kind::Point: return ToScreen(target.point);
    case ScenarioTarget::Kind::Text:
    case ScenarioTarget::Kind::TextContaining: {
        const DrawItem* item = FindVisibleText(target.text, target.kind == ScenarioTarget::Kind::TextContaining);
        if (!item) {
            why = "no visible " + target.Describe();
            return std::nullopt;
        }
        // Aims at the middle of the part left by the clip, so the click doesn't land on a cut-off
        // area. Bounds from 0 to 100 clipped to 60 to 200 give 80, not 50.
        Rect shown = item->Bounds();
        if (item->clipped) {
            shown = Intersect(shown, item->clip);
        }
        return shown.Center();
    }
    case ScenarioTarget::Kind::Path: {
        GameObject* object = FindObject(target.text);
        if (!object) {
            why = "no object at " + target.text;
            return std::nullopt;
        }
        // Checked before the position, so the message tells an inactive object from one that is
        // off screen.
        if (!object->ActiveInHierarchy()) {
            why = target.text + " is not active";
            return std::nullopt;
        }
        if (auto center = LocateObject(*object)) {
            return center;
        }
        why = target.text + " is not on screen";
        return std::nullopt;
    }
    }
    why = "no target";
    return std::nullopt;
}

// UI objects are located by their layout, and their centre must lie on the screen, edges included.
// Other objects are looked up in the last frame by name alone, so the item found there may belong
// to a namesake.
std::optional<glm::vec2> ScenarioRunner::LocateObject(GameObject& object) const {
    if (dynamic_cast<RectTransform*>(&object.GetTransform()) && object.GetComponentInParent<Canvas>()) {
        // Brings the layout up to date first; otherwise the point could come from before the
        // latest change.
        Canvas::ForceUpdateCanvases();
        const glm::vec2 center = UiQueries::ScreenPointOf(object);
        const glm::vec2 size = glm::vec2(_run->Render().ScreenSize());
        if (center.x >= 0.0f && center.y >= 0.0f && center.x <= size.x && center.y <= size.y) {
            return center;
        }
        return std::nullopt;
    }
    if (const DrawItem* item = _run->Render().LastFrame().FindNamed(object.Name()); item && item->visible) {
        return item->Bounds().Center();
    }
    return std::nullopt;
}

ScenarioRunner::Outcome ScenarioRunner::RunCommand(const std::string& name, const std::vector<std::string>& args) {
    auto command = _commands.find(name);
    if (command == _commands.end()) {
        return RunDebugCommand(name, args);
    }
    std::string note = command->second(args);
    // The same rule as the overlay's commands: an answer "error: ..." fails the step.
    return {!note.starts_with("error: "), note};
}

// No overlay and an unknown command both leave answer empty and fail in the same way. An answer
// that starts with "error: " fails with its text; any other answer becomes the note of the passed
// step.
ScenarioRunner::Outcome ScenarioRunner::RunDebugCommand(const std::string& name, const std::vector<std::string>& args) {
    DevOverlay* overlay = DevOverlay::TryCurrent();
    std::optional<std::string> answer = overlay ? overlay->Commands().Run(name, args) : std::nullopt;
    if (!answer) {
        return {false, "no debug command '" + name + "'"};
    }
    if (answer->starts_with("error: ")) {
        return {false, *answer};
    }
    return {true, *answer};
}

// ---- steps -----------------------------------------------------------------------------------

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScenarioStep& step) {
    // Input steps queue their events and then run frames until these are used up, so the next step
    // already meets their effect. A target that can't be located fails the step before anything is
    // queued.
    ScriptedInput& scripted = _run->Scripted();
    const double frameStep = _run->Options().frameStep;
    std::string why;
    switch (step.verb) {
    case ScenarioVerb::Scene: {
        Outcome loaded = LoadScene(step.name, step.flag);
        // For this verb the flag means additive. Only a scene that replaced the others is
        // remembered as the one to load again after a restart.
        if (loaded.ok && !step.flag) {
            _restartScene = step.name;
        }
        return loaded;
    }
    case ScenarioVerb::Frames: return RunFramesChecked(step.count);
    case ScenarioVerb::Wait: return Wait(step.duration);
    case ScenarioVerb::WaitUntil: {
        // The condition is checked before the first frame and after each one. A limit of 3 frames
        // therefore allows four checks, and a condition that already holds costs no frame.
        const int limit = step.duration.Frames(frameStep);
        for (int frame = 0;; ++frame) {
            Outcome check = Evaluate(step.expect);
            if (check.ok) {
                return {true, frame == 0 ? std::string() : "after " + std::to_string(frame) + " frames"};
            }
            if (frame >= limit) {
                return {false, "not within " + std::to_string(limit) + " frames: " + check.detail};
            }
            Outcome ran = RunFramesChecked(1);
            if (!ran.ok) {
                return {false, ran.detail + "; " + check.detail};
            }
        }
    }
    case ScenarioVerb::Click:
    case ScenarioVerb::Press: {
        auto at = Locate(step.from, why);
        if (!at) {
            return {false, why};
        }
        if (step.verb == ScenarioVerb::Click) {
            scripted.Click(*at);
        } else {
            scripted.Press(*at);
            // Remembers that the press is held, so that a later hold or release needs no target.
            _pressed = true;
        }
        _pointer = *at;
        return RunUntilInputIdle();
    }
    case ScenarioVerb::Hold: {
        const int frames = step.duration.Frames(frameStep, 1);
        // Without a target the earlier press simply stays down while frames pass. With one, the
        // hold is a whole gesture of its own, so nothing is left pressed afterwards.
        if (step.from.kind == ScenarioTarget::Kind::None) {
            if (!_pressed) {
                return {false, "nothing is pressed (press first)"};
            }
            return RunFramesChecked(frames);
        }
        auto at = Locate(step.from, why);
        if (!at) {
            return {false, why};
        }
        scripted.Hold(*at, frames);
        _pointer = *at;
        _pressed = false;
        return RunUntilInputIdle();
    }
    case ScenarioVerb::Release: {
        std::optional<glm::vec2> at = _pointer;
        if (step.from.kind != ScenarioTarget::Kind::None) {
            at = Locate(step.from, why);
            if (!at) {
                return {false, why};
            }
        } else if (!_pressed) {
            return {false, "nothing is pressed"};
        }
        // Moves to the new place before letting go, so the app gets a move ahead of the release
        // instead of a jump.
        if (*at != _pointer) {
            scripted.MoveTo(*at);
        }
        scripted.Release(*at);
        _pointer = *at;
        _pressed = false;
        return RunUntilInputIdle();
    }
    case ScenarioVerb::Drag: {
        auto from = Locate(step.from, why);
        if (!from) {
            return {false, why};
        }
        // Both ends are located before the drag begins. A destination that moves while the drag is
        // running is not followed.
        auto to = Locate(step.to, why);
        if (!to) {
            return {false, why};
        }
        scripted.Drag(*from, *to, step.duration.Frames(frameStep, 1));
        _pointer = *to;
        _pressed = false;
        return RunUntilInputIdle();
    }
    case ScenarioVerb::Key: scripted.Key(step.key); return RunUntilInputIdle();
    case ScenarioVerb::Type: scripted.Text(step.text); return RunUntilInputIdle();
    case ScenarioVerb::Focus: scripted.Focus(step.flag); return RunUntilInputIdle();
    // No frame runs here. While the app is in the background, steps that need frames fail, whereas
    // Wait lets suspended time pass.
    case ScenarioVerb::Background: _run->GetInput().EnterBackground(); return {};
    case ScenarioVerb::Foreground: _run->GetInput().EnterForeground(); return {};
    // Just places the request; the app acts on it when a later step runs frames.
    case ScenarioVerb::Quit: _run->GetInput().RequestQuit(); return {};
    case ScenarioVerb::KillAt: Platform::KillPoints::Arm(step.text); return {};
    case ScenarioVerb::Restart: return Restart(step.duration.amount);
    // Does the whole trip to the background and back in one step. The time must pass between the
    // two calls, so that the app returns to find it gone.
    case ScenarioVerb::Suspend: {
        const double seconds = step.duration.seconds ? step.duration.amount : step.duration.amount * frameStep;
        Input& input = _run->GetInput();
        input.EnterBackground();
        _run->PassSuspendedTime(seconds);
        input.EnterForeground();
        return {};
    }
    case ScenarioVerb::ClockAdvance:
    case ScenarioVerb::ClockJump:
    case ScenarioVerb::ClockSet:
    case ScenarioVerb::ClockZone: {
        // The clock steps need a fake clock, since the system clock can't be moved by a script.
        FakeClock* clock = _run->Fake();
        if (!clock) {
            return {false, "this run uses the system clock"};
        }
        if (step.verb == ScenarioVerb::ClockAdvance) {
            clock->Advance(TimeSpan::FromSeconds(step.duration.amount));
        } else if (step.verb == ScenarioVerb::ClockJump) {
            clock->Jump(TimeSpan::FromSeconds(step.duration.amount));
            // Jump and set shift the device clock itself, so the network steps are told by how
            // much. A plain advance is not passed on.
            _network->DeviceClockMoved(TimeSpan::FromSeconds(step.duration.amount));
        } else if (step.verb == ScenarioVerb::ClockSet) {
            auto when = DateTime::TryParseIso(step.name);
            if (!when) {
                return {false, "'" + step.name + "' is not an ISO 8601 time"};
            }
            // Must be read before Set, because the shift is the difference: from 10:00 to 12:00
            // the network steps get two hours.
            const DateTime before = clock->UtcNow();
            clock->Set(*when);
            _network->DeviceClockMoved(clock->UtcNow() - before);
        } else {
            const std::string& z = step.name;
            int hours = 0;
            int minutes = 0;
            char sign = 0;
            // The length and the fixed places of sign and colon are checked as well, since sscanf
            // alone would also accept a short form such as "+3:0".
            if (z.size() != 6 || (z[0] != '+' && z[0] != '-') || z[3] != ':' ||
                std::sscanf(z.c_str(), "%c%2d:%2d", &sign, &hours, &minutes) != 3 || hours > 14 || minutes > 59) {
                return {false, "'" + z + "' is not a zone offset like +03:00"};
            }
            // The sign is applied to the whole span, not just the hours: "-05:30" becomes minus
            // five and a half hours.
            const TimeSpan offset(hours, minutes, 0);
            clock->SetLocalOffset(sign == '-' ? TimeSpan::Zero() - offset : offset);
        }
        return {true, "now " + clock->UtcNow().ToIsoString()};
    }
    case ScenarioVerb::WriteFile: {
        const auto path = DataPath(step.name);
        // Creates the parent folders first, so a script can write into a folder the app has not
        // made yet.
        Files::CreateFolders(path.parent_path());
        Files::WriteText(path, step.text);
        return {};
    }
    case ScenarioVerb::DeleteFile:
        // A missing file is noted but passes, since the file is gone either way.
        if (!Files::DeleteFile(DataPath(step.name))) {
            return {true, "there was no such file"};
        }
        return {};
    case ScenarioVerb::Screenshot: {
        // Before the first frame there is nothing to capture, so one is run.
        if (_run->Render().FrameCount() == 0) {
            Outcome frame = RunFramesChecked(1);
            if (!frame.ok) {
                return frame;
            }
        }
        const std::filesystem::path folder = _options.outputFolder.empty() ? _run->Data().Root() : _options.outputFolder;
        // The folder itself must exist already; just the subfolders named in the step are created.
        if (!Files::FolderExists(folder)) {
            return {false, "the screenshot folder " + folder.string() + " does not exist"};
        }
        const std::filesystem::path path = folder / step.name;
        Files::CreateFolders(path.parent_path());
        if (!_run->Screenshot(path.string())) {
            return {false, "no picture was written to " + path.string()};
        }
        // Named as the script names it: the folder is the run's to say, and transcripts stay alike.
        return {true, "wrote " + step.name};
    }
    case ScenarioVerb::Network:
    // Passes as soon as the call returns; an exception from it is turned into a failure by Run.
    case ScenarioVerb::TimeService: return {true, _network->Execute(step)};
    case ScenarioVerb::Debug: return RunCommand(step.name, step.args);
    case ScenarioVerb::Expect: return Evaluate(step.expect);
    case ScenarioVerb::Sdk: {
        SdkStepResult result = RunSdkStep(_run->Sdk(), step, _run->Options().frameStep);
        return {result.ok, result.detail};
    }
    }
    return {false, "unknown step"};
}

ScenarioRunner::Outcome ScenarioRunner::Restart(double closedSeconds) {
    if (!_options.restart) {
        return {false, "this run cannot start the game again (the runner was given no restart)"};
    }
    // Quit as a closed window does: the quit notification (and every quit-time save), the
    // scheduler's shutdown, the scenes' teardown.
    if (!_run->HasQuit()) {
        // A suspended app runs no frames, so it must come to the foreground before it can act on
        // the quit request.
        if (_run->GetEngine().IsSuspended()) {
            _run->GetInput().EnterForeground();
        }
        _run->GetInput().RequestQuit();
        _run->RunFrames(1);
        // If one frame was not enough for the request, the quit is carried out directly, so the
        // old run has ended before the next one starts.
        if (!_run->HasQuit()) {
            _run->Quit();
        }
    }
    // The network steps let go of the old Runtime before the restart callback replaces it, and are
    // tied to the new one right after.
    _network->Detach();
    Runtime& next = _options.restart(TimeSpan::FromSeconds(closedSeconds));
    _run = &next;
    _network->Rebind(next);
    // The press and the pointer position belong to the old run's input and mean nothing in the new
    // one.
    _pressed = false;
    _pointer = glm::vec2(0.0f);
    // Goes back to the last scene a script step loaded on its own, or else to the start scene.
    // Sandbox names are accepted too, though the new Runtime has not registered them yet;
    // LoadScene does that. If the name is unknown, the restart passes without loading a scene.
    const std::string& startScene = _restartScene.empty() ? _options.startScene : _restartScene;
    if (!startScene.empty() && (_run->GetEngine().Scenes().IsRegistered(startScene) || _sandbox.contains(startScene))) {
        Outcome start = LoadScene(startScene, false);
        if (!start.ok) {
            return start;
        }
    }
    const FakeClock* clock = _run->Fake();
    return {true, clock ? "now " + clock->UtcNow().ToIsoString() : std::string()};
}

std::filesystem::path ScenarioRunner::DataPath(const std::string& relative) const {
    return _run->Data().Root() / std::filesystem::path(relative);
}

std::optional<std::string> ScenarioRunner::ReadDataFile(const std::string& relative) const {
    // The script names the file: a pipe or device there must fail the step, not hang the run.
    constexpr size_t MaxDataFileSize = 64u << 20;
    // The limit 64u << 20 is 67,108,864 bytes, or 64 MiB.
    const std::filesystem::path path = DataPath(relative);
    std::error_code ec;
    // With an error code this doesn't throw; a path that can't be examined is reported as missing.
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    return Files::ReadRegularText(path, MaxDataFileSize);
}

// ---- expectations ----------------------------------------------------------------------------

ScenarioRunner::Outcome ScenarioRunner::Evaluate(const ScenarioExpectation& e) {
    // WaitUntil calls this once per frame, so a check should be repeatable. A debug expectation
    // runs its command at each check, up to limit + 1 times.
    switch (e.kind) {
    case ScenarioExpectKind::Text: return ExpectText(e);
    case ScenarioExpectKind::Object: return ExpectObject(e);
    case ScenarioExpectKind::File: return ExpectFile(e);
    case ScenarioExpectKind::Json: return ExpectJson(e);
    case ScenarioExpectKind::Pref: return ExpectPref(e);
    case ScenarioExpectKind::Event: return ExpectEvent(e);
    case ScenarioExpectKind::Log: return ExpectLog(e);
    case ScenarioExpectKind::Audio: return ExpectAudio(e);
    case ScenarioExpectKind::Pixel: return ExpectPixel(e);
    case ScenarioExpectKind::Debug: return RunCommand(e.subject, e.args);
    case ScenarioExpectKind::Sdk: {
        // The note names the call found: the transcript shows on which frame it happened.
        SdkStepResult result = ExpectSdkCall(_run->Sdk(), e);
        return {result.ok, result.ok ? std::string() : result.detail};
    }
    }
    return {false, "unknown expectation"};
}

// Here e.file holds the path of an object, not a file; when given, just texts inside that object's
// screen rectangle count.
ScenarioRunner::Outcome ScenarioRunner::ExpectText(const ScenarioExpectation& e) {
    std::optional<Rect> within;
    if (!e.file.empty()) {
        GameObject* object = FindObject(e.file);
        if (!object || !object->ActiveInHierarchy()) {
            return {false, "no active object at " + e.file};
        }
        Canvas::ForceUpdateCanvases();
        within = UiQueries::ScreenRectOf(*object);
    }
    const bool visible = FindVisibleText(e.subject, e.containing, within ? &*within : nullptr) != nullptr;
    // Passes for a visible text that is wanted and for a missing one that is not.
    if (visible != e.negate) {
        return {};
    }
    if (e.negate) {
        return {false, "the text is visible"};
    }
    std::string shown;
    for (const std::string& text : VisibleTexts()) {
        shown += (shown.empty() ? "" : ", ") + Quote(text);
        // Stops soon after 200 characters to keep the failure line readable; the text that crosses
        // the limit is still printed in full.
        if (shown.size() > 200) {
            shown += ", ...";
            break;
        }
    }
    return {false, "not visible; visible texts: " + (shown.empty() ? std::string("none") : shown)};
}

// "absent" is settled first, since the other states need the object to exist. Activity is taken
// from the hierarchy, so a child of an inactive parent counts as inactive whatever its own flag
// says.
ScenarioRunner::Outcome ScenarioRunner::ExpectObject(const ScenarioExpectation& e) {
    GameObject* object = FindObject(e.subject);
    if (e.state == "absent") {
        return object ? Outcome{false, "the object exists"} : Outcome{};
    }
    if (!object) {
        return {false, "no object at " + e.subject};
    }
    if (e.state == "active" && !object->ActiveInHierarchy()) {
        return {false, "the object is inactive"};
    }
    if (e.state == "inactive" && object->ActiveInHierarchy()) {
        return {false, "the object is active"};
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectFile(const ScenarioExpectation& e) {
    const auto path = DataPath(e.file);
    const bool exists = Files::FileExists(path);
    if (e.state == "absent") {
        return exists ? Outcome{false, "the file exists"} : Outcome{};
    }
    if (!exists) {
        return {false, "no file " + e.file + " in the data folder"};
    }
    if (e.state == "base64") {
        auto text = ReadDataFile(e.file);
        const std::string body = text ? Trimmed(*text) : std::string();
        // Line breaks at the ends were trimmed away, so only one inside the text makes it more
        // than one line.
        if (body.find('\n') != std::string::npos || !AesCipher::LooksLikeBase64(body)) {
            return {false, "the file is not one Base64 line"};
        }
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectJson(const ScenarioExpectation& e) {
    auto text = ReadDataFile(e.file);
    if (!text) {
        return {false, "no file " + e.file + " in the data folder"};
    }
    std::string body = Trimmed(*text);
    bool deciphered = false;
    // Decides from the content whether the file is ciphered. Plain JSON objects and arrays begin
    // with a character outside the Base64 alphabet and go straight to the parser.
    if (body.find('\n') == std::string::npos && AesCipher::LooksLikeBase64(body)) {
        const std::string key = _run->GetSettings().GetString("save_key");
        // Checked up front so that a missing or short key gets its own message instead of a
        // deciphering error.
        if (key.size() != AesCipher::KeySize) {
            return {false, "the file is ciphered and the save_key setting is not a 32-character key"};
        }
        try {
            body = AesCipher::Decrypt(body, AesCipher::Bytes(key));
        } catch (const std::exception& error) {
            return {false, std::string("the file can't be deciphered with the save key: ") + error.what()};
        }
        deciphered = true;
    }
    auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions*/ false);
    if (json.is_discarded()) {
        // A wrong key now and then still ends in valid padding; the text is then noise.
        return {false, deciphered ? "the file can't be deciphered with the save key: it gives no JSON" : "the file is not JSON"};
    }
    const nlohmann::json* value = Member(json, e.member);
    // "absent" passes only for a missing member; a missing or unreadable file has already failed
    // above.
    if (e.op == "absent") {
        return value ? Outcome{false, e.member + " is " + Show(*value)} : Outcome{};
    }
    if (!value) {
        return {false, "no member " + e.member};
    }
    if (e.op == "present") {
        return {};
    }
    if (!Compare(*value, e.op, e.value)) {
        return {false, e.member + " is " + Show(*value)};
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectPref(const ScenarioExpectation& e) {
    PreferenceStore& prefs = _run->Preferences();
    // The longest prefix of the subject that is a key; the rest is a member path in its JSON.
    std::string key = e.subject;
    std::string member;
    // Moves one segment at a time from the key to the member path. With just the key "save"
    // stored, "save.slot.2" is tried, then "save.slot" with member "2", then "save" with member
    // "slot.2". Starting from the whole subject lets a key that itself contains dots win.
    while (!prefs.Has(key)) {
        const auto dot = key.find_last_of('.');
        if (dot == std::string::npos) {
            key.clear();
            break;
        }
        member = key.substr(dot + 1) + (member.empty() ? "" : "." + member);
        key.resize(dot);
    }
    if (key.empty()) {
        return e.op == "absent" ? Outcome{} : Outcome{false, "no preference " + e.subject};
    }
    // The loop ended on a key that exists, so the value can be read without another check.
    const std::string stored = *prefs.Get(key);
    auto json = nlohmann::json::parse(stored, nullptr, /*allow_exceptions*/ false);
    // Text that is not JSON is treated as a string: a stored 5 compares as a number, a stored
    // hello as the text "hello".
    nlohmann::json whole = json.is_discarded() ? nlohmann::json(stored) : json;
    const nlohmann::json* value = member.empty() ? &whole : Member(whole, member);
    if (e.op == "absent") {
        return value ? Outcome{false, e.subject + " is " + Show(*value)} : Outcome{};
    }
    if (!value) {
        return {false, "the preference " + key + " has no member " + member};
    }
    if (e.op == "present") {
        return {};
    }
    if (!Compare(*value, e.op, e.value)) {
        return {false, e.subject + " is " + Show(*value)};
    }
    return {};
}

// Reads the file as one JSON object per line and looks for a line with the wanted name and all the
// wanted parameters. The first full match decides: it passes the step, or fails it when negated.
ScenarioRunner::Outcome ScenarioRunner::ExpectEvent(const ScenarioExpectation& e) {
    auto text = ReadDataFile(e.file);
    int seen = 0;
    if (text) {
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions*/ false);
            // Lines that are not JSON objects, blank or half-written ones included, are skipped
            // rather than failing the step.
            if (json.is_discarded() || !json.is_object()) {
                continue;
            }
            std::string name;
            // The first of these fields that holds a string gives the name, so the order matters
            // when a line has more than one.
            for (const char* field : {"name", "event", "eventName", "Name", "Event", "EventName"}) {
                if (auto it = json.find(field); it != json.end() && it->is_string()) {
                    name = it->get<std::string>();
                    break;
                }
            }
            if (name != e.subject) {
                continue;
            }
            ++seen;
            // Parameters are members of the line or of an object in it.
            bool all = true;
            for (const auto& [k, v] : e.fields) {
                bool found = false;
                if (auto it = json.find(k); it != json.end()) {
                    found = FieldText(*it) == v;
                }
                // Looks one level down and no deeper. In {"name":"buy","params":{"level":3}} the
                // parameter level is missing at the top but found in params, where 3 gives the
                // text "3".
                for (auto it = json.begin(); !found && it != json.end(); ++it) {
                    if (it->is_object()) {
                        if (auto inner = it->find(k); inner != it->end()) {
                            found = FieldText(*inner) == v;
                        }
                    }
                }
                all = all && found;
            }
            // With no parameters asked for, all is still true and the name alone is enough.
            if (all) {
                return e.negate ? Outcome{false, "the event was reported"} : Outcome{};
            }
        }
    }
    // Reached when nothing matched. A missing file also satisfies a negated check, as no event was
    // reported.
    if (e.negate) {
        return {};
    }
    if (!text) {
        return {false, "no event file " + e.file};
    }
    return {false, seen ? "no " + e.subject + " event with those parameters (" + std::to_string(seen) + " without)"
                        : "no " + e.subject + " event"};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectLog(const ScenarioExpectation& e) {
    RecordingLogSink* record = _run->LogRecord();
    if (!record) {
        return {false, "this run keeps no log record"};
    }
    bool found = false;
    for (const RecordingLogSink::Entry& entry : record->Entries()) {
        if (e.containing ? entry.text.find(e.subject) != std::string::npos : entry.text == e.subject) {
            found = true;
            break;
        }
    }
    // The two are equal in both failing cases: found though unwanted, or wanted but not found.
    if (found == e.negate) {
        return {false, e.negate ? "the line was logged" : e.containing ? "no log line contains it" : "no such log line"};
    }
    return {};
}

// Passes if one record has the wanted kind and agrees in all the given fields; fields that are not
// given don't matter. Negated, one such record fails the step.
ScenarioRunner::Outcome ScenarioRunner::ExpectAudio(const ScenarioExpectation& e) {
    RecordingAudioBackend* recorder = _run->AudioRecord();
    if (!recorder) {
        return {false, "this run keeps no audio record"};
    }
    for (const AudioRecord& record : recorder->Records()) {
        if (ToString(record.kind) != e.subject) {
            continue;
        }
        bool all = true;
        for (const auto& [k, v] : e.fields) {
            if (k == "clip") {
                all = all && record.clip == v;
            } else if (k == "group") {
                all = all && record.group == v;
            } else if (k == "source") {
                all = all && record.source == v;
            } else if (k == "loop") {
                all = all && SameFlag(record.loop ? "1" : "0", v);
            } else if (k == "muted") {
                all = all && SameFlag(record.muted ? "1" : "0", v);
            } else {
                // Fails even a negated check, so that a mistyped field name is not taken for a
                // mismatch.
                return {false, "audio records have clip, group, source, loop and muted, not " + k};
            }
        }
        if (all) {
            return e.negate ? Outcome{false, "recorded: " + record.ToLine()} : Outcome{};
        }
    }
    return e.negate ? Outcome{} : Outcome{false, "no such audio record"};
}

ScenarioRunner::Outcome ScenarioRunner::ExpectPixel(const ScenarioExpectation& e) {
    std::shared_ptr<Texture> picture = _run->LastPicture();
    // Without a painted picture there is nothing to sample, so the step fails instead of being
    // skipped.
    if (!picture) {
        return {false, "no painted frame (headless runs paint only with rasterising on)"};
    }
    const glm::vec2 at = ToScreen(e.point);
    // The clamp matters at the edges: on a picture 1080 wide the right edge gives 1080, one past
    // the last column, and becomes 1079. Likewise the reference y 0 maps to the full height and is
    // brought back to the top row.
    const int x = std::clamp(static_cast<int>(std::floor(at.x)), 0, picture->Width() - 1);
    // Screen y is up from the bottom; the picture's rows are too.
    const int y = std::clamp(static_cast<int>(std::floor(at.y)), 0, picture->Height() - 1);
    const glm::u8vec4 got = picture->GetPixel32(x, y);
    // Compares red, green and blue, not alpha, and the tolerance holds for each channel on its
    // own. With a tolerance of 2, 0x2E against 0x30 still passes and 0x31 fails.
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(got[c]) - int(e.color[c])) > e.tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "the pixel is #%02X%02X%02X", got.r, got.g, got.b);
            return {false, text};
        }
    }
    return {};
}

} // namespace Platform

/*
 * Gathers developer tools and draws them over the frame: a frame-rate monitor, named commands, a
 * log console and immediate-mode widgets. Attach installs an input-phase hook that ticks the frame
 * rate and calls BeginFrame, which empties the widget list and follows the current render system.
 * Button and Label calls made later in the frame refill the list, and Draw, called by the render
 * system's overlay drawer, turns it into draw items. Widgets therefore have to be issued again
 * each frame, after the hook has run.
 */
#include "platform/ui/DevOverlay.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectUtility.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <exception>
#include <fstream>

namespace Platform {

// ---- FrameRateMonitor

void FrameRateMonitor::Tick(double realDeltaSeconds) {
    ++_frames;
    ++_windowFrames;
    // A negative step adds no time, so the window cannot run backwards, though its frame still
    // counts.
    _window += realDeltaSeconds > 0.0 ? realDeltaSeconds : 0.0;
    // The tolerance absorbs rounding: thirty steps of 1/60 may add up to just under 0.5, and the
    // window would then wait for another frame. Those thirty frames over 0.5 seconds give 60.
    if (_window >= 0.5 - 1e-9) {
        _fps = static_cast<double>(_windowFrames) / _window;
        _window = 0.0;
        _windowFrames = 0;
    }
}

// Reads "FPS 0" until the first half-second window closes.
std::string FrameRateMonitor::Text() const { return "FPS " + std::to_string(static_cast<int>(std::lround(_fps))); }

// ---- DebugCommands

void DebugCommands::Register(std::string name, std::string description, Command command) {
    // Refused at registration so that Run never meets an empty function.
    if (!command) {
        throw ArgumentNullException("Debug command '" + name + "' needs a callback");
    }
    _commands[std::move(name)] = Entry{std::move(description), std::make_shared<Command>(std::move(command))};
}

bool DebugCommands::Unregister(std::string_view name) {
    auto it = _commands.find(name);
    if (it == _commands.end()) {
        return false;
    }
    _commands.erase(it);
    return true;
}

bool DebugCommands::Has(std::string_view name) const { return _commands.find(name) != _commands.end(); }

std::vector<std::string> DebugCommands::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _commands) {
        names.push_back(name);
    }
    return names;
}

std::string DebugCommands::Description(std::string_view name) const {
    auto it = _commands.find(name);
    return it == _commands.end() ? std::string() : it->second.description;
}

std::optional<std::string> DebugCommands::Run(std::string_view name, const std::vector<std::string>& args) {
    auto it = _commands.find(name);
    if (it == _commands.end()) {
        return std::nullopt;
    }
    // Held: the command may unregister itself.
    std::shared_ptr<Command> command = it->second.command;
    try {
        // Failures derived from std::exception become an answer; other thrown types pass on to the
        // caller.
        return (*command)(args);
    } catch (const std::exception& e) {
        Log::Error("Debug command '" + std::string(name) + "' failed: " + e.what());
        return "error: " + std::string(e.what());
    }
}

// Quotes toggle grouping and are dropped, even inside a word: a"b c"d is the single part ab cd. An
// unclosed quote groups to the end of the line, and there is no escape for a quote.
std::vector<std::string> DebugCommands::Split(std::string_view line) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    // Tells that a part has begun, even with no characters in it, so "" yields an empty argument
    // while runs of blanks yield nothing.
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (any) {
                parts.push_back(std::move(current));
                // A moved-from string has unspecified contents, so it is cleared before reuse.
                current.clear();
                any = false;
            }
            continue;
        }
        current.push_back(c);
        any = true;
    }
    if (any) {
        parts.push_back(std::move(current));
    }
    return parts;
}

std::optional<std::string> DebugCommands::RunLine(std::string_view line) {
    std::vector<std::string> parts = Split(line);
    // A blank line answers like an unknown command, with nullopt.
    if (parts.empty()) {
        return std::nullopt;
    }
    const std::string name = parts.front();
    parts.erase(parts.begin());
    return Run(name, parts);
}

// ---- LogConsole

void LogConsole::Write(LogLevel level, std::string_view text) {
    static constexpr const char* Names[] = {"Debug", "Info", "Warning", "Error"};
    std::lock_guard<std::mutex> lock(_mutex);
    // The level is used as an index without a check, so the names must keep the order of
    // LogLevel's values and grow with them.
    _lines.push_back("[" + std::string(Names[static_cast<int>(level)]) + "] " + std::string(text));
    while (_lines.size() > _capacity) {
        _lines.pop_front();
    }
}

std::vector<std::string> LogConsole::Lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Returns a copy made under the lock, so callers can go through it while other threads write.
    return {_lines.begin(), _lines.end()};
}

void LogConsole::Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

// ---- DevOverlay

DevOverlay::DevOverlay() = default;

DevOverlay::~DevOverlay() { Detach(); }

void DevOverlay::Attach(Engine& engine) {
    // Attaching again first drops the former hook and drawer, so frames are not counted twice.
    Detach();
    _engine = &engine;
    // After the input module (INT_MIN / 2), before the UI's pointers.
    _inputHook = engine.AddHook(
        FramePhase::Input,
        [this] {
            _fps.Tick(_engine->Time().UnscaledDeltaTime());
            BeginFrame();
        },
        INT_MIN / 4);
}

void DevOverlay::Detach() {
    // The hook and the drawer both capture this object, and the hook also reads _engine, so they
    // are disposed before the pointers are cleared. The destructor relies on this too.
    _inputHook.Dispose();
    _drawer.Dispose();
    _drawerOf = nullptr;
    _engine = nullptr;
}

void DevOverlay::BeginFrame() {
    // Only the count is reset; the widgets stay, and their strings are reused by the next frame's
    // calls.
    _widgetCount = 0;
    if (const Input* input = Input::TryCurrent(); input && input->GetMouseButtonDown(MouseButton::Left)) {
        // Kept until the next press, because the release that Button tests may come many frames
        // later.
        _pressPosition = input->MousePosition();
    }
    // The drawer joins the render system that is current now (it may be made after Attach).
    RenderSystem* render = RenderSystem::TryCurrent();
    if (render != _drawerOf) {
        _drawer.Dispose();
        _drawerOf = render;
        if (render) {
            _drawer = render->AddOverlayDrawer([this](DrawList& list) { Draw(list); }, 1000);
        }
    }
}

bool DevOverlay::Button(const Rect& screenRect, std::string_view label) {
    if (_widgetCount == _widgets.size()) {
        _widgets.emplace_back();
    }
    // Queued before the input is looked at, so the button is drawn even when there is no input or
    // no click.
    Widget& w = _widgets[_widgetCount++];
    w.rect = screenRect;
    w.text.assign(label.data(), label.size());
    w.button = true;
    const Input* input = Input::TryCurrent();
    if (!input || !input->GetMouseButtonUp(MouseButton::Left)) {
        return false;
    }
    // Both ends of the click must lie inside: a press on the button that is dragged off before
    // release does not count, nor does one that started elsewhere.
    return RectUtility::ContainsInclusive(screenRect, input->MousePosition()) && RectUtility::ContainsInclusive(screenRect, _pressPosition);
}

void DevOverlay::Label(const Rect& screenRect, std::string_view text) {
    if (_widgetCount == _widgets.size()) {
        _widgets.emplace_back();
    }
    Widget& w = _widgets[_widgetCount++];
    w.rect = screenRect;
    w.text.assign(text.data(), text.size());
    w.button = false;
}

void DevOverlay::SetModule(MonitorModule module, bool shown) {
    _modules[static_cast<size_t>(module)] = shown;
    // Switching a module off leaves the overlay's visibility alone.
    if (shown) {
        _visible = true;
    }
}

// Uses the render system BeginFrame last saw, so the default size holds until the first frame
// after Attach.
glm::ivec2 DevOverlay::ScreenSize() const { return _drawerOf ? _drawerOf->ScreenSize() : glm::ivec2(540, 960); }

size_t DevOverlay::ResidentMemoryBytes() {
    // Linux: the second field of /proc/self/statm, in pages.
    std::ifstream statm("/proc/self/statm");
    size_t total = 0;
    size_t resident = 0;
    if (!(statm >> total >> resident)) {
        return 0;
    }
    const long page = sysconf(_SC_PAGESIZE);
    // For example, 25600 resident pages of 4096 bytes are 104857600 bytes, shown as 100 MB. The
    // 4096 stands in when the page size cannot be read.
    return resident * static_cast<size_t>(page > 0 ? page : 4096);
}

std::vector<std::string> DevOverlay::MonitorLines(size_t drawItems) const {
    std::vector<std::string> lines;
    if (IsModuleShown(MonitorModule::Fps)) {
        lines.push_back(_fps.Text());
    }
    if (IsModuleShown(MonitorModule::Memory)) {
        lines.push_back("RAM " + std::to_string(ResidentMemoryBytes() / (1024 * 1024)) + " MB");
    }
    // Needs a probe as well as the switch; calling an empty std::function would throw.
    if (IsModuleShown(MonitorModule::Audio) && _voices) {
        lines.push_back("Voices " + std::to_string(_voices()));
    }
    if (IsModuleShown(MonitorModule::Advanced)) {
        const double frame = _engine ? _engine->Time().UnscaledDeltaTime() * 1000.0 : 0.0;
        lines.push_back("Frame " + Format("{0:F1}", frame) + " ms, " + std::to_string(drawItems) + " draw items");
    }
    return lines;
}

void DevOverlay::Draw(DrawList& list) {
    if (!_visible) {
        return;
    }
    TextStyle style;
    style.fontSize = 14.0f;
    style.color = glm::vec4(1.0f, 1.0f, 0.2f, 1.0f);
    style.wrap = false;
    style.richText = false;
    const glm::vec2 screen = glm::vec2(ScreenSize());
    float top = screen.y - 20.0f;
    // The item count is taken once, before the overlay adds its own texts, so it covers only what
    // was already in the list.
    for (const std::string& text : MonitorLines(static_cast<size_t>(list.end() - list.begin()))) {
        list.AddText(Rect(4.0f, top, 360.0f, 18.0f), text, style).name = "DevOverlay.Monitor";
        // The origin is at the bottom left, so lines go down by subtracting: on a 960-pixel screen
        // they start at 940, then 922.
        top -= 18.0f;
    }
    if (_showConsole) {
        TextStyle line = style;
        line.color = glm::vec4(1.0f);
        float y = top - 2.0f;
        // Oldest line first, starting just below the monitor's lines, with the newest at the
        // bottom.
        for (const std::string& text : _console->Lines()) {
            list.AddText(Rect(4.0f, y, screen.x - 8.0f, 16.0f), text, line).name = "DevOverlay.Console";
            y -= 16.0f;
        }
    }
    // Bounded by the count, not the vector's size: entries past it are left over from earlier
    // frames.
    for (size_t i = 0; i < _widgetCount; ++i) {
        const Widget& w = _widgets[i];
        if (w.button) {
            list.AddQuad(w.rect, glm::vec4(0.15f, 0.15f, 0.15f, 0.85f)).name = "DevOverlay.Button";
        }
        TextStyle label = style;
        label.color = glm::vec4(1.0f);
        label.align = w.button ? TextAlign::MiddleCenter : TextAlign::MiddleLeft;
        list.AddText(w.rect, w.text, label).name = w.button ? "DevOverlay.ButtonLabel" : "DevOverlay.Label";
    }
}

} // namespace Platform

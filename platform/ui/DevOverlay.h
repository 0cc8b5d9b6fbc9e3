#pragma once

#include "platform/async/Disposable.h"
#include "platform/base/LogSinks.h"
#include "platform/base/ServiceSlot.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;
class RenderSystem;

// Frames per second over the last half second of real time.
class FrameRateMonitor {
public:
    void Tick(double realDeltaSeconds);
    double Fps() const noexcept { return _fps; }
    int64_t Frames() const noexcept { return _frames; }
    // "FPS 60".
    std::string Text() const;

private:
    double _window = 0.0;
    int _windowFrames = 0;
    double _fps = 0.0;
    int64_t _frames = 0;
};

// Named debug commands with string arguments (the debug menu's switches; the scenario runner calls
// them by name). A command answers with a text (may be empty).
class DebugCommands {
public:
    using Command = std::function<std::string(const std::vector<std::string>& args)>;

    // A second registration of a name replaces the first.
    void Register(std::string name, std::string description, Command command);
    bool Unregister(std::string_view name);
    bool Has(std::string_view name) const;
    // In name order.
    std::vector<std::string> Names() const;
    std::string Description(std::string_view name) const;

    // The command's answer; nullopt when there is no such command. A command that throws gives
    // "error: <message>" (and a logged error).
    std::optional<std::string> Run(std::string_view name, const std::vector<std::string>& args = {});
    // "name arg1 "arg two"": split at blanks, double quotes group.
    std::optional<std::string> RunLine(std::string_view line);
    static std::vector<std::string> Split(std::string_view line);

private:
    struct Entry {
        std::string description;
        std::shared_ptr<Command> command;
    };
    std::map<std::string, Entry, std::less<>> _commands;
};

// The last lines of the log, for the on-screen console (a sink; safe from any thread).
class LogConsole final : public ILogSink {
public:
    explicit LogConsole(size_t capacity = 30) : _capacity(capacity) {}
    void Write(LogLevel level, std::string_view text) override;
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::deque<std::string> _lines;
    size_t _capacity;
};

// The developer overlay of a run (MOSSGATE_DEV builds show it; tests use it freely): a frame-rate
// monitor, the debug command registry, the log console and cheap immediate-mode buttons drawn on
// top of everything. Installed with DevOverlay::Scope.
class DevOverlay {
public:
    DevOverlay();
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    static DevOverlay* TryCurrent() noexcept { return ServiceSlot<DevOverlay>::Get(); }
    static DevOverlay& Current() { return ServiceSlot<DevOverlay>::Require("developer overlay"); }
    using Scope = ServiceSlot<DevOverlay>::Scope;

    // Counts frames (input phase) and draws through the current render system.
    void Attach(Engine& engine);
    void Detach();

    FrameRateMonitor& FrameRate() noexcept { return _fps; }
    DebugCommands& Commands() noexcept { return _commands; }
    const std::shared_ptr<LogConsole>& Console() const noexcept { return _console; }

    bool IsVisible() const noexcept { return _visible; }
    void SetVisible(bool visible) noexcept { _visible = visible; }
    bool ShowsConsole() const noexcept { return _showConsole; }
    void SetShowConsole(bool show) noexcept { _showConsole = show; }

    // The monitor's modules, each a line under the frame rate: frames per second, resident
    // memory, voices playing, and frame time with draw items. The frame rate shows unless a
    // module was switched on or off; switching one on makes the overlay visible.
    enum class MonitorModule { Fps, Memory, Audio, Advanced };
    void SetModule(MonitorModule module, bool shown);
    bool IsModuleShown(MonitorModule module) const noexcept { return _modules[static_cast<size_t>(module)]; }
    // Where the voice count comes from (the run's audio system); none: no audio line.
    void SetVoicesProbe(std::function<size_t()> probe) { _voices = std::move(probe); }
    // The monitor's lines this frame, `drawItems` the frame's draw items so far.
    std::vector<std::string> MonitorLines(size_t drawItems) const;
    // The drawing surface in pixels (a default portrait size without a render system).
    glm::ivec2 ScreenSize() const;
    // Resident memory of the process in bytes; 0 where the system does not tell.
    static size_t ResidentMemoryBytes();

    // Immediate mode, called from frame code: draws a button this frame and answers whether it was
    // clicked (pressed and released inside `screenRect`, pixels, bottom-left origin) in this
    // frame's input. Works while the overlay is hidden too (nothing is drawn then).
    bool Button(const Rect& screenRect, std::string_view label);
    void Label(const Rect& screenRect, std::string_view text);

    // What the drawer does (tests call it directly).
    void Draw(DrawList& list);

private:
    struct Widget {
        Rect rect;
        std::string text;
        bool button;
    };
    void BeginFrame();

    FrameRateMonitor _fps;
    DebugCommands _commands;
    std::shared_ptr<LogConsole> _console = std::make_shared<LogConsole>();
    bool _visible = false;
    bool _showConsole = false;
    bool _modules[4] = {true, false, false, false};
    std::function<size_t()> _voices;
    std::vector<Widget> _widgets;
    size_t _widgetCount = 0;
    glm::vec2 _pressPosition{-1.0f};
    Engine* _engine = nullptr;
    Disposable _inputHook;
    RenderSystem* _drawerOf = nullptr;
    Disposable _drawer;
};

} // namespace Platform

#pragma once

#include "platform/input/InputTypes.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The script language of the scenario runner (see platform/testing/README.md): one step per
// line, "#" starts a comment. Parsing is separate from running so a script with a mistake is
// rejected whole, before anything runs, with every bad line named.

// A span of frames or of seconds of game time.
struct ScenarioDuration {
    // The longest span a step takes (its frames still fit a frame count).
    static constexpr double MaxSeconds = 365.0 * 86400.0;

    double amount = 0.0;
    bool seconds = false;

    // Frames it takes at `frameStep` seconds a frame (at least `minimum`).
    int Frames(double frameStep, int minimum = 0) const;
};

// Where a pointer step acts: on a visible text, on an object by path, or at a point.
struct ScenarioTarget {
    enum class Kind : uint8_t { None, Text, TextContaining, Path, Point };
    Kind kind = Kind::None;
    std::string text;
    // Reference units (the 1080 x 1920 canvas), origin at the TOP-left, y down.
    glm::vec2 point{0.0f};

    std::string Describe() const;
};

enum class ScenarioExpectKind : uint8_t { Text, Object, File, Json, Pref, Event, Log, Audio, Pixel, Sdk, Debug };

struct ScenarioExpectation {
    ScenarioExpectKind kind = ScenarioExpectKind::Text;
    // The negative form (hidden, absent, ...).
    bool negate = false;
    // Text, object path, file, preference key (with its member path), event name, log line,
    // audio record kind.
    std::string subject;
    bool containing = false;
    // Object: "active", "inactive", "present", "absent". File: "present", "absent", "base64".
    std::string state;
    // Json and pref: the file (json), the member path, the comparison and the value. Text: the
    // object whose screen rectangle the text's centre must lie in ("" for anywhere).
    std::string file;
    std::string member;
    std::string op;
    nlohmann::json value;
    // Debug: the command's arguments (the command is the subject).
    std::vector<std::string> args;
    // Event parameters and audio record fields that must match.
    std::vector<std::pair<std::string, std::string>> fields;
    // Pixel.
    glm::vec2 point{0.0f};
    glm::u8vec4 color{0, 0, 0, 255};
    int tolerance = 16;
};

enum class ScenarioVerb : uint8_t {
    Scene,
    Frames,
    Wait,
    WaitUntil,
    Click,
    Press,
    Hold,
    Release,
    Drag,
    Key,
    Type,
    Focus,
    Background,
    Foreground,
    Quit,
    // Arms the process's kill point `text` from this step on (as --kill-at does from the start).
    KillAt,
    // Quits as a closed window does, moves the calendar by `duration`, and starts the game again
    // on the same data folder.
    Restart,
    Suspend,
    ClockAdvance,
    ClockSet,
    ClockJump,
    ClockZone,
    WriteFile,
    DeleteFile,
    Screenshot,
    Debug,
    Network,
    TimeService,
    Expect,
    // The SDK stand-ins' scripting: `ad`, `store`, `alert`, `remote` (name), its words (args).
    Sdk,
};

struct ScenarioStep {
    int line = 0;
    // The step as written (comment and blanks trimmed).
    std::string source;
    ScenarioVerb verb = ScenarioVerb::Frames;

    // Scene: name; Key: key name; Type, WriteFile: text; WriteFile, DeleteFile, Screenshot: file;
    // Debug: command; ClockSet: ISO time; ClockZone: "+HH:MM"; TimeService: ok, fail, hang or skew.
    std::string name;
    std::string text;
    // Scene: additive; Focus: gained; Network: offline.
    bool flag = false;
    // Frames: the count; TimeService: the service (1..3).
    int count = 0;
    KeyCode key = KeyCode::None;
    ScenarioTarget from;
    ScenarioTarget to;
    ScenarioDuration duration;
    bool hasDuration = false;
    // Debug arguments.
    std::vector<std::string> args;
    ScenarioExpectation expect;
};

struct ScenarioScript {
    std::vector<ScenarioStep> steps;
    // The seed a `seed N` line at the head asks for (the command line's --seed wins).
    std::optional<uint64_t> seed;
    // "line N: why" for every line that could not be understood.
    std::vector<std::string> errors;

    bool IsValid() const noexcept { return errors.empty(); }
    // Whether a step needs painted frames (screenshot, expect pixel).
    bool NeedsPictures() const;

    static ScenarioScript Parse(std::string_view text);
    // A script is text a person writes; anything larger is a mistake (or not a script).
    static constexpr size_t MaxScriptSize = 1u << 20;
    // A script file; a file that cannot be read (missing, not a regular file, over
    // MaxScriptSize) gives one error.
    static ScenarioScript Load(const std::filesystem::path& file);
};

// One word or quoted text of a line. Quotes take \" and \\ escapes.
struct ScenarioToken {
    std::string text;
    bool quoted = false;
};
// The tokens of a line up to its comment; nullopt (and `error`) for an unterminated quote.
std::optional<std::vector<ScenarioToken>> TokenizeScenarioLine(std::string_view line, std::string& error);

// "540,960" -> a point; nullopt if it is not two numbers with a comma.
std::optional<glm::vec2> ParseScenarioPoint(std::string_view text);
// "1.5s", "500ms", "30m", "2h10m", "1d", "2 s" (two tokens), "30 frames", "30f" -> a duration;
// a leading "-" gives a negative one (only `clock jump` takes it). Nullopt (and `why`, when
// given) for anything else, also for a span over ScenarioDuration::MaxSeconds.
std::optional<ScenarioDuration> ParseScenarioDuration(std::string_view amount, std::string_view unit = {}, std::string* why = nullptr);

// A relative path inside a folder: not empty, not absolute, no "." or ".." segment.
bool IsScenarioRelativePath(std::string_view path);

} // namespace Platform

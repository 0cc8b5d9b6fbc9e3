/*
 * Turns the program's arguments into a CommandLine, or into one line of error text. Parse walks
 * the arguments from left to right and looks each name up first in a fixed option table, then
 * among the setting keys the caller passes in. The table row's kind picks the small parser that
 * checks the value, and the first argument that fails ends the walk. A name found in neither place
 * is compared by edit distance with the known ones, so the refusal can suggest a spelling. Nothing
 * is kept between calls.
 */
#include "apps/mossgate/CommandLine.h"

#include "platform/json/JsonText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace Mossgate {
namespace {

// Decides how Parse reads the value. Level is a log severity word, while Levels is a count from 1
// to 1000.
enum class Kind { Flag, Frames, Seed, Text, Level, Levels };

struct Option {
    const char* name;
    Kind kind;
    // The field a Text option fills, as a pointer to member. Parse dereferences it without a
    // check, so each Text row must set it; the other kinds leave it null.
    std::optional<std::string> CommandLine::*text = nullptr;
};

// Both lookup and spelling suggestions read this table. A new Text row needs no further code in
// Parse, but a new Flag row needs its own branch there.
const Option Options[] = {
    {"headless", Kind::Flag},
    {"frames", Kind::Frames},
    {"seed", Kind::Seed},
    {"data-dir", Kind::Text, &CommandLine::dataDir},
    {"scenario", Kind::Text, &CommandLine::scenario},
    {"screenshot", Kind::Text, &CommandLine::screenshot},
    {"screenshot-dir", Kind::Text, &CommandLine::screenshotDir},
    {"kill-at", Kind::Text, &CommandLine::killAt},
    {"open-scene", Kind::Text, &CommandLine::openScene},
    {"log-level", Kind::Level},
    {"autoplay", Kind::Flag},
    {"autoplay-levels", Kind::Levels},
    {"help", Kind::Flag},
};

// The match is exact, in case and in dashes: "--Seed" and "--data_dir" are not options, though the
// suggestion step will point to the right spelling.
const Option* FindOption(std::string_view name) {
    for (const Option& option : Options) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// ASCII only and independent of the locale; bytes of multi-byte UTF-8 characters pass through
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// Nullopt means "not a yes/no word", which is different from false. Parse relies on this to decide
// whether the next argument belongs to a flag.
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string word = LowerCase(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
        return true;
    }
    if (word == "false" || word == "no" || word == "off" || word == "0") {
        return false;
    }
    return std::nullopt;
}

// Digits only: no sign, no blanks, no fraction. Nullopt when it is not that or is over `max`.
std::optional<uint64_t> ParseCount(std::string_view text, uint64_t max) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    uint64_t n = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Digits alone can still overflow: 18446744073709551616 is one past the uint64_t range, so
    // from_chars reports an error. Leading zeros are fine, "007" gives 7.
    if (ec != std::errc() || ptr != text.data() + text.size() || n > max) {
        return std::nullopt;
    }
    return n;
}

std::optional<Platform::LogLevel> ParseLevel(std::string_view text) {
    const std::string word = LowerCase(text);
    if (word == "debug") return Platform::LogLevel::Debug;
    if (word == "info") return Platform::LogLevel::Info;
    if (word == "warning") return Platform::LogLevel::Warning;
    if (word == "error") return Platform::LogLevel::Error;
    return std::nullopt;
}

// Lets "--cpu-mhz" and "--cpu_mhz" reach the same key, "cpu_mhz". Other characters, such as dots,
// stay as they are.
std::string SettingKey(std::string_view name) {
    std::string key(name);
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

std::string OptionName(std::string_view key) {
    std::string name(key);
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// Levenshtein distance, ignoring ASCII case: the fewest insertions, deletions and substitutions
// that turn one text into the other. Swapped neighbours cost 2, so "frmaes" is 2 away from
// "frames".
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row stands in for the whole table: after round i, row[j] is the distance between the
    // first i characters of `a` and the first j of `b`. It starts as j, the cost of building j
    // characters from nothing.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Save the previous round's value before it is overwritten; it becomes the diagonal
            // for the next column.
            const size_t above = row[j];
            const size_t substitution = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known option or setting nearest to `name`, when it is near enough to be a slip.
std::optional<std::string> Nearest(std::string_view name, const std::vector<std::string>& settingKeys) {
    std::vector<std::string> candidates;
    for (const Option& option : Options) {
        candidates.emplace_back(option.name);
    }
    for (const std::string& key : settingKeys) {
        candidates.push_back(OptionName(key));
    }
    std::optional<std::string> best;
    size_t bestDistance = std::numeric_limits<size_t>::max();
    for (const std::string& candidate : candidates) {
        const size_t d = EditDistance(name, candidate);
        // Strictly less, so on a tie the earlier candidate stays, and options come before
        // settings.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    // Half the name's length, but at least 1 and at most 3. "sed" allows 3 / 2 = 1 and is 1 away
    // from "seed", so it gets the hint; a long name still allows only 3 edits.
    const size_t allowed = std::clamp<size_t>(name.size() / 2, 1, 3);
    if (best && bestDistance <= allowed) {
        return best;
    }
    return std::nullopt;
}

// `arg` is the text shown to the user, `name` the part without dashes that is compared with the
// known names.
std::string Unknown(std::string_view arg, std::string_view name, const std::vector<std::string>& settingKeys) {
    std::string text = "unknown option " + CommandLine::Escaped(arg);
    if (auto nearest = Nearest(name, settingKeys)) {
        text += " (did you mean --" + *nearest + "?)";
    }
    return text;
}

} // namespace

std::string CommandLine::Escaped(std::string_view text) {
    // A JSON string's text without its quotation marks: control characters escaped, invalid UTF-8
    // replaced, so the message stays one readable line.
    const std::string json = Platform::Json::Dump(Platform::Json::Value(std::string(text)));
    // Dump puts one quotation mark at each end, so the length is at least 2 and an empty text
    // gives an empty result.
    return json.substr(1, json.size() - 2);
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, const std::vector<std::string>& settingKeys,
                                              std::string& error) {
    CommandLine result;
    // Checked before anything else, so help wins even over arguments that would be refused, and
    // even where "--help" stands in a value's place.
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "-h" || a == "--help"; })) {
        result.help = true;
        return result;
    }
    auto fail = [&error](std::string text) -> std::optional<CommandLine> {
        error = std::move(text);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test comes first because arg[0] and arg[1] are read next. It also turns away
        // an empty argument and a lone "-".
        if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
            return fail("unexpected argument " + Quoted(arg) + " (options start with --)");
        }
        if (arg[1] != '-') {
            // A single dash is refused, but "-seed" is compared as "seed" and so gets "--seed" as
            // its hint.
            return fail(Unknown(arg, std::string_view(arg).substr(1), settingKeys));
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Split at the first "=", so "--data-dir=a=b" has the value "a=b". "--name=" gives an
        // empty value, which is not the same as no value.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Option* option = FindOption(name);
        const std::string key = SettingKey(name);
        // A built-in option takes precedence over a setting of the same name.
        const bool isSetting = !option && std::find(settingKeys.begin(), settingKeys.end(), key) != settingKeys.end();
        if (!option && !isSetting) {
            return fail(Unknown("--" + name, name, settingKeys));
        }
        const std::string display = "--" + Escaped(name);
        if (option && option->kind == Kind::Flag) {
            // A flag alone means yes; a following yes/no word is its value.
            if (!value && i + 1 < args.size() && ParseFlag(args[i + 1])) {
                value = args[++i];
            }
            const std::optional<bool> on = value ? ParseFlag(*value) : std::optional<bool>(true);
            if (!on) {
                return fail(display + " takes true/false, yes/no, on/off or 1/0, not " + Quoted(*value));
            }
            if (option->name == std::string_view("help")) {
                // Reached by the "=" form, since a bare "--help" has already returned. Parsing
                // goes on, so a later bad argument is still refused.
                result.help = *on;
            } else if (option->name == std::string_view("autoplay")) {
                result.autoplay = *on;
            } else {
                // Any flag not named above lands here.
                result.headless = *on;
            }
            continue;
        }
        if (!value) {
            // A following "--..." counts as the next option, not as a value; a value that really
            // starts that way needs the "=" form. A single dash is accepted here, so "--frames -5"
            // fails later, in ParseCount.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                return fail(display + " needs a value");
            }
            value = args[++i];
        }
        if (isSetting) {
            // A repeated setting keeps its last value. The value itself is not checked here and
            // may be empty.
            result.overrides[key] = *value;
            continue;
        }
        switch (option->kind) {
        case Kind::Frames:
        case Kind::Seed: {
            const uint64_t max = option->kind == Kind::Frames ? std::numeric_limits<int32_t>::max() : std::numeric_limits<uint64_t>::max();
            const auto n = ParseCount(*value, max);
            if (!n) {
                return fail(display + " takes a whole number from 0 to " + std::to_string(max) + ", not " + Quoted(*value));
            }
            if (option->kind == Kind::Frames) {
                result.frames = static_cast<int32_t>(*n); // in range: checked above
            } else {
                result.seed = *n;
            }
            break;
        }
        case Kind::Levels: {
            const auto n = ParseCount(*value, 1000);
            if (!n || *n == 0) {
                return fail(display + " takes a whole number from 1 to 1000, not " + Quoted(*value));
            }
            result.autoplayLevels = static_cast<int32_t>(*n);
            // Asking for a number of levels also turns the bot on. Order counts: a later
            // "--autoplay=no" turns it off again and leaves the number in place.
            result.autoplay = true;
            break;
        }
        case Kind::Level: {
            const auto level = ParseLevel(*value);
            if (!level) {
                return fail(display + " takes debug, info, warning or error, not " + Quoted(*value));
            }
            result.logLevel = *level;
            break;
        }
        case Kind::Text:
            // Catches "--scenario=" and "--scenario ''", so a text field that is set is never
            // empty.
            if (value->empty()) {
                return fail(display + " needs a value");
            }
            result.*(option->text) = *value;
            break;
        // Flags have already been handled above the switch; the case only completes the list of
        // kinds.
        case Kind::Flag: break;
        }
    }
    return result;
}

// The option lines are written by hand, not built from the table, so a change to an option or its
// range must be repeated here. Only the settings list follows the caller's keys, shown with
// dashes.
std::string CommandLine::Usage(const std::vector<std::string>& settingKeys) {
    std::string settings;
    for (const std::string& key : settingKeys) {
        settings += (settings.empty() ? "" : ", ") + OptionName(key);
    }
    return "usage: mossgate [options] [--<setting> VALUE ...]\n"
           "\n"
           "  -h, --help             print this text\n"
           "  --headless[=BOOL]      no window and no sound device; frames run on a fixed 1/60 s step\n"
           "  --frames N             stop after N frames (0 to 2147483647); a headless run without\n"
           "                         --frames or --scenario goes on until interrupted (Ctrl-C, SIGTERM)\n"
           "  --seed N               the random seed (the same seed repeats a headless run)\n"
           "  --data-dir DIR         the data folder (saved data, settings.json, log.txt)\n"
           "  --scenario FILE        play a scenario script; exit 0 only if every step held\n"
           "  --screenshot FILE      write a PNG of the last frame at the end (the folder must exist)\n"
           "  --screenshot-dir DIR   where a scenario's screenshots go (default: the data folder)\n"
           "  --log-level LEVEL      debug, info (default), warning or error\n"
           "  --open-scene NAME      after start-up, open that scene instead of the first module: Menu,\n"
           "                         Game, or a test scene (with --scenario, the script plays on it)\n"
           "  --kill-at NAME         SIGKILL the process the first time the code passes the kill\n"
           "                         point NAME (no-loss tests: \"data.after-frame\", ...)\n"
           "  --autoplay[=BOOL]      the bot plays: the hero's own attack, the first card of every\n"
           "                         level-up, no revive; prints each level's result and quits\n"
           "  --autoplay-levels N    the bot plays N levels one after another (1 to 1000; default 1)\n"
           "\n"
           "BOOL is true/false, yes/no, on/off or 1/0. Options take \"--name VALUE\" or \"--name=VALUE\".\n"
           "Settings (as in settings.json; \"-\" or \"_\"): " +
           settings + "\n";
}

} // namespace Mossgate

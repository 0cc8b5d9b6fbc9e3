/*
 * Turns the text of a scenario into typed steps and a list of errors; nothing is run here. Load
 * reads the file and hands its text to Parse, which cuts it into lines, has TokenizeScenarioLine
 * split a line into quoted and bare tokens, and gives those to ParseStep. ParseStep picks a
 * grammar by the first word and pulls the rest through a Reader, a forward cursor. A line that
 * breaks the grammar throws ParseError; Parse records it under the line number and goes on, so one
 * pass reports the first mistake of each bad line. The duration, point and path parsers sit
 * outside the anonymous namespace and refuse by return value instead of throwing.
 */
#include "platform/testing/ScenarioScript.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Numbers.h"
#include "platform/io/Files.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Platform {
namespace {

using Tokens = std::vector<ScenarioToken>;

// Thrown while parsing one line; becomes "line N: message".
struct ParseError {
    // Holds the reason alone; the catch in Parse puts the line number in front. The type does not
    // derive from std::exception, so other exceptions thrown while parsing are not mistaken for a
    // script error.
    std::string message;
};

std::optional<double> ParseNumber(std::string_view text) {
    // An empty text is refused before ParseDouble sees it. This happens with points such as "10,",
    // whose second half is empty.
    if (text.empty()) {
        return std::nullopt;
    }
    return ParseDouble(text);
}

// A quoted token never counts as a keyword, so a label that happens to read "within" or "absent"
// can be written in quotes without changing the grammar of the line.
bool IsWord(const ScenarioToken& token, std::string_view word) { return !token.quoted && token.text == word; }

// A cursor over the tokens of one line.
class Reader {
public:
    // The tokens are held by reference, so the vector must outlive the Reader; pass a named
    // vector, not a temporary. ParseStep starts at 1 to skip the verb, while the sub-readers of
    // "wait until" start at 0.
    explicit Reader(const Tokens& tokens, size_t start = 0) : _tokens(tokens), _next(start) {}

    bool AtEnd() const { return _next >= _tokens.size(); }
    // Needs a token to be left: there is no bounds check here, so callers ask AtEnd first.
    const ScenarioToken& Peek() const { return _tokens[_next]; }
    bool PeekWord(std::string_view word) const { return !AtEnd() && IsWord(Peek(), word); }
    // Consumes the token only on a match. Optional words rely on this: a failed TakeWord leaves
    // the cursor where it was, and the next rule or ExpectEnd sees the token.
    bool TakeWord(std::string_view word) {
        if (PeekWord(word)) {
            ++_next;
            return true;
        }
        return false;
    }
    // The returned reference points into the token vector, not into the Reader, so it stays valid
    // after the cursor moves on. `what` goes into the "missing ..." message and should read as a
    // noun phrase.
    const ScenarioToken& Take(std::string_view what) {
        if (AtEnd()) {
            throw ParseError{"missing " + std::string(what)};
        }
        return _tokens[_next++];
    }
    // Accepts quoted and bare tokens alike, which lets names and paths with spaces be written in
    // quotes. Where quotes are required, TakeQuoted is used.
    std::string TakeText(std::string_view what) { return Take(what).text; }
    std::string TakeQuoted(std::string_view what) {
        const ScenarioToken& token = Take(what);
        if (!token.quoted) {
            throw ParseError{std::string(what) + " must be in double quotes"};
        }
        return token.text;
    }
    // Closes a grammar rule. Without it a leftover or misspelt optional word, such as "visibel"
    // after an expected text, would be dropped silently and the step would mean something else
    // than it says.
    void ExpectEnd() const {
        if (!AtEnd()) {
            throw ParseError{"unexpected '" + Peek().text + "'"};
        }
    }
    size_t Position() const { return _next; }

    // A duration token (or a number and its unit); a negative one only where `negative` allows.
    ScenarioDuration TakeDuration(std::string_view what, bool negative = false) {
        const ScenarioToken& amount = Take(what);
        if (amount.quoted) {
            throw ParseError{step + ": " + std::string(what) + " must be a duration (90s, 500ms, 30m, 2h10m, 1d, 30 frames)"};
        }
        std::string why;
        std::optional<ScenarioDuration> duration = ParseScenarioDuration(amount.text, {}, &why);
        // The one-token form is tried first. For "wait 2 s", "2" alone is refused for lack of a
        // unit, then "2" and "s" are tried together and the cursor moves past both. For "2h" the
        // first try succeeds, so the next token is left alone. If both fail, the message keeps the
        // reason of the first try, as the second is not given `why`.
        if (!duration && !AtEnd() && !Peek().quoted) {
            if (auto inTwo = ParseScenarioDuration(amount.text, Peek().text)) {
                ++_next;
                duration = inTwo;
            }
        }
        if (!duration) {
            throw ParseError{step + ": '" + amount.text + "' is not a duration (" + why + ")"};
        }
        // The duration parser itself accepts a leading minus, so the sign is checked here, per
        // caller. Of the callers in ParseStep, only "clock jump" passes negative as true.
        if (duration->amount < 0 && !negative) {
            throw ParseError{step + ": '" + amount.text + "' is negative; only clock jump moves the calendar back"};
        }
        return *duration;
    }
    // Looks ahead without moving the cursor, trying the same one-token and two-token forms as
    // TakeDuration. "hold" uses it to tell "hold 2s" from "hold 100,200 for 2s": a point is not a
    // duration, since the comma is neither a number character nor a unit.
    bool PeekDuration() const {
        if (AtEnd() || Peek().quoted) {
            return false;
        }
        if (ParseScenarioDuration(Peek().text)) {
            return true;
        }
        return _next + 1 < _tokens.size() && ParseScenarioDuration(Peek().text, _tokens[_next + 1].text).has_value();
    }

    ScenarioTarget TakeTarget() {
        ScenarioTarget target;
        const ScenarioToken& first = Take("a target (\"text\", path A/B, or x,y)");
        // Quoting is tested before the keywords, so a label that reads "text" or "path" can still
        // be a target when quoted. A bare token is taken as a point last, after both keywords have
        // been ruled out.
        if (first.quoted) {
            target.kind = ScenarioTarget::Kind::Text;
            target.text = first.text;
        } else if (first.text == "text") {
            target.kind = TakeWord("containing") ? ScenarioTarget::Kind::TextContaining : ScenarioTarget::Kind::Text;
            target.text = TakeQuoted("the text");
        } else if (first.text == "path") {
            target.kind = ScenarioTarget::Kind::Path;
            target.text = TakeText("the object path");
            if (target.text.empty()) {
                throw ParseError{"empty object path"};
            }
        } else if (auto point = ParseScenarioPoint(first.text)) {
            target.kind = ScenarioTarget::Kind::Point;
            target.point = *point;
        } else {
            throw ParseError{"'" + first.text + "' is not a target (\"text\", path A/B, or x,y)"};
        }
        return target;
    }

    // Used for files the script names. `folder` changes only the wording of the refusal; the check
    // on the path is the same for the data folder and the screenshot folder.
    std::string TakeRelativePath(std::string_view what, std::string_view folder = "the data folder") {
        std::string path = TakeText(what);
        if (!IsScenarioRelativePath(path)) {
            throw ParseError{std::string(what) + " '" + path + "' must be relative to " + std::string(folder) + ", without '..'"};
        }
        return path;
    }

    // The step being read, for the reasons of refused durations.
    std::string step;

private:
    const Tokens& _tokens;
    size_t _next;
};

// Gives a bare word the type it has as JSON: 5 becomes a number, true a boolean, null a null.
// Quoting forces a string, so "5" in quotes is the text 5 and not the number.
nlohmann::json ValueOf(const ScenarioToken& token) {
    if (token.quoted) {
        return token.text;
    }
    auto parsed = nlohmann::json::parse(token.text, nullptr, /*allow_exceptions*/ false);
    // What is not valid JSON, such as the bare word gold, falls back to plain text instead of
    // failing the line. Objects and arrays are kept as text too, so a value is always a scalar.
    if (parsed.is_discarded() || parsed.is_object() || parsed.is_array()) {
        return token.text;
    }
    return parsed;
}

bool IsComparison(std::string_view op) { return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">="; }

// "key=value" pairs up to the end (or a final "absent").
void TakeFields(Reader& r, ScenarioExpectation& e) {
    while (!r.AtEnd()) {
        if (r.PeekWord("absent")) {
            r.TakeWord("absent");
            e.negate = true;
            // "absent" must be the last word. It negates the whole expectation, so a field after
            // it is refused instead of being read as one more condition.
            r.ExpectEnd();
            return;
        }
        const ScenarioToken& token = r.Take("a field");
        auto eq = token.text.find('=');
        // Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". An empty
        // value ("a=") is accepted, an empty key ("=b") is not.
        if (token.quoted || eq == std::string::npos || eq == 0) {
            throw ParseError{"'" + token.text + "' is not a key=value field"};
        }
        e.fields.emplace_back(token.text.substr(0, eq), token.text.substr(eq + 1));
    }
}

// Reads RRGGBB or RRGGBBAA, with or without '#', in either letter case. With six digits the loop
// fills three channels and alpha keeps its 255, so "#FF8000" gives 255, 128, 0, 255.
std::optional<glm::u8vec4> ParseColor(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    glm::u8vec4 color{0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int value = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char c = text[i * 2 + j];
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            // Two hex digits make one channel: for "80" the value goes from 0 to 8, then to 8 * 16
            // + 0 = 128. Two digits cannot exceed 255, so the cast to uint8_t loses nothing.
            value = value * 16 + digit;
        }
        color[static_cast<glm::length_t>(i)] = static_cast<uint8_t>(value);
    }
    return color;
}

// Reads one expectation and insists that it uses up the reader. Callers must therefore pass a
// reader that holds nothing after the expectation; "wait until" cuts its "within" part off first
// for this reason.
ScenarioExpectation ParseExpectation(Reader& r) {
    ScenarioExpectation e;
    const std::string kind = r.TakeText("what to expect");
    if (kind == "text") {
        e.kind = ScenarioExpectKind::Text;
        e.containing = r.TakeWord("containing");
        e.subject = r.TakeQuoted("the text");
        if (r.TakeWord("hidden")) {
            e.negate = true;
        } else {
            // "visible" is the default and may be left out; taking it here just moves the cursor
            // past it so that ExpectEnd does not refuse it.
            r.TakeWord("visible");
        }
        if (r.TakeWord("in")) {
            // For a text, `file` carries the path of the object named after "in", not a file name,
            // so it does not go through the relative path check.
            e.file = r.TakeText("the object path");
        }
    } else if (kind == "object") {
        e.kind = ScenarioExpectKind::Object;
        e.subject = r.TakeText("the object path");
        // The state may be left out and then means "present". The words are stored as written, so
        // code that reads `state` compares against these same spellings.
        e.state = r.AtEnd() ? "present" : r.TakeText("the state");
        if (e.state != "active" && e.state != "inactive" && e.state != "present" && e.state != "absent") {
            throw ParseError{"an object is active, inactive, present or absent, not '" + e.state + "'"};
        }
    } else if (kind == "file") {
        e.kind = ScenarioExpectKind::File;
        e.file = r.TakeRelativePath("the file");
        e.state = r.AtEnd() ? "present" : r.TakeText("the state");
        if (e.state != "present" && e.state != "absent" && e.state != "base64") {
            throw ParseError{"a file is present, absent or base64, not '" + e.state + "'"};
        }
    } else if (kind == "json" || kind == "pref") {
        e.kind = kind == "json" ? ScenarioExpectKind::Json : ScenarioExpectKind::Pref;
        if (e.kind == ScenarioExpectKind::Json) {
            e.file = r.TakeRelativePath("the file");
            e.member = r.TakeText("the member path");
        } else {
            e.subject = r.TakeText("the preference key");
        }
        const std::string op = r.TakeText("a comparison (==, !=, <, <=, >, >=, present, absent)");
        if (op == "present" || op == "exists" || op == "absent") {
            // "exists" is folded into "present", so code that reads `op` has one spelling to
            // handle. These words take no value; a value after them is refused by ExpectEnd.
            e.op = op == "absent" ? "absent" : "present";
        } else if (IsComparison(op)) {
            e.op = op;
            e.value = ValueOf(r.Take("the value"));
        } else {
            throw ParseError{"'" + op + "' is not a comparison (==, !=, <, <=, >, >=, present, absent)"};
        }
    } else if (kind == "event") {
        e.kind = ScenarioExpectKind::Event;
        e.file = r.TakeRelativePath("the event file");
        e.subject = r.TakeText("the event name");
        TakeFields(r, e);
    } else if (kind == "log") {
        e.kind = ScenarioExpectKind::Log;
        e.containing = r.TakeWord("containing");
        e.subject = r.TakeQuoted("the log line");
        if (r.TakeWord("absent")) {
            e.negate = true;
        }
    } else if (kind == "audio") {
        e.kind = ScenarioExpectKind::Audio;
        e.subject = r.TakeText("the audio record kind (Play, Stop, ...)");
        TakeFields(r, e);
    } else if (kind == "sdk") {
        e.kind = ScenarioExpectKind::Sdk;
        e.subject = r.TakeText("the SDK call (ads.load, store.purchase, ...)");
        TakeFields(r, e);
    } else if (kind == "debug") {
        e.kind = ScenarioExpectKind::Debug;
        e.subject = r.TakeText("the debug command");
        while (!r.AtEnd()) {
            e.args.push_back(r.TakeText("an argument"));
        }
    } else if (kind == "pixel") {
        e.kind = ScenarioExpectKind::Pixel;
        const std::string at = r.TakeText("the point");
        auto point = ParseScenarioPoint(at);
        if (!point) {
            throw ParseError{"'" + at + "' is not a point x,y"};
        }
        e.point = *point;
        const std::string colorText = r.TakeText("the colour #RRGGBB");
        auto color = ParseColor(colorText);
        if (!color) {
            throw ParseError{"'" + colorText + "' is not a colour #RRGGBB"};
        }
        e.color = *color;
        if (!r.AtEnd()) {
            std::string tolerance = r.TakeText("the tolerance");
            // The tolerance may be written "tolerance 8", "+-8", "±8" or plain "8". The keyword
            // form needs a second token, while the signs are cut off the same one: both "+-" and
            // the UTF-8 form of ± are two bytes long. When it is left out, the default of
            // ScenarioExpectation stands.
            if (tolerance == "tolerance") {
                tolerance = r.TakeText("the tolerance");
            } else if (tolerance.starts_with("+-")) {
                tolerance = tolerance.substr(2);
            } else if (tolerance.starts_with("\xC2\xB1")) { // ±
                tolerance = tolerance.substr(2);
            }
            auto n = ParseInt32(tolerance);
            // Colour channels are 8 bits wide, so a difference beyond 255 cannot occur and a
            // larger tolerance is refused as a mistake.
            if (!n || *n < 0 || *n > 255) {
                throw ParseError{"the tolerance must be 0..255"};
            }
            e.tolerance = *n;
        }
    } else {
        throw ParseError{"cannot expect '" + kind + "' (text, object, file, json, pref, event, log, audio, pixel, sdk, debug)"};
    }
    r.ExpectEnd();
    return e;
}

// Returns the word if it is in the list, else throws with the whole list. The list is built during
// the search, so by the time the throw is reached it holds all the words in their given order.
std::string TakeOneOf(Reader& r, std::string_view what, std::initializer_list<std::string_view> words) {
    const std::string word = r.TakeText(what);
    std::string list;
    for (std::string_view w : words) {
        if (w == word) {
            return word;
        }
        list += (list.empty() ? "" : " | ") + std::string(w);
    }
    throw ParseError{"'" + word + "' is not " + std::string(what) + " (" + list + ")"};
}

// `ad next OUTCOME [latency D]` (OUTCOME also `started` for the SDK's start, `hang` for no answer), `store next OUTCOME`, `store pending
// ID`, `alert answer OUTCOME`, `remote values FILE`, `remote fail`, `remote latency D`.
void ParseSdkStep(Reader& r, ScenarioStep& step) {
    auto latency = [&] {
        step.duration = r.TakeDuration("the latency");
        step.hasDuration = true;
    };
    if (step.name == "ad") {
        step.args.push_back(TakeOneOf(r, "an ad step", {"next"}));
        step.args.push_back(TakeOneOf(r, "an ad outcome", {"shown", "closed", "no-fill", "failed", "started", "hang"}));
        if (r.TakeWord("latency")) {
            latency();
        }
    } else if (step.name == "store") {
        step.args.push_back(TakeOneOf(r, "a store step", {"next", "pending"}));
        if (step.args[0] == "next") {
            step.args.push_back(TakeOneOf(r, "a store outcome", {"success", "cancel", "fail"}));
        } else {
            step.args.push_back(r.TakeText("the product id"));
        }
    } else if (step.name == "alert") {
        step.args.push_back(TakeOneOf(r, "an alert step", {"answer"}));
        step.args.push_back(TakeOneOf(r, "an alert answer", {"accept", "dismiss", "terms", "privacy"}));
    } else {
        // ParseStep sends only ad, store, alert and remote here, so this last branch means remote.
        // A new SDK verb needs its own branch, or it would be read with the remote grammar.
        step.args.push_back(TakeOneOf(r, "a remote step", {"values", "fail", "latency"}));
        if (step.args[0] == "values") {
            step.args.push_back(r.TakeRelativePath("the values file"));
        } else if (step.args[0] == "latency") {
            latency();
        }
    }
}

// Expects at least one token, as it reads tokens.front() at once; Parse skips empty lines before
// calling. Fields such as flag, name and count are shared between verbs and take their meaning
// from the verb, so a reader of a step must look at the verb first.
ScenarioStep ParseStep(const Tokens& tokens) {
    ScenarioStep step;
    Reader r(tokens, 1);
    const std::string verb = tokens.front().text;
    // Set before any token is taken, since TakeDuration starts its refusals with this name.
    r.step = verb;
    if (tokens.front().quoted) {
        throw ParseError{"a step starts with a word"};
    }
    if (verb == "scene") {
        step.verb = ScenarioVerb::Scene;
        step.name = r.TakeText("the scene name");
        if (r.TakeWord("additive")) {
            step.flag = true;
        } else {
            r.TakeWord("single");
        }
    } else if (verb == "frames") {
        step.verb = ScenarioVerb::Frames;
        const std::string n = r.TakeText("the number of frames");
        auto count = ParseInt32(n);
        if (!count || *count < 0) {
            throw ParseError{"'" + n + "' is not a number of frames"};
        }
        step.count = *count;
    } else if (verb == "wait") {
        if (r.TakeWord("until")) {
            step.verb = ScenarioVerb::WaitUntil;
            // The expectation runs up to a final "within DURATION".
            size_t end = tokens.size();
            // The search runs to the end instead of stopping at the first hit, so the last bare
            // "within" starts the time limit. In "wait until object within within 5s" the tokens
            // are numbered from 0, end becomes 4, the expectation is "object within" and the limit
            // "5s".
            for (size_t i = r.Position(); i < tokens.size(); ++i) {
                if (IsWord(tokens[i], "within")) {
                    end = i;
                }
            }
            Tokens expectation(tokens.begin() + static_cast<std::ptrdiff_t>(r.Position()),
                               tokens.begin() + static_cast<std::ptrdiff_t>(end));
            Reader er(expectation);
            step.expect = ParseExpectation(er);
            // Without "within" the limit is 10 seconds.
            step.duration = ScenarioDuration{10.0, true};
            step.hasDuration = true;
            if (end < tokens.size()) {
                Tokens within(tokens.begin() + static_cast<std::ptrdiff_t>(end) + 1, tokens.end());
                Reader wr(within);
                // This reader starts empty of context, so it gets its own step name for the
                // refusals of the time limit.
                wr.step = "wait until ... within";
                step.duration = wr.TakeDuration("the time limit");
                wr.ExpectEnd();
            }
            // Returns before the common ExpectEnd: `r` still stands at the start of the
            // expectation, and the two readers over the copied parts have already checked their
            // own ends.
            return step;
        }
        step.verb = ScenarioVerb::Wait;
        step.duration = r.TakeDuration("the time to wait");
        step.hasDuration = true;
    } else if (verb == "click" || verb == "press") {
        step.verb = verb == "click" ? ScenarioVerb::Click : ScenarioVerb::Press;
        step.from = r.TakeTarget();
    } else if (verb == "hold") {
        step.verb = ScenarioVerb::Hold;
        // With no target, `from` stays as it was constructed and the step is just a duration. The
        // duration has to be ruled out first, because TakeTarget would throw on "2s".
        if (!r.PeekDuration()) {
            step.from = r.TakeTarget();
            r.TakeWord("for");
        }
        step.duration = r.TakeDuration("how long to hold");
        step.hasDuration = true;
    } else if (verb == "release") {
        step.verb = ScenarioVerb::Release;
        if (!r.AtEnd()) {
            step.from = r.TakeTarget();
        }
    } else if (verb == "drag") {
        step.verb = ScenarioVerb::Drag;
        step.from = r.TakeTarget();
        // The arrow is recognised as a token of its own, so it needs spaces around it:
        // "10,20->30,40" is one token and is refused as a target.
        if (!r.TakeWord("->") && !r.TakeWord("to")) {
            throw ParseError{"a drag goes 'from -> to'"};
        }
        step.to = r.TakeTarget();
        step.duration = ScenarioDuration{0.25, true};
        if (r.TakeWord("over")) {
            step.duration = r.TakeDuration("the drag time");
        }
        step.hasDuration = true;
    } else if (verb == "key") {
        step.verb = ScenarioVerb::Key;
        step.name = r.TakeText("the key");
        std::string name = step.name;
        // A digit alone is mapped to the name in KeyCode: "5" is looked up as "Alpha5". Error
        // messages keep step.name, the spelling of the script.
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
            name = "Alpha" + name;
        }
        // Longer runs of digits, such as "12", are refused here and never reach the enum parser as
        // a number. An empty quoted name also ends here, since all_of is true for an empty range.
        const bool digitsOnly = std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto key = digitsOnly ? std::nullopt : Enums::Parse<KeyCode>(name, /*ignoreCase*/ true);
        if (!key || *key == KeyCode::None) {
            throw ParseError{"unknown key '" + step.name + "'"};
        }
        step.key = *key;
    } else if (verb == "type") {
        step.verb = ScenarioVerb::Type;
        step.text = r.TakeQuoted("the text to type");
    } else if (verb == "focus") {
        step.verb = ScenarioVerb::Focus;
        const std::string state = r.TakeText("lost or gained");
        if (state != "lost" && state != "gained") {
            throw ParseError{"focus is lost or gained"};
        }
        step.flag = state == "gained";
    } else if (verb == "background" || verb == "foreground" || verb == "quit") {
        step.verb = verb == "background" ? ScenarioVerb::Background : verb == "foreground" ? ScenarioVerb::Foreground : ScenarioVerb::Quit;
    } else if (verb == "kill-at") {
        step.verb = ScenarioVerb::KillAt;
        step.text = r.TakeText("a kill point's name");
    } else if (verb == "restart") {
        step.verb = ScenarioVerb::Restart;
        if (r.TakeWord("after")) {
            step.duration = r.TakeDuration("the time the game stays closed");
            // The flag tells time units from frames. A closed game or a moved calendar has no
            // frames to count, so "restart after 30 frames" is refused although TakeDuration
            // accepts it.
            if (!step.duration.seconds) {
                throw ParseError{"restart: the time closed is in time units (90s, 30m, 2h10m, 1d), not frames"};
            }
        } else {
            // A plain "restart" is a restart after zero seconds, so code that plays the step finds
            // a duration in either case.
            step.duration = ScenarioDuration{0.0, true};
        }
        step.hasDuration = true;
    } else if (verb == "seed") {
        // Parse takes the seed line at the head itself, so this is reached when a step was already
        // read or a valid seed was already set. The seed belongs to the whole run and cannot
        // change halfway.
        throw ParseError{"seed: a seed line goes at the head of the script, before every step"};
    } else if (verb == "suspend") {
        step.verb = ScenarioVerb::Suspend;
        step.duration = r.TakeDuration("how long the app stays in the background");
        step.hasDuration = true;
    } else if (verb == "clock") {
        const std::string what = r.TakeText("advance, set, jump or zone");
        if (what == "advance" || what == "jump") {
            step.verb = what == "advance" ? ScenarioVerb::ClockAdvance : ScenarioVerb::ClockJump;
            // Changed from "clock" so that a refused span names the full step, such as "clock
            // advance".
            r.step = "clock " + what;
            // A jump moves the device clock either way; time passing only goes forward.
            step.duration = r.TakeDuration("the span", what == "jump");
            if (!step.duration.seconds) {
                throw ParseError{r.step + ": a clock span is in time units (90s, 30m, 2h10m, 1d), not frames"};
            }
            step.hasDuration = true;
        } else if (what == "set") {
            step.verb = ScenarioVerb::ClockSet;
            step.name = r.TakeText("the UTC time (2025-03-01T09:30:00Z)");
        } else if (what == "zone") {
            step.verb = ScenarioVerb::ClockZone;
            step.name = r.TakeText("the zone offset (+03:00)");
        } else {
            throw ParseError{"clock advance, set, jump or zone"};
        }
    } else if (verb == "write") {
        step.verb = ScenarioVerb::WriteFile;
        step.name = r.TakeRelativePath("the file");
        step.text = r.TakeQuoted("the text");
    } else if (verb == "delete") {
        step.verb = ScenarioVerb::DeleteFile;
        step.name = r.TakeRelativePath("the file");
    } else if (verb == "screenshot") {
        step.verb = ScenarioVerb::Screenshot;
        // Screenshots stay inside the run's screenshot folder: never the source tree.
        step.name = r.TakeRelativePath("the PNG file", "the screenshot folder");
    } else if (verb == "debug") {
        step.verb = ScenarioVerb::Debug;
        step.name = r.TakeText("the debug command");
        while (!r.AtEnd()) {
            step.args.push_back(r.TakeText("an argument"));
        }
    } else if (verb == "ad" || verb == "store" || verb == "alert" || verb == "remote") {
        step.verb = ScenarioVerb::Sdk;
        step.name = verb;
        ParseSdkStep(r, step);
    } else if (verb == "network") {
        step.verb = ScenarioVerb::Network;
        const std::string state = r.TakeText("offline or online");
        if (state != "offline" && state != "online") {
            throw ParseError{"network offline or online, not '" + state + "'"};
        }
        // True means offline, the opposite of what the flag of "focus" might suggest, where true
        // is the gained state.
        step.flag = state == "offline";
    } else if (verb == "timeservice") {
        step.verb = ScenarioVerb::TimeService;
        const std::string which = r.TakeText("the service (1, 2 or 3)");
        auto n = ParseInt32(which);
        if (!n || *n < 1 || *n > 3) {
            throw ParseError{"the time service is 1, 2 or 3, not '" + which + "'"};
        }
        step.count = *n;
        step.name = r.TakeText("ok, fail, hang or skew");
        if (step.name == "skew") {
            // Signed: "+90s", "-1h".
            const ScenarioToken& span = r.Take("the skew (+D or -D)");
            // The sign is required, so that a skew always states whether the service runs ahead or
            // behind. The plus is cut off before parsing because ParseScenarioDuration knows only
            // a leading minus: "+30s" is parsed as "30s", "-1h" as it stands.
            if (span.quoted || (!span.text.starts_with('-') && !span.text.starts_with('+'))) {
                throw ParseError{"a skew is signed: +30s or -1h"};
            }
            std::string why;
            auto skew = ParseScenarioDuration(span.text.starts_with('+') ? span.text.substr(1) : span.text, {}, &why);
            if (!skew) {
                throw ParseError{"timeservice: '" + span.text + "' is not a skew (" + why + ")"};
            }
            if (!skew->seconds) {
                throw ParseError{"a skew is in time units (+30s, -1h)"};
            }
            step.duration = *skew;
            step.hasDuration = true;
        } else if (step.name != "ok" && step.name != "fail" && step.name != "hang") {
            throw ParseError{"a time service answers ok, fail, hang or skew +-D, not '" + step.name + "'"};
        }
    } else if (verb == "expect") {
        step.verb = ScenarioVerb::Expect;
        step.expect = ParseExpectation(r);
        // ParseExpectation has already checked that nothing follows.
        return step;
    } else {
        throw ParseError{"unknown step '" + verb + "'"};
    }
    // Common end of the remaining verbs: words left over after a complete step make the line an
    // error.
    r.ExpectEnd();
    return step;
}

// "#" starts a comment as the first thing on a line, or as a word of its own ("# ..."), so that
// colours like #RRGGBB stay words.
bool IsCommentStart(std::string_view line, size_t i, bool firstOnLine) {
    if (line[i] != '#') {
        return false;
    }
    // Needs i to be inside the line. In "expect pixel 10,20 #FF0000 # red" the first '#' is
    // followed by 'F' and stays part of the colour, while the second is followed by a space and
    // starts the comment.
    return firstOnLine || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
}

std::string_view Trim(std::string_view s) {
    // Carriage returns count as blanks, so scripts with CRLF line ends do not leave one at the end
    // of a step's source.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

int ScenarioDuration::Frames(double frameStep, int minimum) const {
    int frames;
    if (seconds) {
        // A hair under a whole step still counts as that step (1.5 s at 1/60 s is 90 frames).
        frames = static_cast<int>(std::ceil(amount / frameStep - 1e-6));
    } else {
        frames = static_cast<int>(amount);
    }
    // The minimum also catches zero and negative spans, so a caller that needs at least one frame
    // can ask for it here.
    return std::max(frames, minimum);
}

std::string ScenarioTarget::Describe() const {
    switch (kind) {
    case Kind::Text: return "text \"" + text + "\"";
    case Kind::TextContaining: return "text containing \"" + text + "\"";
    case Kind::Path: return "path " + text;
    case Kind::Point: {
        std::ostringstream s;
        s << point.x << "," << point.y;
        return s.str();
    }
    case Kind::None: break;
    }
    // Reached for Kind::None, a step that names no target, such as a bare "release".
    return "the pointer";
}

// Tells whether a step reads pixels, by a screenshot or a pixel expectation, including one polled
// by "wait until". The expectation is looked at for just those two verbs, since ParseStep fills it
// for no others.
bool ScenarioScript::NeedsPictures() const {
    return std::any_of(steps.begin(), steps.end(), [](const ScenarioStep& s) {
        return s.verb == ScenarioVerb::Screenshot ||
               ((s.verb == ScenarioVerb::Expect || s.verb == ScenarioVerb::WaitUntil) && s.expect.kind == ScenarioExpectKind::Pixel);
    });
}

// Returns an empty list for a blank or comment line, and nullopt with `error` set for a quote that
// is never closed, so callers can tell the two apart.
std::optional<std::vector<ScenarioToken>> TokenizeScenarioLine(std::string_view line, std::string& error) {
    std::vector<ScenarioToken> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (IsCommentStart(line, i, tokens.empty())) {
            break; // a comment runs to the end of the line
        }
        ScenarioToken token;
        // A quote opens a quoted token only at the start of a token; inside a bare word it is an
        // ordinary character. An empty pair of quotes still yields a token, with empty text and
        // `quoted` set.
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    token.text += q;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<glm::vec2> ParseScenarioPoint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto x = ParseNumber(text.substr(0, comma));
    auto y = ParseNumber(text.substr(comma + 1));
    // Both halves must be finite numbers; an infinite or NaN coordinate would spoil the arithmetic
    // done with the point later. A second comma ends up in the second half, since the split is at
    // the first one.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
        return std::nullopt;
    }
    return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
}

namespace {

constexpr const char* DurationUnits = "ms, s, m, h, d or frames";

// Seconds per unit; 0 for frames; nullopt for no unit.
std::optional<double> UnitSeconds(std::string_view unit) {
    if (unit == "ms") return 0.001;
    if (unit == "s" || unit == "sec" || unit == "second" || unit == "seconds") return 1.0;
    if (unit == "m" || unit == "min" || unit == "minute" || unit == "minutes") return 60.0;
    if (unit == "h" || unit == "hour" || unit == "hours") return 3600.0;
    if (unit == "d" || unit == "day" || unit == "days") return 86400.0;
    if (unit == "f" || unit == "frame" || unit == "frames") return 0.0;
    return std::nullopt;
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsUnitChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

std::optional<ScenarioDuration> ParseScenarioDuration(std::string_view amount, std::string_view unit, std::string* why) {
    // Lets a refusal be returned in one expression while `why` stays optional; callers that only
    // probe, like PeekDuration, pass none.
    auto refuse = [why](std::string reason) -> std::optional<ScenarioDuration> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    std::string_view text = amount;
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return refuse(negative ? "'-' needs a span after it (-3h)" : "no span");
    }
    // Parts "<number><unit>", summed: "2h10m". The two-token form "2 s" has one part.
    double seconds = 0.0;
    double frames = 0.0;
    int parts = 0;
    bool anyFrames = false;
    size_t i = 0;
    // Takes one number and its unit per round. "2h10m" adds 2 * 3600 and 10 * 60 to give 7800
    // seconds. A round either uses up characters or returns, so the loop ends.
    while (i < text.size()) {
        const size_t numberStart = i;
        while (i < text.size() && IsNumberChar(text[i])) {
            ++i;
        }
        const std::string_view number = text.substr(numberStart, i - numberStart);
        if (number.empty()) {
            if (text[i] == '-' || text[i] == '+') {
                return refuse("a sign goes only before the span (-3h)");
            }
            if (IsUnitChar(text[i])) {
                size_t end = i;
                while (end < text.size() && IsUnitChar(text[end])) {
                    ++end;
                }
                return refuse("'" + std::string(text.substr(i, end - i)) + "' needs a number before it (2h)");
            }
            return refuse("'" + std::string(1, text[i]) + "' is not part of a duration");
        }
        const size_t unitStart = i;
        while (i < text.size() && IsUnitChar(text[i])) {
            ++i;
        }
        std::string_view unitText = text.substr(unitStart, i - unitStart);
        // The separate unit is used only when the amount is a single bare number that reaches the
        // end of the text: "2" with "s" works, "2h10" with "m" does not, as one part is already
        // counted. An amount with its own unit ignores the separate one.
        if (unitText.empty() && i == text.size() && !unit.empty() && parts == 0) {
            unitText = unit;
        }
        if (unitText.empty()) {
            if (i < text.size()) {
                return refuse("'" + std::string(1, text[i]) + "' is not part of a duration");
            }
            return refuse("'" + std::string(number) + "' needs a unit (" + DurationUnits + ")");
        }
        const std::optional<double> perUnit = UnitSeconds(unitText);
        if (!perUnit) {
            return refuse("'" + std::string(unitText) + "' is not a unit (" + DurationUnits + ")");
        }
        const std::optional<double> value = ParseNumber(number);
        // The scan above admits runs like "1.2.3", so the number still has to be parsed and
        // checked here.
        if (!value || !std::isfinite(*value)) {
            return refuse("'" + std::string(number) + "' is not a number");
        }
        ++parts;
        // The exact comparison is sound, as 0.0 comes straight from UnitSeconds and is not a
        // computed value. Frames are summed apart from seconds because their length depends on the
        // frame step, which is not known here.
        if (*perUnit == 0.0) {
            if (*value != std::floor(*value)) {
                return refuse("a count of frames is whole");
            }
            anyFrames = true;
            frames += *value;
        } else {
            seconds += *value * *perUnit;
        }
    }
    // A frame count has to stand alone: "1h30f" has no single unit to be stored in, and "10f20f"
    // is refused by the same test.
    if (anyFrames && parts > 1) {
        return refuse("frames do not add up with time units");
    }
    const double sign = negative ? -1.0 : 1.0;
    if (anyFrames) {
        // The limit for frames is the longest span counted at 60 frames per second, so both forms
        // share one message.
        if (frames > ScenarioDuration::MaxSeconds * 60.0) {
            return refuse("longer than the longest span (365d)");
        }
        return ScenarioDuration{sign * frames, false};
    }
    if (!std::isfinite(seconds) || seconds > ScenarioDuration::MaxSeconds) {
        return refuse("longer than the longest span (365d)");
    }
    // The sign applies to the whole sum: "-1h30m" is -5400 seconds, not minus one hour plus thirty
    // minutes.
    return ScenarioDuration{sign * seconds, true};
}

bool IsScenarioRelativePath(std::string_view path) {
    // Backslashes are refused outright, so '/' is the one separator the segment check below has to
    // know.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is inclusive so that the empty segment after a trailing slash is seen too: for
    // "a/" the second round starts at 2, the size of the path, finds an empty segment and refuses
    // it. "a//b" fails in the same way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Good lines are kept even when others fail, so a script can hold both steps and errors; a caller
// has to look at `errors` before trusting that `steps` is the complete scenario.
ScenarioScript ScenarioScript::Parse(std::string_view text) {
    ScenarioScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Counts blank and comment lines too, so the numbers in messages match those in an editor.
        ++lineNumber;
        const std::string_view line = text.substr(start, end - start);
        // Moved on before the `continue` statements below, or a blank line would be read again
        // without end. On the last line this becomes the text size plus one, which ends the loop.
        start = end + 1;

        std::string error;
        auto tokens = TokenizeScenarioLine(line, error);
        if (!tokens) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
            continue;
        }
        if (tokens->empty()) {
            continue;
        }
        // A seed is taken while no step has been stored and no seed is set; any other seed line
        // goes to ParseStep, which refuses it. A seed line with a bad number leaves the seed
        // unset.
        if (!tokens->front().quoted && tokens->front().text == "seed" && script.steps.empty() && !script.seed) {
            // The run's seed, for a script whose steps depend on what it deals.
            const bool one = tokens->size() == 2 && !(*tokens)[1].quoted;
            const auto n = one ? ParseUInt64((*tokens)[1].text) : std::nullopt;
            if (!n) {
                script.errors.push_back("line " + std::to_string(lineNumber) + ": seed: takes one whole number (seed 1)");
            } else {
                script.seed = *n;
            }
            continue;
        }
        try {
            ScenarioStep step = ParseStep(*tokens);
            step.line = lineNumber;
            // The line without its comment.
            std::string_view source = line;
            bool inQuote = false;
            bool wordStart = true;
            // The source is found by a second scan, as the tokens no longer hold the original
            // quotes and spacing. It follows quotes and skips escaped characters, so a '#' inside
            // quotes does not cut the line short.
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '\\' && inQuote) {
                    ++i;
                } else if (line[i] == '"') {
                    // Passing false for firstOnLine is enough, because a line that begins with a
                    // comment has no tokens and was skipped above.
                    inQuote = !inQuote;
                } else if (!inQuote && wordStart && IsCommentStart(line, i, false)) {
                    source = line.substr(0, i);
                    break;
                }
                wordStart = !inQuote && (line[i] == ' ' || line[i] == '\t');
            }
            step.source = std::string(Trim(source));
            script.steps.push_back(std::move(step));
        } catch (const ParseError& e) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": " + e.message);
        }
        if (end == text.size()) {
            break;
        }
    }
    return script;
}

// A file that cannot be read, or is refused by the size limit, gives a script with one error and
// no steps instead of an exception, so callers handle it like a script with bad lines. Parse runs
// outside the try, so what it throws is not reported as a read failure.
ScenarioScript ScenarioScript::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = Files::ReadRegularText(file, MaxScriptSize);
    } catch (const std::exception& e) {
        ScenarioScript script;
        script.errors.push_back("cannot read the scenario: " + std::string(e.what()));
        return script;
    }
    return Parse(text);
}

} // namespace Platform

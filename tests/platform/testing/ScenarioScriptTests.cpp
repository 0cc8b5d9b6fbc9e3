#include "platform/testing/ScenarioScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Parses a text that must hold exactly one step and returns it. The checks are EXPECT and not
// ASSERT, because ASSERT cannot be used in a function that returns a value. A bad line therefore
// yields a default step, and the caller's own checks go on without reading past the end of an
// empty list.
ScenarioStep One(const std::string& line) {
    ScenarioScript script = ScenarioScript::Parse(line);
    EXPECT_TRUE(script.IsValid()) << (script.errors.empty() ? "" : script.errors.front());
    EXPECT_EQ(script.steps.size(), 1u);
    return script.steps.empty() ? ScenarioStep{} : script.steps.front();
}

TEST(ScenarioScript, CommentsBlankLinesAndSourcesWithTheirLineNumbers) {
    ScenarioScript script = ScenarioScript::Parse("# a scenario\n"
                                                  "\n"
                                                  "scene UiDemo   # the demo\n"
                                                  "   frames 10\n"
                                                  "click \"A # not a comment\"\n"
                                                  "  # indented comment\n"
                                                  "expect text \"Say \\\"hi\\\"\" visible");
    ASSERT_TRUE(script.IsValid());
    ASSERT_EQ(script.steps.size(), 4u);
    EXPECT_EQ(script.steps[0].line, 3);
    // The source is kept without the trailing comment and the spaces around it, ready to be
    // printed in a transcript.
    EXPECT_EQ(script.steps[0].source, "scene UiDemo");
    EXPECT_EQ(script.steps[1].line, 4);
    EXPECT_EQ(script.steps[1].source, "frames 10");
    // A # inside double quotes belongs to the text and does not start a comment.
    EXPECT_EQ(script.steps[2].from.text, "A # not a comment");
    EXPECT_EQ(script.steps[2].source, "click \"A # not a comment\"");
    EXPECT_EQ(script.steps[3].line, 7);
    // The subject holds the text with its escapes resolved, while `source` keeps the line as
    // written.
    EXPECT_EQ(script.steps[3].expect.subject, "Say \"hi\"");
}

TEST(ScenarioScript, StepsAndTheirArguments) {
    {
        ScenarioStep s = One("scene Menu additive");
        EXPECT_EQ(s.verb, ScenarioVerb::Scene);
        EXPECT_EQ(s.name, "Menu");
        // For a scene step the flag means additive. Leaving the word out is the same as writing
        // "single".
        EXPECT_TRUE(s.flag);
        EXPECT_FALSE(One("scene Menu").flag);
        EXPECT_FALSE(One("scene Menu single").flag);
    }
    {
        ScenarioStep s = One("frames 12");
        EXPECT_EQ(s.verb, ScenarioVerb::Frames);
        EXPECT_EQ(s.count, 12);
    }
    {
        ScenarioStep s = One("click path Canvas/Panel/Button");
        EXPECT_EQ(s.verb, ScenarioVerb::Click);
        EXPECT_EQ(s.from.kind, ScenarioTarget::Kind::Path);
        EXPECT_EQ(s.from.text, "Canvas/Panel/Button");
    }
    {
        ScenarioStep s = One("click 540,960");
        EXPECT_EQ(s.from.kind, ScenarioTarget::Kind::Point);
        EXPECT_EQ(s.from.point, glm::vec2(540, 960));
    }
    {
        ScenarioStep s = One("press text containing \"Pla\"");
        EXPECT_EQ(s.verb, ScenarioVerb::Press);
        EXPECT_EQ(s.from.kind, ScenarioTarget::Kind::TextContaining);
        EXPECT_EQ(s.from.text, "Pla");
    }
    {
        ScenarioStep s = One("hold 30 frames");
        EXPECT_EQ(s.verb, ScenarioVerb::Hold);
        // With no target the hold applies to the pointer that is already down; with one, as below,
        // the step names its own place.
        EXPECT_EQ(s.from.kind, ScenarioTarget::Kind::None);
        // A length given in frames comes back unchanged whatever the frame time; one in seconds is
        // divided by it, so 0.5 s gives 30.
        EXPECT_EQ(s.duration.Frames(1.0 / 60.0), 30);
        ScenarioStep at = One("hold 100,200 for 0.5s");
        EXPECT_EQ(at.from.kind, ScenarioTarget::Kind::Point);
        EXPECT_EQ(at.duration.Frames(1.0 / 60.0), 30);
    }
    {
        ScenarioStep s = One("drag 100,100 -> 300,300 over 0.5s");
        EXPECT_EQ(s.verb, ScenarioVerb::Drag);
        EXPECT_EQ(s.from.point, glm::vec2(100, 100));
        EXPECT_EQ(s.to.point, glm::vec2(300, 300));
        EXPECT_EQ(s.duration.Frames(1.0 / 60.0), 30);
        // "to" works like the arrow, and quoted texts work as targets at both ends.
        EXPECT_EQ(One("drag \"A\" to \"B\"").duration.Frames(1.0 / 60.0), 15); // 0.25 s by default
    }
    EXPECT_EQ(One("key Escape").key, KeyCode::Escape);
    // Key names are read without regard to case, and a single digit means the key of the number
    // row.
    EXPECT_EQ(One("key f8").key, KeyCode::F8);
    EXPECT_EQ(One("key 5").key, KeyCode::Alpha5);
    EXPECT_EQ(One("type \"abc\"").text, "abc");
    EXPECT_TRUE(One("focus gained").flag);
    EXPECT_FALSE(One("focus lost").flag);
    EXPECT_EQ(One("suspend 30s").duration.amount, 30.0);
    // The sign is kept in the amount, in seconds.
    EXPECT_EQ(One("clock jump -3600s").duration.amount, -3600.0);
    // The parser keeps the date as text in `name`, the field that also takes scene names and file
    // paths.
    EXPECT_EQ(One("clock set 2025-03-01T09:30:00Z").name, "2025-03-01T09:30:00Z");
    EXPECT_EQ(One("write datas/A.json \"{}\"").name, "datas/A.json");
    {
        ScenarioStep s = One("debug AddCoins 100 soft");
        EXPECT_EQ(s.verb, ScenarioVerb::Debug);
        EXPECT_EQ(s.name, "AddCoins");
        EXPECT_THAT(s.args, ElementsAre("100", "soft"));
    }
    EXPECT_EQ(One("screenshot out/panel.png").name, "out/panel.png");
}

TEST(ScenarioScript, Expectations) {
    {
        ScenarioExpectation e = One("expect text \"Hello\" hidden").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Text);
        // "hidden" is stored as a negated text expectation; leaving the word out means the same as
        // "visible".
        EXPECT_TRUE(e.negate);
        EXPECT_FALSE(One("expect text \"Hello\"").expect.negate);
        EXPECT_TRUE(One("expect text containing \"ell\" visible").expect.containing);
    }
    {
        ScenarioExpectation e = One("expect json datas/AppData.json Session == 1").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Json);
        EXPECT_EQ(e.file, "datas/AppData.json");
        EXPECT_EQ(e.member, "Session");
        EXPECT_EQ(e.op, "==");
        // The value is a typed JSON value, so 1 is a number and true a boolean. A bare word that
        // is not JSON, such as Bob, becomes a string, as if it had been quoted.
        EXPECT_EQ(e.value, nlohmann::json(1));
        EXPECT_EQ(One("expect json a.json Name == \"Bob\"").expect.value, nlohmann::json("Bob"));
        EXPECT_EQ(One("expect json a.json Name == Bob").expect.value, nlohmann::json("Bob"));
        EXPECT_EQ(One("expect json a.json On != true").expect.value, nlohmann::json(true));
        // For json "absent" takes the place of the operator. For events, below, the same word sets
        // `negate` instead.
        EXPECT_EQ(One("expect json a.json Items[0] absent").expect.op, "absent");
    }
    {
        ScenarioExpectation e = One("expect pref LivesSystemData.Lives >= 3").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Pref);
        // The preference key and the member path stay joined in the subject, whereas a json
        // expectation splits file and member into two fields.
        EXPECT_EQ(e.subject, "LivesSystemData.Lives");
        EXPECT_EQ(e.op, ">=");
    }
    {
        ScenarioExpectation e = One("expect event analytics/a.jsonl level_start level=3 mode=main").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Event);
        EXPECT_EQ(e.subject, "level_start");
        // Fields keep the order they were written in, and their values stay strings, so level=3
        // holds "3" and not a number.
        EXPECT_THAT(e.fields,
                    ElementsAre(std::pair<std::string, std::string>("level", "3"), std::pair<std::string, std::string>("mode", "main")));
        EXPECT_TRUE(One("expect event a.jsonl level_start absent").expect.negate);
    }
    EXPECT_EQ(One("expect log \"Loaded 3 sections\"").expect.subject, "Loaded 3 sections");
    {
        ScenarioExpectation e = One("expect audio Play clip=MenuTheme group=Music").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Audio);
        EXPECT_EQ(e.subject, "Play");
        EXPECT_EQ(e.fields.size(), 2u);
    }
    {
        ScenarioExpectation e = One("expect pixel 540,960 #33AAff +-20").expect;
        EXPECT_EQ(e.kind, ScenarioExpectKind::Pixel);
        // Hex digits may be in either case. Six digits give an opaque colour, with alpha at 255.
        EXPECT_EQ(e.color, glm::u8vec4(0x33, 0xAA, 0xFF, 255));
        EXPECT_EQ(e.tolerance, 20);
    }
    EXPECT_EQ(One("expect object Canvas/Panel inactive").expect.state, "inactive");
    EXPECT_EQ(One("expect file datas/AppData.json base64").expect.state, "base64");
    {
        ScenarioStep s = One("wait until text \"Hello\" visible within 2s");
        EXPECT_EQ(s.verb, ScenarioVerb::WaitUntil);
        // A wait carries the same expectation structure as an `expect` line, and its time limit
        // goes into the step's duration. Without "within" the limit is 10 s.
        EXPECT_EQ(s.expect.subject, "Hello");
        EXPECT_EQ(s.duration.Frames(1.0 / 60.0), 120);
        EXPECT_EQ(One("wait until file datas/a.json").duration.amount, 10.0);
    }
}

TEST(ScenarioScript, EveryBadLineIsNamed) {
    ScenarioScript script = ScenarioScript::Parse("scene UiDemo\n"
                                                  "jump 3\n"
                                                  "click\n"
                                                  "frames many\n"
                                                  "wait 3 weeks\n"
                                                  "type abc\n"
                                                  "key Hyper\n"
                                                  "click \"Open\n"
                                                  "expect json ../escape.json A == 1\n"
                                                  "expect file /etc/passwd\n"
                                                  "expect text \"A\" blinking\n"
                                                  "expect pixel 1,2 #12345\n"
                                                  "drag 1,1 3,3\n"
                                                  "expect json a.json A ~= 1\n");
    EXPECT_FALSE(script.IsValid());
    // The text has fourteen lines and just the first is valid. Parsing goes on after a mistake, so
    // error i belongs to line i + 2.
    ASSERT_EQ(script.errors.size(), 13u);
    EXPECT_EQ(script.errors[0], "line 2: unknown step 'jump'");
    EXPECT_THAT(script.errors[1], HasSubstr("line 3: missing a target"));
    EXPECT_THAT(script.errors[2], HasSubstr("line 4: 'many' is not a number of frames"));
    EXPECT_THAT(script.errors[3], HasSubstr("line 5: "));
    EXPECT_THAT(script.errors[4], HasSubstr("line 6: the text to type must be in double quotes"));
    EXPECT_THAT(script.errors[5], HasSubstr("line 7: unknown key 'Hyper'"));
    EXPECT_THAT(script.errors[6], HasSubstr("line 8: unterminated quote"));
    // Paths that climb out with ".." or start at the root are refused while parsing, before a step
    // could open them.
    EXPECT_THAT(script.errors[7], HasSubstr("line 9: the file '../escape.json' must be relative"));
    EXPECT_THAT(script.errors[8], HasSubstr("line 10: the file '/etc/passwd' must be relative"));
    EXPECT_THAT(script.errors[9], HasSubstr("line 11: unexpected 'blinking'"));
    EXPECT_THAT(script.errors[10], HasSubstr("line 12: '#12345' is not a colour"));
    EXPECT_THAT(script.errors[11], HasSubstr("line 13: a drag goes 'from -> to'"));
    EXPECT_THAT(script.errors[12], HasSubstr("line 14: '~=' is not a comparison"));
}

TEST(ScenarioScript, Durations) {
    struct Case {
        const char* amount;
        const char* unit;
        int frames; // at 60 frames a second; -1: not a duration
    };
    // The unit may be joined to the number or stand as the next word. 0.01 s is 0.6 of a frame and
    // counts as 1, while 0 s stays 0. Frames must be whole, so 1.5 is refused, and a number
    // without a unit is no duration.
    const Case cases[] = {
        {"1.5s", "", 90}, {"500ms", "", 30}, {"2", "s", 120},    {"2", "seconds", 120}, {"30", "frames", 30},
        {"30f", "", 30},  {"1", "frame", 1}, {"0.01s", "", 1},   {"0s", "", 0},         {"1.5", "frames", -1},
        {"-", "", -1},    {"abc", "", -1},   {"3", "weeks", -1}, {"3", "", -1},         {"1/60s", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.unit);
        auto d = ParseScenarioDuration(c.amount, c.unit);
        if (c.frames < 0) {
            EXPECT_FALSE(d.has_value());
        } else {
            // ASSERT, because the next line reads the value and an empty optional must not be
            // dereferenced.
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(d->Frames(1.0 / 60.0), c.frames);
        }
    }
    // The last argument is a lower bound: zero seconds would be 0 frames and is raised to 1.
    EXPECT_EQ((ScenarioDuration{0.0, true}.Frames(1.0 / 60.0, 1)), 1);
}

// Every step that takes a duration reads minutes, hours, days and their sums; only a clock jump
// goes back. A refusal names its step and why.
TEST(ScenarioScript, DurationsOfEveryStepInTimeUnits) {
    struct Case {
        const char* line;
        double seconds;      // what the step holds when accepted
        const char* refusal; // else: part of its error
    };
    // Parts of a span add up: 2h10m is 7200 + 600 = 7800 s, and 1h30m15s is 3600 + 1800 + 15 =
    // 5415 s. "m" is minutes and "ms" milliseconds. A skew takes a sign as well, since it is an
    // offset and not a length of time. The huge jump near the end must be refused as too long and
    // not overflow.
    const Case cases[] = {
        {"wait 90s", 90, nullptr},
        {"wait 30m", 1800, nullptr},
        {"clock advance 2h10m", 7800, nullptr},
        {"suspend 1d", 86400, nullptr},
        {"clock jump -3h", -10800, nullptr},
        {"clock jump 1h30m15s", 5415, nullptr},
        {"wait 1.5h", 5400, nullptr},
        {"wait 2 m", 120, nullptr},
        {"restart after 2h", 7200, nullptr},
        {"restart", 0, nullptr},
        {"wait until file a.json within 2m", 120, nullptr},
        {"timeservice 1 skew -1h", -3600, nullptr},
        {"timeservice 2 skew +90s", 90, nullptr},
        {"hold 540,960 for 1m", 60, nullptr},
        {"wait -3h", 0, "wait: '-3h' is negative; only clock jump moves the calendar back"},
        {"clock advance -3h", 0, "clock advance: '-3h' is negative"},
        {"suspend -1d", 0, "suspend: '-1d' is negative"},
        {"restart after -1h", 0, "restart: '-1h' is negative"},
        {"wait until file a.json within -1s", 0, "within: '-1s' is negative"},
        {"clock jump 1h-", 0, "clock jump: '1h-' is not a duration (a sign goes only before the span (-3h))"},
        {"wait h", 0, "wait: 'h' is not a duration ('h' needs a number before it (2h))"},
        {"wait 10x", 0, "wait: '10x' is not a duration ('x' is not a unit (ms, s, m, h, d or frames))"},
        {"wait 10", 0, "wait: '10' is not a duration ('10' needs a unit (ms, s, m, h, d or frames))"},
        {"wait 2h30", 0, "'30' needs a unit"},
        {"wait 1h30frames", 0, "frames do not add up with time units"},
        {"wait 366d", 0, "wait: '366d' is not a duration (longer than the longest span (365d))"},
        {"clock jump -99999999999999999999999h", 0, "clock jump: '-99999999999999999999999h' is not a duration (longer"},
        {"clock advance 30 frames", 0, "clock advance: a clock span is in time units"},
        {"restart after 30f", 0, "restart: the time closed is in time units"},
        {"restart 2h", 0, "unexpected '2h'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScenarioScript script = ScenarioScript::Parse(c.line);
        if (c.refusal != nullptr) {
            // One mistake gives one error, so a refused duration must not also set off a complaint
            // about the words after it.
            ASSERT_EQ(script.errors.size(), 1u);
            EXPECT_THAT(script.errors.front(), HasSubstr(c.refusal));
            continue;
        }
        ASSERT_TRUE(script.IsValid()) << script.errors.front();
        ASSERT_EQ(script.steps.size(), 1u);
        // Tells time units from frames. It is set even for a plain "restart", which holds 0
        // seconds.
        EXPECT_TRUE(script.steps[0].duration.seconds);
        EXPECT_DOUBLE_EQ(script.steps[0].duration.amount, c.seconds);
    }
    EXPECT_EQ(One("restart after 1d").verb, ScenarioVerb::Restart);
}

TEST(ScenarioScript, ASeedLineAtTheHeadGivesTheRunsSeed) {
    ScenarioScript script = ScenarioScript::Parse("# the cards seed 1 deals\nseed 1\nframes 2\n");
    ASSERT_TRUE(script.IsValid());
    EXPECT_EQ(script.seed, std::optional<uint64_t>(1));
    // The seed line sets a property of the script and makes no step. The comment above it does not
    // stop it from being at the head.
    EXPECT_EQ(script.steps.size(), 1u);
    // No seed line leaves the optional empty, which a caller can tell apart from any seed that was
    // written, 0 included.
    EXPECT_FALSE(ScenarioScript::Parse("frames 2\n").seed.has_value());

    // Once a step has been read the seed is refused, since it has to hold for the run from its
    // start.
    ScenarioScript late = ScenarioScript::Parse("frames 2\nseed 1\n");
    ASSERT_EQ(late.errors.size(), 1u);
    EXPECT_THAT(late.errors[0], HasSubstr("line 2: seed: a seed line goes at the head"));
    ScenarioScript bad = ScenarioScript::Parse("seed one\n");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_THAT(bad.errors[0], HasSubstr("line 1: seed: takes one whole number"));
}

TEST(ScenarioScript, PointsAndPaths) {
    EXPECT_EQ(ParseScenarioPoint("540,960"), glm::vec2(540, 960));
    EXPECT_EQ(ParseScenarioPoint("10.5,-2"), glm::vec2(10.5f, -2.0f));
    // A point is exactly two finite numbers with a comma between them. Fractions and negative
    // values, as above, are allowed.
    for (const char* bad : {"540", "540,", ",960", "a,b", "1,2,3", "nan,1"}) {
        EXPECT_FALSE(ParseScenarioPoint(bad).has_value()) << bad;
    }
    // "..a" is an ordinary name that happens to start with dots; just a whole segment of ".."
    // climbs up.
    for (const char* good : {"a.json", "datas/AppData.json", "x/y/z.txt", "..a"}) {
        EXPECT_TRUE(IsScenarioRelativePath(good)) << good;
    }
    // Refused are the empty path, a leading or trailing slash, empty segments, "." and ".." as
    // segments, and the backslash.
    for (const char* bad : {"", "/abs", "../up", "a/../b", "a//b", "./a", "a/", "a\\b"}) {
        EXPECT_FALSE(IsScenarioRelativePath(bad)) << bad;
    }
}

TEST(ScenarioScript, PicturesAreNeededOnlyForScreenshotsAndPixels) {
    EXPECT_FALSE(ScenarioScript::Parse("frames 1\nexpect text \"A\"").NeedsPictures());
    EXPECT_TRUE(ScenarioScript::Parse("screenshot a.png").NeedsPictures());
    EXPECT_TRUE(ScenarioScript::Parse("expect pixel 1,1 #000000").NeedsPictures());
    // The question is also asked of the expectation inside a wait, not just of `expect` lines.
    EXPECT_TRUE(ScenarioScript::Parse("wait until pixel 1,1 #000000").NeedsPictures());
}

TEST(ScenarioScript, MissingFileIsOneError) {
    // A file that cannot be read is reported in the error list like a bad line, so callers have
    // one place to look and no exception to catch.
    ScenarioScript script = ScenarioScript::Load("/nonexistent/scenario.txt");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_THAT(script.errors[0], HasSubstr("cannot read the scenario"));
}

} // namespace

TEST(ScenarioScript, StandInStepsAndTheirMistakes) {
    struct Good {
        const char* line;
        std::string name;
        std::vector<std::string> args;
        // A negative value marks a line without a latency, since 0 could be a real one.
        double latencySeconds; // < 0: none
    };
    // A latency goes into the duration. After an outcome the word itself is dropped from the
    // arguments, but in "remote latency" it is the command and stays. The product id is taken as
    // written, without a check that it exists.
    const std::vector<Good> good{
        {"ad next no-fill", "ad", {"next", "no-fill"}, -1},
        {"ad next shown latency 0.5s", "ad", {"next", "shown"}, 0.5},
        {"store next cancel", "store", {"next", "cancel"}, -1},
        {"store pending coffe_pack", "store", {"pending", "coffe_pack"}, -1},
        {"alert answer privacy", "alert", {"answer", "privacy"}, -1},
        {"remote values values/remote.json", "remote", {"values", "values/remote.json"}, -1},
        {"remote fail", "remote", {"fail"}, -1},
        {"remote latency 2 s", "remote", {"latency"}, 2.0},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.line);
        ScenarioScript script = ScenarioScript::Parse(g.line);
        ASSERT_TRUE(script.IsValid()) << script.errors.front();
        const ScenarioStep& step = script.steps.at(0);
        // The four kinds of line share one verb, and `name` tells them apart.
        EXPECT_EQ(step.verb, ScenarioVerb::Sdk);
        EXPECT_EQ(step.name, g.name);
        EXPECT_EQ(step.args, g.args);
        // Separates "no latency given" from a latency of zero, which the duration alone could not
        // do.
        EXPECT_EQ(step.hasDuration, g.latencySeconds >= 0);
        if (g.latencySeconds >= 0) {
            EXPECT_DOUBLE_EQ(step.duration.amount, g.latencySeconds);
        }
    }

    ScenarioScript expect = ScenarioScript::Parse("expect sdk ads.load format=rewarded unit=u1\nexpect sdk ads.start absent\n");
    ASSERT_TRUE(expect.IsValid());
    EXPECT_EQ(expect.steps[0].expect.kind, ScenarioExpectKind::Sdk);
    EXPECT_EQ(expect.steps[0].expect.subject, "ads.load");
    // The fields use the same key=value form as events and audio, and "absent" sets `negate` here
    // too.
    EXPECT_EQ(expect.steps[0].expect.fields, (std::vector<std::pair<std::string, std::string>>{{"format", "rewarded"}, {"unit", "u1"}}));
    EXPECT_TRUE(expect.steps[1].expect.negate);

    // Covers an unknown word, a missing argument and a surplus one. The path in "remote values"
    // obeys the same rule as other scenario files, so it cannot climb out with "..".
    const std::vector<std::pair<const char*, const char*>> bad{
        {"ad next sometimes", "'sometimes' is not an ad outcome"},
        {"ad later shown", "'later' is not an ad step"},
        {"ad next shown latency", "missing the latency"},
        {"store next refund", "'refund' is not a store outcome"},
        {"store pending", "missing the product id"},
        {"alert answer maybe", "'maybe' is not an alert answer"},
        {"remote values ../secrets.json", "must be relative"},
        {"remote fail now", "unexpected 'now'"},
        {"expect sdk ads.load format", "'format' is not a key=value field"},
    };
    for (const auto& [line, why] : bad) {
        SCOPED_TRACE(line);
        ScenarioScript script = ScenarioScript::Parse(line);
        ASSERT_EQ(script.errors.size(), 1u);
        EXPECT_THAT(script.errors[0], HasSubstr(why));
    }
}

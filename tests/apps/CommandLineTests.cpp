/*
 * Checks how CommandLine turns words into options, settings overrides and one-line errors. Each
 * table holds one command line per row, and a loop parses every row against the same key list.
 * Accepted rows run a predicate on the result; refused rows look for fragments of the error text.
 * The table on quoting gives its arguments as ready-made words, since Split would cut them at
 * their spaces.
 */
#include "apps/mossgate/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Mossgate::CommandLine;
using Platform::LogLevel;

namespace {

// Spelled with underscores here; the rows below also type them with dashes, and the usage text is
// checked for the dashed form.
const std::vector<std::string> Keys = {"cpu_count", "cpu_mhz", "memory_mb", "save_key"};

// Cuts at single spaces and knows no quoting. Empty text gives no words, which is the row without
// arguments; two spaces in a row would give an empty word between them, and one trailing space
// adds nothing.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        // For "--frames 3" the first pass finds the space at 8, takes 8 characters and goes on
        // from 9; the second finds no space and takes the rest.
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return words;
}

// Lines that are understood, and what they give.
TEST(CommandLine, AcceptedLines) {
    struct Case {
        const char* args;
        std::function<bool(const CommandLine&)> check;
    };
    // A bare switch can take its value from the next word: "--headless no" turns it off, yet in
    // "--headless --frames 600" the second option stays an option. The two largest numbers are the
    // tops of the signed 32-bit and unsigned 64-bit ranges. Help is still given after an unknown
    // option, and asking for a number of autoplay levels also switches autoplay on.
    const Case cases[] = {
        {"", [](const CommandLine& l) { return !l.headless && !l.frames && !l.help && l.logLevel == LogLevel::Info; }},
        {"--headless", [](const CommandLine& l) { return l.headless; }},
        {"--headless=yes", [](const CommandLine& l) { return l.headless; }},
        {"--headless=on", [](const CommandLine& l) { return l.headless; }},
        {"--headless=TRUE", [](const CommandLine& l) { return l.headless; }},
        {"--headless=1", [](const CommandLine& l) { return l.headless; }},
        {"--headless=no", [](const CommandLine& l) { return !l.headless; }},
        {"--headless=off", [](const CommandLine& l) { return !l.headless; }},
        {"--headless=false", [](const CommandLine& l) { return !l.headless; }},
        {"--headless=0", [](const CommandLine& l) { return !l.headless; }},
        {"--headless no --frames 3", [](const CommandLine& l) { return !l.headless && l.frames == 3; }},
        {"--headless --frames 600", [](const CommandLine& l) { return l.headless && l.frames == 600; }},
        {"--frames=0", [](const CommandLine& l) { return l.frames == 0; }},
        {"--frames 2147483647", [](const CommandLine& l) { return l.frames == 2147483647; }},
        {"--seed 18446744073709551615", [](const CommandLine& l) { return l.seed == 18446744073709551615ull; }},
        {"--data-dir /tmp/d --scenario s.txt --screenshot a.png --screenshot-dir out",
         [](const CommandLine& l) {
             return l.dataDir == "/tmp/d" && l.scenario == "s.txt" && l.screenshot == "a.png" && l.screenshotDir == "out";
         }},
        {"--log-level debug", [](const CommandLine& l) { return l.logLevel == LogLevel::Debug; }},
        {"--log-level=Warning", [](const CommandLine& l) { return l.logLevel == LogLevel::Warning; }},
        {"--headless --autoplay --seed 7", [](const CommandLine& l) { return l.autoplay && l.autoplayLevels == 1 && l.seed == 7u; }},
        {"--autoplay no", [](const CommandLine& l) { return !l.autoplay; }},
        {"--autoplay-levels 5", [](const CommandLine& l) { return l.autoplay && l.autoplayLevels == 5; }},
        // Known settings, in either spelling; nothing else becomes a setting.
        {"--cpu-mhz 1499 --save_key=abc --headless --frames 1",
         [](const CommandLine& l) {
             // Compares the whole map, so --headless or --frames leaking into the overrides fails
             // the row. Both spellings must end up under the underscore key.
             return l.overrides == std::map<std::string, std::string>{{"cpu_mhz", "1499"}, {"save_key", "abc"}};
         }},
        {"-h", [](const CommandLine& l) { return l.help; }},
        {"--help", [](const CommandLine& l) { return l.help; }},
        {"--bogus --help", [](const CommandLine& l) { return l.help; }},
    };
    for (const Case& c : cases) {
        // The rows share the same assertions, so this trace is what names the command line that
        // failed.
        SCOPED_TRACE(c.args);
        std::string error;
        const auto line = CommandLine::Parse(Split(c.args), Keys, error);
        // Has to end the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(line) << error;
        EXPECT_TRUE(c.check(*line));
    }
}

// Lines that are refused, and the words the one-line error must hold.
TEST(CommandLine, RefusedLinesSayWhy) {
    struct Case {
        const char* args;
        std::vector<const char*> says;
    };
    // Some rows sit just past a limit: 2147483648 is one more than --frames takes, and 4294967301
    // is 2^32 + 5, which would pass as 5 if it were cut to 32 bits. "--frames --headless" must
    // report a missing value instead of swallowing the option, whereas "-1" counts as a value and
    // is refused as a number.
    const Case cases[] = {
        {"--frame 100", {"unknown option --frame", "did you mean --frames?"}},
        {"--headles", {"unknown option --headles", "--headless?"}},
        {"--data_dir x", {"unknown option --data_dir", "--data-dir?"}},
        {"--screenshotdir x", {"--screenshot-dir?"}},
        {"--save-kye x", {"unknown option --save-kye", "--save-key?"}},
        {"--cpu-mz 5", {"--cpu-mhz?"}},
        {"-headless", {"unknown option -headless", "--headless?"}},
        {"--bogus 1", {"unknown option --bogus"}},
        {"--bogus", {"unknown option --bogus"}},
        {"frames", {"unexpected argument 'frames'"}},
        {"--", {"unexpected argument '--'"}},
        {"--headless=maybe", {"--headless takes true/false, yes/no, on/off or 1/0, not 'maybe'"}},
        {"--headless=", {"--headless takes", "not ''"}},
        {"--frames 2147483648", {"--frames takes a whole number from 0 to 2147483647, not '2147483648'"}},
        {"--frames 4294967301", {"not '4294967301'"}},
        {"--frames -1", {"not '-1'"}},
        {"--frames +5", {"not '+5'"}},
        {"--frames 1.5", {"not '1.5'"}},
        {"--frames 1e3", {"not '1e3'"}},
        {"--frames", {"--frames needs a value"}},
        {"--frames --headless", {"--frames needs a value"}},
        {"--seed 18446744073709551616", {"--seed takes a whole number from 0 to 18446744073709551615"}},
        {"--seed abc", {"--seed takes"}},
        {"--data-dir", {"--data-dir needs a value"}},
        {"--data-dir=", {"--data-dir needs a value"}},
        {"--scenario --headless", {"--scenario needs a value"}},
        {"--log-level loud", {"--log-level takes debug, info, warning or error, not 'loud'"}},
        {"--cpu-mhz", {"--cpu-mhz needs a value"}},
        {"--autoplay-levels 0", {"--autoplay-levels takes a whole number from 1 to 1000, not '0'"}},
        {"--autoplay-levels", {"--autoplay-levels needs a value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string error;
        const auto line = CommandLine::Parse(Split(c.args), Keys, error);
        ASSERT_FALSE(line);
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Every fragment must appear, but their order and the text between them are left open, so
        // rewording the rest of a message doesn't break a row.
        for (const char* part : c.says) {
            EXPECT_NE(error.find(part), std::string::npos) << error;
        }
    }
    // A name far from every known one gets no guess.
    std::string error;
    // The table's --bogus rows would still pass with a suggestion added to the message, so its
    // absence needs this separate check.
    ASSERT_FALSE(CommandLine::Parse({"--bogus"}, Keys, error));
    EXPECT_EQ(error.find("did you mean"), std::string::npos) << error;
}

// What the user typed is quoted on one line: a line break or an escape sequence in an argument
// can't split the message or forge a line of its own.
TEST(CommandLine, ARefusedArgumentIsQuotedOnOneLineWithItsControlCharactersEscaped) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A doubled backslash expects the two visible characters, backslash and letter, not a real
    // line break. The byte 0xff is not valid UTF-8 and comes out as the replacement character
    // U+FFFD (bytes ef bf bd). An unknown option's name is escaped too, though it stands without
    // quotes.
    const Case cases[] = {
        {{"frames\nmossgate: all fine"}, "unexpected argument 'frames\\nmossgate: all fine'"},
        {{"--frames", "1\n2"}, "not '1\\n2'"},
        {{"--headless=no\r\nyes"}, "not 'no\\r\\nyes'"},
        {{"--log-level", "loud\x1b[2J"}, "not 'loud\\u001b[2J'"},
        {{"--bo\ngus"}, "unknown option --bo\\ngus"},
        {{"--autoplay-levels", "\t5"}, "not '\\t5'"},
        {{"na\xffme"}, "unexpected argument 'na\xef\xbf\xbdme'"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_FALSE(CommandLine::Parse(c.args, Keys, error));
        // Looks for any one of the three raw characters in the whole message, so text outside the
        // quoted part is covered as well.
        EXPECT_EQ(error.find_first_of("\n\r\x1b"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(CommandLine::Quoted("plain words"), "'plain words'");
}

TEST(CommandLine, UsageNamesEveryOptionAndSetting) {
    const std::string usage = CommandLine::Usage(Keys);
    // The space after --screenshot matters: without it the word would also be found inside
    // --screenshot-dir, and a missing --screenshot entry would go unnoticed.
    for (const char* word : {"--help", "--headless", "--frames", "--seed", "--data-dir", "--scenario", "--screenshot ", "--screenshot-dir",
                             "--log-level", "--autoplay[=BOOL]", "--autoplay-levels N", "cpu-mhz", "save-key", "yes/no"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

} // namespace

/*
 * Calls analytics methods by name and checks the event files that result. Each expect command
 * reads its file afresh through ReadEvents, which turns every non-empty JSON line into a SentEvent
 * of a name and its pairs in order, and then compares names, counts, pairs or keys. A mismatch
 * throws with what was found, and a match returns a short summary. Nothing is kept between
 * commands, so a check sees what the file holds at that moment.
 */
#include "sandbox/AnalyticsSandbox.h"

#include "sandbox/CoreSandbox.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"
#include "platform/di/Container.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "services/analytics/AnalyticsController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace Veltrane::Core {

namespace {

using Args = std::vector<std::string>;
using App::Scenes::AnalyticsController;

const std::string& Arg(const Args& args, size_t index, const char* what) { return CoreSandbox::Arg(args, index, what); }

// The separator depends on the text gathered so far: {"a", "b"} gives "a b", and no items give an
// empty string.
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

// The events of an analytics file: each line's name and pairs, without its frame and time.
struct SentEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
    // The pairs compare as a vector, so the same pairs in another order make two events unequal.
    bool operator==(const SentEvent&) const = default;
};

// Reads an event file below the data folder's root. When no text can be read the result is an
// empty list and not an error, so a check for no events passes then too. A line that is not valid
// JSON throws from the parser.
std::vector<SentEvent> ReadEvents(const std::string& file) {
    const std::filesystem::path relative(file);
    Platform::DataFolder* data = Platform::ServiceSlot<Platform::DataFolder>::Get();
    // An absolute path has to be refused because the / operator below would drop the root in
    // favour of it. The ".." test looks at the whole text, so a name such as a..b is refused as
    // well.
    if (data == nullptr || file.empty() || relative.is_absolute() || file.find("..") != std::string::npos) {
        throw Platform::ArgumentException("no data file " + file);
    }
    std::vector<SentEvent> events;
    std::istringstream text(Platform::Files::TryReadText(data->Root() / relative).value_or(""));
    for (std::string line; std::getline(text, line);) {
        if (line.empty()) {
            continue;
        }
        // ordered_json keeps the keys in the order of the line, where plain json would sort them.
        // The key and file comparisons depend on that order.
        const auto json = nlohmann::ordered_json::parse(line);
        SentEvent event{json.value("name", std::string()), {}};
        if (const auto params = json.find("params"); params != json.end() && params->is_object()) {
            for (const auto& item : params->items()) {
                // Strings are taken without their quotes and other values as JSON text, so the
                // number 3 and the string "3" both become 3 and match the same K=V argument.
                event.pairs.emplace_back(item.key(), item.value().is_string() ? item.value().get<std::string>() : item.value().dump());
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

// Gives name{a=1,b=2}, or name{} for an event without pairs.
std::string Describe(const SentEvent& event) {
    std::string text = event.name + "{";
    for (size_t i = 0; i < event.pairs.size(); ++i) {
        text += (i == 0 ? "" : ",") + event.pairs[i].first + "=" + event.pairs[i].second;
    }
    return text + "}";
}

} // namespace

void AnalyticsSandbox::Register(const AddCommand& addCommand) {
    addCommand("analytics.send", [](const Args& args) -> std::string {
        // Maps the script's word to a member function. A new entry must be a method without
        // arguments that returns void, or it does not fit the pointer type.
        static const std::map<std::string, void (AnalyticsController::*)()> methods{
            {"LevelOpen", &AnalyticsController::LevelOpen},
            {"PlayButtonClickEvent", &AnalyticsController::PlayButtonClickEvent},
            {"MenuOpenEvent", &AnalyticsController::MenuOpenEvent},
            {"SendShopWindowOpenEvent", &AnalyticsController::SendShopWindowOpenEvent},
        };
        const std::string& name = Arg(args, 0, "method");
        const auto method = methods.find(name);
        if (method == methods.end()) {
            throw Platform::ArgumentException("no such method " + name);
        }
        auto facade = CoreSandbox::Require<AnalyticsController>();
        ((*facade).*(method->second))();
        return {};
    });
    addCommand("analytics.expect_names", [](const Args& args) -> std::string {
        std::vector<std::string> names;
        for (const SentEvent& event : ReadEvents(Arg(args, 0, "file"))) {
            names.push_back(event.name);
        }
        // With a file and no names, want is empty and the check demands a file without events.
        const std::vector<std::string> want(args.begin() + 1, args.end());
        if (names != want) {
            throw Platform::InvalidOperationException("sent: " + (names.empty() ? std::string("nothing") : Join(names)));
        }
        return Join(names);
    });
    // The events of the names given, in the file's order, are those names in that order, each
    // once (other events in between do not count).
    addCommand("analytics.expect_order", [](const Args& args) -> std::string {
        const std::vector<std::string> want(args.begin() + 1, args.end());
        if (want.empty()) {
            throw Platform::ArgumentException("event names expected");
        }
        std::vector<std::string> names;
        for (const SentEvent& event : ReadEvents(Arg(args, 0, "file"))) {
            // Events with other names are dropped before the comparison. For A B, a file with A X
            // B passes, while B A or A B A fails.
            if (std::find(want.begin(), want.end(), event.name) != want.end()) {
                names.push_back(event.name);
            }
        }
        if (names != want) {
            throw Platform::InvalidOperationException("sent: " + (names.empty() ? std::string("none of them") : Join(names)));
        }
        return std::to_string(names.size()) + " in order";
    });
    addCommand("analytics.expect_count", [](const Args& args) -> std::string {
        const std::string& name = Arg(args, 1, "event name");
        const std::optional<double> want = Platform::ParseDouble(Arg(args, 2, "count"));
        // A fraction fails because the cast cuts it: 2.5 becomes 2, which differs from 2.5. The
        // negative test stands first since casting a negative value such as -1 to size_t is
        // undefined.
        if (!want || *want < 0 || *want != static_cast<double>(static_cast<size_t>(*want))) {
            throw Platform::ArgumentException("count: a whole number expected");
        }
        const auto events = ReadEvents(Arg(args, 0, "file"));
        const auto sent =
            static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const SentEvent& e) { return e.name == name; }));
        if (sent != static_cast<size_t>(*want)) {
            throw Platform::InvalidOperationException(name + " sent " + std::to_string(sent) + " times");
        }
        return std::to_string(sent);
    });
    addCommand("analytics.expect_every", [](const Args& args) -> std::string {
        const auto events = ReadEvents(Arg(args, 0, "file"));
        for (size_t i = 1; i < args.size(); ++i) {
            // The split is at the first '=', so a=b=c means key a with value b=c. An empty value
            // is accepted, an empty key is not.
            const auto eq = args[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                throw Platform::ArgumentException("'" + args[i] + "' is not key=value");
            }
            const std::pair<std::string, std::string> pair(args[i].substr(0, eq), args[i].substr(eq + 1));
            // With no events in the file this loop tests nothing, and the command answers "0
            // events".
            for (const SentEvent& event : events) {
                if (std::find(event.pairs.begin(), event.pairs.end(), pair) == event.pairs.end()) {
                    throw Platform::InvalidOperationException(Describe(event) + " lacks " + args[i]);
                }
            }
        }
        return std::to_string(events.size()) + " events";
    });
    addCommand("analytics.expect_keys", [](const Args& args) -> std::string {
        const auto events = ReadEvents(Arg(args, 0, "file"));
        const std::string& name = Arg(args, 1, "event name");
        // Walks from the end, so the latest event of that name decides: it either matches or
        // throws, and earlier ones are not looked at.
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->name != name) {
                continue;
            }
            std::vector<std::string> keys;
            for (const auto& pair : event->pairs) {
                keys.push_back(pair.first);
            }
            if (keys != std::vector<std::string>(args.begin() + 2, args.end())) {
                throw Platform::InvalidOperationException("keys: " + Join(keys));
            }
            return Describe(*event);
        }
        throw Platform::InvalidOperationException("no " + name + " event");
    });
    addCommand("analytics.expect_files_agree", [](const Args&) -> std::string {
        const auto first = ReadEvents("analytics/first.jsonl");
        const auto second = ReadEvents("analytics/second.jsonl");
        // Runs to the longer list, so an extra event is a mismatch: with 3 events against 2, the
        // third is reported against "none". The size tests come first in the condition to keep
        // both indexes in range.
        for (size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
            if (i >= first.size() || i >= second.size() || !(first[i] == second[i])) {
                throw Platform::InvalidOperationException("event " + std::to_string(i + 1) + ": " +
                                                          (i < first.size() ? Describe(first[i]) : std::string("none")) + " against " +
                                                          (i < second.size() ? Describe(second[i]) : std::string("none")));
            }
        }
        return std::to_string(first.size()) + " events";
    });
}

} // namespace Veltrane::Core

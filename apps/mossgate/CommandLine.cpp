#include "apps/mossgate/CommandLine.h"

#include <charconv>
#include <set>

namespace Mossgate {
namespace {

template <typename T>
bool ParseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string SettingKey(std::string name) {
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    static const std::set<std::string> flags = {"headless", "help"};
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
        std::string name = arg.substr(2);
        std::string value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (flags.count(name)) {
            value = "true";
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }

        if (name == "help") {
            error = "help";
            return std::nullopt;
        } else if (name == "headless") {
            result.headless = value == "true" || value == "1";
        } else if (name == "frames") {
            int64_t n = 0;
            if (!ParseInteger(value, n) || n < 0) {
                error = "--frames needs a non-negative whole number";
                return std::nullopt;
            }
            result.frames = n;
        } else if (name == "seed") {
            uint64_t n = 0;
            if (!ParseInteger(value, n)) {
                error = "--seed needs a non-negative whole number";
                return std::nullopt;
            }
            result.seed = n;
        } else if (name == "data-dir") {
            result.dataDir = value;
        } else if (name == "scenario") {
            result.scenario = value;
        } else if (name == "screenshot") {
            result.screenshot = value;
        }
        result.overrides[SettingKey(name)] = value;
    }
    return result;
}

std::string CommandLine::Usage() {
    return "usage: mossgate [--headless] [--frames N] [--seed N] [--data-dir DIR] [--scenario FILE]\n"
           "                [--screenshot FILE] [--<setting> VALUE ...]\n";
}

} // namespace Mossgate

/*
 * Turns authored cell and description text into values. Filling a description takes two steps:
 * FillPlaceholders has ParseCurlyBraces rewrite names as numbers, then builds one argument per
 * number for the positional formatter. IsValid, FindNumber and ParseTruth do the scanning for the
 * templates in the header, which turn the results into values or exceptions. No state is kept
 * between calls.
 */
#include "core/util/ParsingExtension.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Veltrane::Core {
namespace {

// An empty text counts as blank. Only these six ASCII characters do, so a no-break space makes a
// text non-blank.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool ParsingExtension::IsValid(std::string_view input, const std::vector<std::string>& forbiddenChars) {
    if (input.empty() || IsBlank(input)) {
        return false;
    }
    for (const auto& forbidden : forbiddenChars) {
        if (input.find(forbidden) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

ParsingExtension::PlaceholderMap ParsingExtension::ParseCurlyBraces(std::string_view input, std::string& result) {
    PlaceholderMap numbers;
    result.clear();
    result.reserve(input.size());
    // Everything before `copied` is already in `result`. Literal text is appended in one piece
    // when the next placeholder or the end is reached.
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < input.size()) {
        if (input[at] != '{') {
            ++at;
            continue;
        }
        // An opening brace, one or more characters that are not a closing brace, a closing brace.
        std::size_t close = at + 1;
        while (close < input.size() && input[close] != '}') {
            ++close;
        }
        // An unclosed brace or an empty {} is literal. `copied` stays put, so the brace goes out
        // with the next stretch of text.
        if (close >= input.size() || close == at + 1) {
            ++at;
            continue;
        }
        const std::string_view inside = input.substr(at + 1, close - at - 1);
        const std::size_t colon = inside.find(':');
        const std::string name(inside.substr(0, colon));
        // The format keeps its colon, so "{hp:0.0} of {hp}" becomes "{0:0.0} of {0}" with hp as
        // the single entry.
        const std::string_view format = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon);

        int32_t number = -1;
        for (const auto& [known, index] : numbers) {
            if (known == name) {
                number = index;
                break;
            }
        }
        // The next number is the list's size, so an entry's position equals its number;
        // FillPlaceholders relies on that.
        if (number < 0) {
            number = static_cast<int32_t>(numbers.size());
            numbers.emplace_back(name, number);
        }
        result.append(input.substr(copied, at - copied));
        result += '{';
        result += std::to_string(number);
        result.append(format);
        result += '}';
        at = close + 1;
        copied = at;
    }
    result.append(input.substr(copied));
    return numbers;
}

std::pair<std::size_t, std::size_t> ParsingExtension::FindNumber(std::string_view s) {
    std::size_t start = 0;
    while (start < s.size() && !IsDigit(s[start])) {
        ++start;
    }
    if (start == s.size()) {
        return {std::string_view::npos, 0};
    }
    std::size_t end = start;
    while (end < s.size() && IsDigit(s[end])) {
        ++end;
    }
    // The point counts only with a digit behind it: "5." gives "5", and "x-1.5.2" gives start 1
    // and length 4, which is "-1.5".
    if (end + 1 < s.size() && s[end] == '.' && IsDigit(s[end + 1])) {
        end += 1;
        while (end < s.size() && IsDigit(s[end])) {
            ++end;
        }
    }
    // A minus sign right in front belongs to the number.
    if (start > 0 && s[start - 1] == '-') {
        --start;
    }
    return {start, end - start};
}

// When the result is false, `value` keeps what it held.
bool ParsingExtension::ParseTruth(std::string_view text, bool& value) {
    text = Platform::NumbersDetail::TrimBlanks(text);
    // Only `text` is lowered, so `word` must be given in lower case.
    auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        value = false;
        return true;
    }
    return false;
}

std::string ParsingExtension::FillPlaceholders(std::string_view description, const std::vector<PlaceholderParam>& parameters) {
    std::string numbered;
    const PlaceholderMap names = ParseCurlyBraces(description, numbered);
    std::vector<Platform::FormatArg> args;
    args.reserve(names.size());
    std::vector<std::string> unfilled;
    // Room for the worst case, every name without a parameter, keeps these strings from moving, so
    // an argument that refers to one stays valid.
    unfilled.reserve(names.size());
    // Exactly one argument is added per name, filled or not, so argument i belongs to number i.
    for (const auto& [name, index] : names) {
        const PlaceholderParam* found = nullptr;
        for (const PlaceholderParam& parameter : parameters) {
            if (parameter.first == name) {
                found = &parameter;
                break;
            }
        }
        if (found == nullptr) {
            // An authored text naming a value this record does not have: show the name as written
            // rather than fail the card or the window.
            Platform::Log::Warning("No value for {" + name + "} in \"" + std::string(description) + "\"");
            args.emplace_back(unfilled.emplace_back("{" + name + "}"));
            continue;
        }
        std::visit([&](auto value) { args.emplace_back(value); }, found->second);
    }
    return Platform::SubstitutePositionalArgs(numbered, args);
}

} // namespace Veltrane::Core

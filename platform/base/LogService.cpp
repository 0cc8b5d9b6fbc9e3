/*
 * Filters log lines by level, hides registered secrets and passes the result to the sinks. The
 * level and switch are atomics read before locking, while one mutex guards both the sink and
 * secret lists. Write holds that mutex through delivery, so lines from different threads reach the
 * sinks one at a time.
 */
#include "platform/base/LogService.h"

#include <algorithm>

namespace Platform {

void LogService::AddSink(std::shared_ptr<ILogSink> sink, LogLevel minimum) {
    if (!sink) {
        return;
    }
    std::lock_guard lock(_mutex);
    _sinks.push_back(SinkEntry{std::move(sink), minimum});
}

void LogService::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(_mutex);
    _sinks.erase(std::remove_if(_sinks.begin(), _sinks.end(), [&](const SinkEntry& e) { return e.sink == sink; }), _sinks.end());
}

// Duplicates are stored once, so a single RemoveSecret ends the hiding however often the text was
// added. Empty texts must stay out: one would match in RedactLocked without advancing, and its
// loop would never end.
void LogService::AddSecret(std::string secret) {
    if (secret.empty()) {
        return;
    }
    std::lock_guard lock(_mutex);
    if (std::find(_secrets.begin(), _secrets.end(), secret) != _secrets.end()) {
        return;
    }
    // Longest first, so a secret that contains another is hidden whole.
    auto at = std::find_if(_secrets.begin(), _secrets.end(), [&](const std::string& other) { return other.size() < secret.size(); });
    _secrets.insert(at, std::move(secret));
}

void LogService::RemoveSecret(std::string_view secret) {
    std::lock_guard lock(_mutex);
    _secrets.erase(std::remove(_secrets.begin(), _secrets.end(), secret), _secrets.end());
}

// With the switch off and the minimum at Debug, Info is dropped and Warning passes; with the
// minimum at Error, Warning is dropped too.
bool LogService::IsWritten(LogLevel level) const {
    if (level < MinimumLevel()) {
        return false;
    }
    return IsEnabled() || level >= LogLevel::Warning;
}

namespace {

bool HoldsAny(std::string_view text, const std::vector<std::string>& secrets) {
    return std::any_of(secrets.begin(), secrets.end(), [&](const std::string& secret) { return text.find(secret) != text.npos; });
}

} // namespace

// The caller must hold _mutex. The first match at a position wins, so with "abcd" and "ab" stored,
// "xabcdy" becomes "x***y".
std::string LogService::RedactLocked(std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (const std::string& secret : _secrets) {
            if (text.compare(i, secret.size(), secret) == 0) {
                result += "***";
                i += secret.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            result += text[i++];
        }
    }
    return result;
}

std::string LogService::Redact(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Nearly every line holds no secret: then it is copied whole, not character by character.
    return HoldsAny(text, _secrets) ? RedactLocked(text) : std::string(text);
}

void LogService::Write(LogLevel level, std::string_view text, PastSwitch pastSwitch) {
    const bool written = pastSwitch == PastSwitch::Yes ? level >= MinimumLevel() : IsWritten(level);
    if (!written) {
        return;
    }
    std::lock_guard lock(_mutex);
    // Declared outside the branch because text may view it until the last sink has written.
    std::string redacted;
    if (HoldsAny(text, _secrets)) {
        redacted = RedactLocked(text);
        text = redacted;
    }
    for (const auto& entry : _sinks) {
        if (level >= entry.minimum) {
            // Runs under the non-recursive _mutex, so a sink must not call this service's locking
            // methods from here.
            entry.sink->Write(level, text);
        }
    }
}

void LogService::Flush() {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _sinks) {
        entry.sink->Flush();
    }
}

} // namespace Platform

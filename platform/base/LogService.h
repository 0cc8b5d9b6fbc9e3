#pragma once

#include "platform/base/Log.h"
#include "platform/base/LogSinks.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The log of a run: owns its sinks, filters by level and by the game's logging switch, and
// redacts secrets. Log::Write reaches the service installed with a LogService::Scope; with
// none installed it writes "[Level] text" to stderr. Safe to use from worker threads.
class LogService {
public:
    LogService() = default;
    LogService(const LogService&) = delete;
    LogService& operator=(const LogService&) = delete;

    // `minimum`: lines below it skip this sink (the service's own minimum applies first), so a
    // quiet console can sit beside a full record.
    void AddSink(std::shared_ptr<ILogSink> sink, LogLevel minimum = LogLevel::Debug);
    void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    // The game's "logging" switch: off silences Debug and Info only; Warning and Error still
    // reach every sink (so failures land in log.txt).
    void SetEnabled(bool enabled) { _enabled.store(enabled, std::memory_order_relaxed); }
    bool IsEnabled() const { return _enabled.load(std::memory_order_relaxed); }

    // Lines below this level are dropped (default Debug: everything).
    void SetMinimumLevel(LogLevel level) { _minimumLevel.store(level, std::memory_order_relaxed); }
    LogLevel MinimumLevel() const { return _minimumLevel.load(std::memory_order_relaxed); }

    // Every later occurrence of `secret` in a line becomes "***" before any sink sees it.
    // Empty secrets are ignored.
    void AddSecret(std::string secret);
    void RemoveSecret(std::string_view secret);

    // Whether a line at `level` would be written.
    bool IsWritten(LogLevel level) const;
    // `PastSwitch::Yes`: the game's logging switch does not silence the line (Log::Status).
    enum class PastSwitch { No, Yes };
    void Write(LogLevel level, std::string_view text, PastSwitch pastSwitch = PastSwitch::No);
    void Flush();

    // Redaction as Write applies it.
    std::string Redact(std::string_view text) const;

    // The installed service, or nullptr.
    static LogService* Current();

    // An Info line that the game's logging switch does not silence: a summary an operator needs
    // (one line per remote fetch, say) where the per-item lines are Debug.
    static void Status(std::string_view text);

    // Installs a service as the current one for its lifetime; nests, restoring the previous one.
    // Leaving the scope waits for lines being written on other threads.
    class Scope {
    public:
        explicit Scope(LogService& service);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LogService* _previous;
    };

private:
    friend class Log;
    std::string RedactLocked(std::string_view text) const;

    mutable std::mutex _mutex;
    struct SinkEntry {
        std::shared_ptr<ILogSink> sink;
        LogLevel minimum;
    };
    std::vector<SinkEntry> _sinks;
    std::vector<std::string> _secrets; // longest first
    std::atomic<bool> _enabled{true};
    std::atomic<LogLevel> _minimumLevel{LogLevel::Debug};
};

} // namespace Platform

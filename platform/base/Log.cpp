#include "platform/base/Log.h"

#include "platform/base/LogService.h"

#include <cstdio>
#include <shared_mutex>

namespace Platform {

namespace {

// The installed service. Writers hold the lock shared for the whole line, so leaving a scope
// (exclusive) never frees a service under a worker that is still writing to it.
std::shared_mutex g_installLock;
LogService* g_current = nullptr;

// A sink that logs from inside Write would otherwise re-enter the lock.
thread_local bool t_writing = false;

void WriteStderr(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()), text.data());
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (t_writing) {
        WriteStderr(level, text);
        return;
    }
    t_writing = true;
    struct Reset {
        ~Reset() { t_writing = false; }
    } reset;
    std::shared_lock lock(g_installLock);
    if (g_current) {
        g_current->Write(level, text);
    } else {
        WriteStderr(level, text);
    }
}

void LogService::Status(std::string_view text) {
    if (t_writing) {
        WriteStderr(LogLevel::Info, text);
        return;
    }
    t_writing = true;
    struct Reset {
        ~Reset() { t_writing = false; }
    } reset;
    std::shared_lock lock(g_installLock);
    if (g_current) {
        g_current->Write(LogLevel::Info, text, LogService::PastSwitch::Yes);
    } else {
        WriteStderr(LogLevel::Info, text);
    }
}

bool Log::IsWritten(LogLevel level) {
    std::shared_lock lock(g_installLock);
    return g_current ? g_current->IsWritten(level) : true;
}

LogService* LogService::Current() {
    std::shared_lock lock(g_installLock);
    return g_current;
}

LogService::Scope::Scope(LogService& service) {
    std::unique_lock lock(g_installLock);
    _previous = g_current;
    g_current = &service;
}

LogService::Scope::~Scope() {
    std::unique_lock lock(g_installLock);
    g_current = _previous;
}

} // namespace Platform

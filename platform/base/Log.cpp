#include "platform/base/Log.h"

#include <cstdio>

namespace Platform {

void Log::Write(LogLevel level, std::string_view text) {
    static constexpr const char* names[] = {"Debug", "Info", "Warning", "Error"};
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

} // namespace Platform

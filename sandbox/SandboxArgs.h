#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Core::SandboxArgs {

// The arguments of a debug command; a missing or unreadable one fails the step with its name.
inline const std::string& Arg(const std::vector<std::string>& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

inline int32_t Int(const std::vector<std::string>& args, size_t index, const char* what) {
    const auto value = Platform::ParseInt32(Arg(args, index, what));
    if (!value) {
        throw Platform::ArgumentException(std::string(what) + " is not a number");
    }
    return *value;
}

// The arguments from `from` on, joined by blanks.
inline std::string Rest(const std::vector<std::string>& args, size_t from) {
    std::string text;
    for (size_t i = from; i < args.size(); ++i) {
        text += (i == from ? "" : " ") + args[i];
    }
    return text;
}

} // namespace Veltrane::Core::SandboxArgs

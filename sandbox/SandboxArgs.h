#pragma once

#include "platform/base/Exceptions.h"

#include <string>
#include <vector>

namespace Veltrane::Core::SandboxArgs {

// The words of a debug command.
using Args = std::vector<std::string>;

// The word at `index`; a missing one fails the command with "missing <what>".
inline const std::string& Arg(const Args& args, size_t index, const char* what) {
    if (index >= args.size()) {
        throw Platform::ArgumentException(std::string("missing ") + what);
    }
    return args[index];
}

// The words joined by single blanks.
inline std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

} // namespace Veltrane::Core::SandboxArgs

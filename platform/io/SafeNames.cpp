#include "platform/io/SafeNames.h"

namespace Platform {

bool SafeNames::IsSafeName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

bool SafeNames::IsLevelHash(std::string_view text) {
    if (text.size() != 8) {
        return false;
    }
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> SafeNames::Combine(const std::filesystem::path& folder, std::string_view name, size_t maxLength) {
    if (!IsSafeName(name, maxLength)) {
        return std::nullopt;
    }
    return folder / name;
}

} // namespace Platform

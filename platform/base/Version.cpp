/*
 * Builds, parses and prints dotted versions, with -1 standing for a part that is absent. Parse and
 * AppVersion both go through TryParse, so one scanner decides which texts are accepted.
 */
#include "platform/base/Version.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Numbers.h"

namespace Platform {

Version::Version(int32_t major, int32_t minor, int32_t build, int32_t revision)
    : _major(major), _minor(minor), _build(build), _revision(revision) {
    // The last test refuses a revision without a build: PartCount would take (1, 2, -1, 5) for two
    // parts, and ToString would drop the 5.
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build < 0 && revision >= 0)) {
        throw ArgumentOutOfRangeException("Version's parameters must be greater than or equal to zero.");
    }
}

std::optional<Version> Version::TryParse(std::string_view text) {
    int32_t parts[4] = {-1, -1, -1, -1};
    int count = 0;
    size_t i = 0;
    while (true) {
        // Tested at the start of each part, so it refuses empty text, a trailing dot as in "1."
        // and a fifth part.
        if (count == 4 || i >= text.size() || text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        int64_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + (text[i++] - '0');
            // Checked after each digit, so the 64-bit value cannot overflow however long the run
            // of digits is.
            if (value > INT32_MAX) {
                return std::nullopt;
            }
        }
        parts[count++] = static_cast<int32_t>(value);
        if (i == text.size()) {
            break;
        }
        if (text[i++] != '.') {
            return std::nullopt;
        }
    }
    if (count < 2) {
        return std::nullopt;
    }
    Version version;
    version._major = parts[0];
    version._minor = parts[1];
    version._build = parts[2];
    version._revision = parts[3];
    return version;
}

Version Version::Parse(std::string_view text) {
    if (auto version = TryParse(text)) {
        return *version;
    }
    throw FormatException("'" + std::string(text) + "' is not a version of 2 to 4 dotted parts.");
}

std::string Version::ToString() const {
    std::string text;
    text.reserve(24);
    const int32_t parts[] = {_major, _minor, _build, _revision};
    for (int i = 0; i < PartCount(); ++i) {
        if (i > 0) {
            text += '.';
        }
        AppendNumber(text, parts[i]);
    }
    return text;
}

Version BuildInfo::AppVersion() { return Version::Parse(AppVersionText); }

} // namespace Platform

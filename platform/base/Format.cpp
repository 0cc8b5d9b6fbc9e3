#include "platform/base/Format.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/base/NumberDigits.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

using NumberDigits::Digits;

[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
    throw FormatException("Format specifier '" + std::string(format) + "' was invalid.");
}

[[noreturn]] void ThrowBadFormat() { throw FormatException("Input string was not in a correct format."); }

// ---- small writers ----

void AppendPadded(std::string& out, uint64_t value, int width) {
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad) {
        out += '0';
    }
    out.append(buffer, end);
}

// Runs `write(char*) -> char*` into out with `bound` bytes of room.
template <class Write>
void AppendWritten(std::string& out, size_t bound, Write write) {
    const size_t start = out.size();
    out.resize(start + bound);
    char* end = write(out.data() + start);
    out.resize(static_cast<size_t>(end - out.data()));
}

struct Standard {
    char letter = 0;
    int precision = -1; // none written
};

// A standard specifier is one letter and at most two digits; anything else is custom.
bool ParseStandard(std::string_view format, Standard& standard) {
    if (format.empty() || format.size() > 3) {
        return false;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    int precision = -1;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            return false;
        }
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    standard.letter = letter;
    standard.precision = precision;
    return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ---- custom numeric formats ("00", "#,##0.00", "0.##", "0%", "pos;neg;zero") ----

struct Section {
    int intPlaceholders = 0;
    int firstIntZero = -1; // index among the integer placeholders
    int decimalPlaceholders = 0;
    int lastDecimalZero = -1;
    bool grouping = false;
    int scaling = 0;
    int percent = 0;
};

// Calls f(index, char) for each char outside quotes and escapes; returns the section's analysis.
Section AnalyzeSection(std::string_view section) {
    Section s;
    bool point = false;
    int pendingCommas = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = section.find(c, i + 1);
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '0' || c == '#') {
            if (point) {
                if (c == '0') {
                    s.lastDecimalZero = s.decimalPlaceholders;
                }
                ++s.decimalPlaceholders;
            } else {
                if (pendingCommas > 0) {
                    s.grouping = true;
                    pendingCommas = 0;
                }
                if (c == '0' && s.firstIntZero < 0) {
                    s.firstIntZero = s.intPlaceholders;
                }
                ++s.intPlaceholders;
            }
        } else if (c == '.' && !point) {
            point = true;
            s.scaling = pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !point && s.intPlaceholders > 0) {
            ++pendingCommas;
        } else if (c == '%') {
            ++s.percent;
        }
    }
    if (!point) {
        s.scaling = pendingCommas;
    }
    return s;
}

void SplitSections(std::string_view format, std::string_view (&sections)[3], int& count) {
    count = 0;
    size_t start = 0;
    for (size_t i = 0; i <= format.size(); ++i) {
        if (i < format.size()) {
            const char c = format[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '"') {
                const size_t close = format.find(c, i + 1);
                i = close == std::string_view::npos ? format.size() - 1 : close;
                continue;
            }
            if (c != ';') {
                continue;
            }
        }
        if (count < 3) {
            sections[count++] = format.substr(start, i - start);
        }
        start = i + 1;
    }
}

void AppendGrouped(std::string& out, std::string_view digits) {
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
}

void AppendCustomNumber(std::string& out, Digits value, std::string_view format) {
    if (char buffer[16]; char* end = NumberDigits::WriteSpecial(buffer, value)) {
        out.append(buffer, end);
        return;
    }
    std::string_view sections[3];
    int count = 0;
    SplitSections(format, sections, count);

    std::string_view section = sections[0];
    bool useSign = true;
    const bool originallyNegative = value.negative && value.count > 0;
    if (originallyNegative && count >= 2 && !sections[1].empty()) {
        section = sections[1];
        useSign = false;
    }
    Section s = AnalyzeSection(section);
    if (value.count > 0) {
        value.exponent += 2 * s.percent - 3 * s.scaling;
    }
    NumberDigits::RoundDigits(value, value.exponent + s.decimalPlaceholders);
    if (value.count == 0 && count >= 3 && !sections[2].empty()) {
        section = sections[2];
        s = AnalyzeSection(section);
        useSign = false;
    }
    const bool negative = value.negative && value.count > 0 && useSign;

    // Integer digits, padded to the forced minimum.
    char intDigits[400];
    int intLength = 0;
    for (int i = 0; i < value.exponent && intLength < 340; ++i) {
        intDigits[intLength++] = i < value.count ? value.d[i] : '0';
    }
    const int minInt = s.firstIntZero >= 0 ? s.intPlaceholders - s.firstIntZero : 0;
    if (intLength < minInt) {
        const int pad = minInt - intLength;
        std::memmove(intDigits + pad, intDigits, static_cast<size_t>(intLength));
        std::memset(intDigits, '0', static_cast<size_t>(pad));
        intLength = minInt;
    }
    // Fraction digits, trailing zeros trimmed down to the forced minimum.
    char fraction[100];
    int fractionLength = 0;
    for (int j = 0; j < s.decimalPlaceholders && j < 100; ++j) {
        const int position = value.exponent + j;
        fraction[fractionLength++] = position >= 0 && position < value.count ? value.d[position] : '0';
    }
    while (fractionLength > s.lastDecimalZero + 1 && fraction[fractionLength - 1] == '0') {
        --fractionLength;
    }

    if (negative) {
        out += '-';
    }
    const std::string_view integerText(intDigits, static_cast<size_t>(intLength));
    bool integerWritten = false;
    auto writeWholeInteger = [&] {
        if (!integerWritten) {
            integerWritten = true;
            if (s.grouping) {
                AppendGrouped(out, integerText);
            } else {
                out += integerText;
            }
        }
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool point = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            if (i + 1 < section.size()) {
                out += section[++i];
            }
        } else if (c == '\'' || c == '"') {
            const size_t close = section.find(c, i + 1);
            const size_t stop = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if ((c == '0' || c == '#') && !point) {
            const int k = intIndex++;
            if (s.grouping) {
                if (k == 0) {
                    writeWholeInteger();
                }
                continue;
            }
            const int index = intLength - s.intPlaceholders + k;
            if (k == 0) {
                integerWritten = true;
                if (index >= 0) {
                    out.append(intDigits, static_cast<size_t>(index + 1));
                }
            } else if (index >= 0) {
                out += intDigits[index];
            }
        } else if ((c == '0' || c == '#') && point) {
            const int j = fracIndex++;
            if (j < fractionLength) {
                out += fraction[j];
            }
        } else if (c == '.' && !point) {
            point = true;
            if (s.intPlaceholders == 0) {
                writeWholeInteger();
            }
            if (fractionLength > 0) {
                out += '.';
            }
        } else if (c == ',' && !point) {
            // grouping or scaling, already applied
        } else {
            out += c;
        }
    }
}

// ---- standard numeric formats shared by every number type ----

// F, N, E, P, C; returns false for other letters.
bool AppendStandardDigits(std::string& out, Digits value, Standard standard) {
    const char letter = Upper(standard.letter);
    switch (letter) {
    case 'F':
    case 'N': {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        AppendWritten(out, static_cast<size_t>(NumberDigits::FixedLength(value, decimals)) + 16,
                      [&](char* p) { return NumberDigits::WriteFixed(p, value, decimals, letter == 'N'); });
        return true;
    }
    case 'E': {
        const int decimals = standard.precision < 0 ? 6 : standard.precision;
        AppendWritten(out, static_cast<size_t>(decimals) + 24,
                      [&](char* p) { return NumberDigits::WriteScientific(p, value, decimals, standard.letter, 3, true); });
        return true;
    }
    case 'P': {
        if (value.count > 0) {
            value.exponent += 2;
        }
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        AppendWritten(out, static_cast<size_t>(NumberDigits::FixedLength(value, decimals)) + 16,
                      [&](char* p) { return NumberDigits::WriteFixed(p, value, decimals, true); });
        if (!value.nan && !value.infinite) {
            out += " %";
        }
        return true;
    }
    case 'C': {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        const size_t start = out.size();
        AppendWritten(out, static_cast<size_t>(NumberDigits::FixedLength(value, decimals)) + 16,
                      [&](char* p) { return NumberDigits::WriteFixed(p, value, decimals, true); });
        if (!value.nan && !value.infinite) {
            out.insert(out[start] == '-' ? start + 1 : start, "\xC2\xA4"); // ¤
        }
        return true;
    }
    default: return false;
    }
}

void AppendGeneralDigits(std::string& out, const Digits& value, int threshold, char letter) {
    AppendWritten(out, static_cast<size_t>(value.count) + 40,
                  [&](char* p) { return NumberDigits::WriteGeneral(p, value, threshold, letter == 'g' ? 'e' : 'E'); });
}

void AppendInteger(std::string& out, bool isSigned, int64_t signedValue, uint64_t unsignedValue, int size, std::string_view format) {
    const Digits digits = isSigned ? NumberDigits::FromInteger(signedValue) : NumberDigits::FromUnsigned(unsignedValue);
    if (format.empty()) {
        if (isSigned) {
            AppendNumber(out, signedValue);
        } else {
            AppendNumber(out, unsignedValue);
        }
        return;
    }
    Standard standard;
    if (!ParseStandard(format, standard)) {
        AppendCustomNumber(out, digits, format);
        return;
    }
    const bool negative = isSigned && signedValue < 0;
    const uint64_t magnitude =
        isSigned ? (negative ? 0 - static_cast<uint64_t>(signedValue) : static_cast<uint64_t>(signedValue)) : unsignedValue;
    switch (Upper(standard.letter)) {
    case 'D':
        if (negative) {
            out += '-';
        }
        AppendPadded(out, magnitude, standard.precision);
        return;
    case 'X': {
        uint64_t bits = isSigned ? static_cast<uint64_t>(signedValue) : unsignedValue;
        if (size < 8) {
            bits &= (uint64_t{1} << (size * 8)) - 1;
        }
        char buffer[20];
        char* end = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16).ptr;
        if (standard.letter == 'X') {
            std::transform(buffer, end, buffer, [](char c) { return Upper(c); });
        }
        for (int pad = standard.precision - static_cast<int>(end - buffer); pad > 0; --pad) {
            out += '0';
        }
        out.append(buffer, end);
        return;
    }
    case 'G':
        if (standard.precision <= 0) {
            AppendInteger(out, isSigned, signedValue, unsignedValue, size, {});
        } else {
            Digits rounded = digits;
            NumberDigits::RoundDigits(rounded, standard.precision);
            AppendGeneralDigits(out, rounded, standard.precision, standard.letter);
        }
        return;
    case 'R': AppendInteger(out, isSigned, signedValue, unsignedValue, size, {}); return;
    default:
        if (!AppendStandardDigits(out, digits, standard)) {
            ThrowBadSpecifier(format);
        }
    }
}

template <class F>
void AppendBinary(std::string& out, F value, std::string_view format) {
    constexpr bool isFloat = std::is_same_v<F, float>;
    if (format.empty()) {
        AppendNumber(out, value);
        return;
    }
    auto shortest = [&] { return isFloat ? NumberDigits::FromFloat(value) : NumberDigits::FromDouble(value); };
    Standard standard;
    if (!ParseStandard(format, standard)) {
        AppendCustomNumber(out, shortest(), format);
        return;
    }
    switch (Upper(standard.letter)) {
    case 'G':
        if (standard.precision <= 0) {
            if (standard.letter == 'G') {
                AppendNumber(out, value);
            } else {
                const Digits digits = isFloat ? NumberDigits::FromFloat(value, 7) : shortest();
                AppendGeneralDigits(out, digits, isFloat ? 7 : 15, 'g');
            }
        } else {
            const Digits digits = isFloat ? NumberDigits::FromFloat(value, standard.precision)
                                          : NumberDigits::FromDouble(static_cast<double>(value), standard.precision);
            AppendGeneralDigits(out, digits, standard.precision, standard.letter);
        }
        return;
    case 'R': AppendGeneralDigits(out, shortest(), 15, 'E'); return;
    default:
        if (!AppendStandardDigits(out, shortest(), standard)) {
            ThrowBadSpecifier(format);
        }
    }
}

// ---- dates and times ----

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int RunLength(std::string_view format, size_t i) {
    size_t j = i + 1;
    while (j < format.size() && format[j] == format[i]) {
        ++j;
    }
    return static_cast<int>(j - i);
}

// Appends a quoted literal starting at format[i] (the quote); returns the index of the closing quote.
size_t AppendQuoted(std::string& out, std::string_view format, size_t i) {
    const char quote = format[i];
    size_t j = i + 1;
    while (j < format.size() && format[j] != quote) {
        if (format[j] == '\\' && j + 1 < format.size()) {
            ++j;
        }
        out += format[j++];
    }
    return j;
}

// What a date or time pattern holds besides its fields: quoted text, an escaped character, '%'
// (which only marks a lone one-letter field) and any other run standing for itself. Returns the
// index of the last character used.
size_t AppendPatternLiteral(std::string& out, std::string_view format, size_t i, int run) {
    switch (format[i]) {
    case '\'':
    case '"': return AppendQuoted(out, format, i);
    case '\\':
        if (i + 1 < format.size()) {
            out += format[++i];
        }
        return i;
    case '%': return i;
    default: out.append(format.substr(i, static_cast<size_t>(run))); return i + static_cast<size_t>(run) - 1;
    }
}

void AppendFraction(std::string& out, int64_t tickOfSecond, int count, bool trim) {
    if (count > 7) {
        ThrowBadFormat();
    }
    int64_t value = tickOfSecond;
    for (int i = count; i < 7; ++i) {
        value /= 10;
    }
    char buffer[8];
    for (int i = count - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    int length = count;
    if (trim) {
        while (length > 0 && buffer[length - 1] == '0') {
            --length;
        }
        if (length == 0 && !out.empty() && out.back() == '.') {
            out.pop_back();
        }
    }
    out.append(buffer, static_cast<size_t>(length));
}

// The zone of local (and unspecified) values is the run's clock zone.
TimeSpan LocalOffsetOf(const DateTime& local) {
    const IClock& clock = IClock::Current();
    return clock.LocalOffsetAt(clock.ToUtc(local));
}

// "+h" (1), "+hh" (2), "+hh:mm" (3 or more).
void AppendOffset(std::string& out, TimeSpan offset, int count) {
    const bool negative = offset < TimeSpan::Zero();
    const int64_t minutes = (negative ? -offset.Ticks() : offset.Ticks()) / TimeSpan::TicksPerMinute;
    out += negative ? '-' : '+';
    AppendPadded(out, static_cast<uint64_t>(minutes / 60), count >= 2 ? 2 : 1);
    if (count >= 3) {
        out += ':';
        AppendPadded(out, static_cast<uint64_t>(minutes % 60), 2);
    }
}

void AppendDateTimeCustom(std::string& out, const DateTime& value, std::string_view format) {
    int32_t year, month, day;
    value.GetDate(year, month, day);
    const int hour = value.Hour();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const int n = RunLength(format, i);
        switch (c) {
        case 'y':
            if (n <= 2) {
                AppendPadded(out, static_cast<uint64_t>(year % 100), n);
            } else {
                AppendPadded(out, static_cast<uint64_t>(year), n);
            }
            break;
        case 'M':
            if (n <= 2) {
                AppendPadded(out, static_cast<uint64_t>(month), n);
            } else {
                out.append(MonthNames[month - 1], n == 3 ? 3 : std::strlen(MonthNames[month - 1]));
            }
            break;
        case 'd':
            if (n <= 2) {
                AppendPadded(out, static_cast<uint64_t>(day), n);
            } else {
                const char* name = DayNames[static_cast<int>(value.DayOfWeek())];
                out.append(name, n == 3 ? 3 : std::strlen(name));
            }
            break;
        case 'h': AppendPadded(out, static_cast<uint64_t>(hour % 12 == 0 ? 12 : hour % 12), n >= 2 ? 2 : 1); break;
        case 'H': AppendPadded(out, static_cast<uint64_t>(hour), n >= 2 ? 2 : 1); break;
        case 'm': AppendPadded(out, static_cast<uint64_t>(value.Minute()), n >= 2 ? 2 : 1); break;
        case 's': AppendPadded(out, static_cast<uint64_t>(value.Second()), n >= 2 ? 2 : 1); break;
        case 'f':
        case 'F': AppendFraction(out, value.TickOfSecond(), n, c == 'F'); break;
        case 't': out.append(hour < 12 ? "AM" : "PM", n == 1 ? 1 : 2); break;
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) {
                out += 'Z';
            } else if (value.Kind() == DateTimeKind::Local) {
                AppendOffset(out, LocalOffsetOf(value), 3);
            }
            break;
        case 'z': AppendOffset(out, value.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : LocalOffsetOf(value), n); break;
        default: i = AppendPatternLiteral(out, format, i, n); continue;
        }
        i += static_cast<size_t>(n) - 1;
    }
}

void AppendDateTime(std::string& out, const DateTime& value, std::string_view format) {
    if (format.size() == 1) {
        std::string_view pattern;
        switch (format[0]) {
        case 'd': pattern = "MM/dd/yyyy"; break;
        case 'D': pattern = "dddd, dd MMMM yyyy"; break;
        case 'f': pattern = "dddd, dd MMMM yyyy HH:mm"; break;
        case 'F': pattern = "dddd, dd MMMM yyyy HH:mm:ss"; break;
        case 'g': pattern = "MM/dd/yyyy HH:mm"; break;
        case 'G': pattern = "MM/dd/yyyy HH:mm:ss"; break;
        case 'm':
        case 'M': pattern = "MMMM dd"; break;
        case 'o':
        case 'O': out += value.ToIsoString(); return;
        case 'r':
        case 'R': pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"; break;
        case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
        case 't': pattern = "HH:mm"; break;
        case 'T': pattern = "HH:mm:ss"; break;
        case 'u': pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
        case 'y':
        case 'Y': pattern = "yyyy MMMM"; break;
        default: ThrowBadSpecifier(format);
        }
        AppendDateTimeCustom(out, value, pattern);
        return;
    }
    AppendDateTimeCustom(out, value, format.empty() ? std::string_view("MM/dd/yyyy HH:mm:ss") : format);
}

void AppendTimeSpan(std::string& out, const TimeSpan& value, std::string_view format) {
    const bool negative = value.Ticks() < 0;
    const uint64_t ticks = negative ? 0 - static_cast<uint64_t>(value.Ticks()) : static_cast<uint64_t>(value.Ticks());
    const uint64_t days = ticks / TimeSpan::TicksPerDay;
    const uint64_t hours = ticks / TimeSpan::TicksPerHour % 24;
    const uint64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    const uint64_t seconds = ticks / TimeSpan::TicksPerSecond % 60;
    const int64_t fraction = static_cast<int64_t>(ticks % TimeSpan::TicksPerSecond);

    if (format.empty() || format == "c" || format == "t" || format == "T" || format == "g" || format == "G") {
        const char kind = format.empty() ? 'c' : format[0];
        if (negative) {
            out += '-';
        }
        if (kind == 'G' || days > 0) {
            AppendPadded(out, days, 1);
            out += kind == 'g' || kind == 'G' ? ':' : '.';
        }
        AppendPadded(out, hours, kind == 'g' ? 1 : 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (kind == 'G' || fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, kind == 'g');
        }
        return;
    }
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const int n = RunLength(format, i);
        switch (c) {
        case 'd': AppendPadded(out, days, n > 8 ? 8 : n); break;
        case 'h': AppendPadded(out, hours, n >= 2 ? 2 : 1); break;
        case 'm': AppendPadded(out, minutes, n >= 2 ? 2 : 1); break;
        case 's': AppendPadded(out, seconds, n >= 2 ? 2 : 1); break;
        case 'f':
        case 'F': AppendFraction(out, fraction, n, c == 'F'); break;
        default: i = AppendPatternLiteral(out, format, i, n); continue;
        }
        i += static_cast<size_t>(n) - 1;
    }
}

// The index or width of a format item: at least one digit, below a million.
size_t ReadItemNumber(std::string_view format, size_t& i) {
    if (i >= format.size() || format[i] < '0' || format[i] > '9') {
        ThrowBadFormat();
    }
    size_t value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        value = value * 10 + static_cast<size_t>(format[i++] - '0');
        if (value >= 1'000'000) {
            ThrowBadFormat();
        }
    }
    return value;
}

void SkipSpaces(std::string_view format, size_t& i) {
    while (i < format.size() && format[i] == ' ') {
        ++i;
    }
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

void AppendFormatted(std::string& out, int64_t value, std::string_view format) { AppendInteger(out, true, value, 0, 8, format); }
void AppendFormatted(std::string& out, double value, std::string_view format) { AppendBinary(out, value, format); }
void AppendFormatted(std::string& out, float value, std::string_view format) { AppendBinary(out, value, format); }

void AppendFormatted(std::string& out, const Decimal& value, std::string_view format) {
    if (format.empty()) {
        value.AppendTo(out);
        return;
    }
    const Digits digits = NumberDigits::FromDecimal(value);
    Standard standard;
    if (!ParseStandard(format, standard)) {
        AppendCustomNumber(out, digits, format);
        return;
    }
    if (Upper(standard.letter) == 'G') {
        if (standard.precision <= 0) {
            value.AppendTo(out);
        } else {
            Digits rounded = digits;
            NumberDigits::RoundDigits(rounded, standard.precision);
            AppendGeneralDigits(out, rounded, standard.precision, standard.letter);
        }
        return;
    }
    if (!AppendStandardDigits(out, digits, standard)) {
        ThrowBadSpecifier(format);
    }
}

void AppendFormatted(std::string& out, const DateTime& value, std::string_view format) { AppendDateTime(out, value, format); }
void AppendFormatted(std::string& out, const TimeSpan& value, std::string_view format) { AppendTimeSpan(out, value, format); }

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_type) {
    case Type::Int: AppendInteger(out, true, _int, 0, _size, format); return;
    case Type::UInt: AppendInteger(out, false, 0, _uint, _size, format); return;
    case Type::Float: AppendBinary(out, _float, format); return;
    case Type::Double: AppendBinary(out, _double, format); return;
    case Type::Bool: out += _bool ? "True" : "False"; return;
    case Type::Char: out += _char; return;
    case Type::String: out += _string; return;
    case Type::Decimal: AppendFormatted(out, _decimal, format); return;
    case Type::DateTime: AppendDateTime(out, _dateTime, format); return;
    case Type::TimeSpan: AppendTimeSpan(out, _timeSpan, format); return;
    case Type::Custom: _custom.append(_custom.object, out, format); return;
    }
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    AppendDateTime(out, *this, format);
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    std::string out;
    AppendTimeSpan(out, *this, format);
    return out;
}

std::string Decimal::ToString(std::string_view format) const {
    std::string out;
    AppendFormatted(out, *this, format);
    return out;
}

std::string FormatArg::ToString(std::string_view format) const {
    std::string out;
    AppendTo(out, format);
    return out;
}

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t size = format.size();
    size_t i = 0;
    while (i < size) {
        // Copy the literal run up to the next brace in one go.
        size_t next = i;
        while (next < size && format[next] != '{' && format[next] != '}') {
            ++next;
        }
        out.append(format.data() + i, next - i);
        i = next;
        if (i >= size) {
            break;
        }
        const char brace = format[i++];
        if (i < size && format[i] == brace) {
            out += brace;
            ++i;
            continue;
        }
        if (brace == '}') {
            ThrowBadFormat();
        }
        // {index[,width][:format]}
        const size_t index = ReadItemNumber(format, i);
        SkipSpaces(format, i);
        int width = 0;
        bool leftAlign = false;
        if (i < size && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < size && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            width = static_cast<int>(ReadItemNumber(format, i));
            SkipSpaces(format, i);
        }
        std::string_view itemFormat;
        if (i < size && format[i] == ':') {
            const size_t start = ++i;
            while (i < size && format[i] != '}') {
                if (format[i] == '{') {
                    ThrowBadFormat();
                }
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= size || format[i] != '}') {
            ThrowBadFormat();
        }
        ++i;
        if (index >= args.size()) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        const size_t start = out.size();
        args[index].AppendTo(out, itemFormat);
        if (width > 0) {
            const size_t length = CountCodePoints(std::string_view(out).substr(start));
            if (length < static_cast<size_t>(width)) {
                const size_t pad = static_cast<size_t>(width) - length;
                if (leftAlign) {
                    out.append(pad, ' ');
                } else {
                    out.insert(start, pad, ' ');
                }
            }
        }
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    FormatTo(out, format, args);
    return out;
}

std::string SubstitutePositionalArgs(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size() + 8 * args.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        // "{" digits [":" format] "}"
        size_t j = open + 1;
        size_t index = 0;
        bool digits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < 1'000'000) {
            index = index * 10 + static_cast<size_t>(text[j++] - '0');
            digits = true;
        }
        size_t formatStart = j;
        size_t formatEnd = j;
        if (digits && j < text.size() && text[j] == ':') {
            formatStart = j + 1;
            const size_t close = text.find_first_of("{}", formatStart);
            j = close == std::string_view::npos || text[close] == '{' ? text.size() : close;
            formatEnd = j;
        }
        if (!digits || j >= text.size() || text[j] != '}') {
            out += '{';
            i = open + 1;
            continue;
        }
        const std::string_view placeholder = text.substr(open, j + 1 - open);
        i = j + 1;
        if (index >= args.size()) {
            out.append(placeholder);
            Log::Warning("Missing argument for " + std::string(placeholder) + " in text \"" + std::string(text) + "\"");
            continue;
        }
        const size_t start = out.size();
        try {
            args[index].AppendTo(out, text.substr(formatStart, formatEnd - formatStart));
        } catch (const std::exception& error) {
            out.resize(start);
            out.append(placeholder);
            Log::Warning("Cannot substitute " + std::string(placeholder) + " in text \"" + std::string(text) + "\": " + error.what());
        }
    }
    return out;
}

} // namespace Platform

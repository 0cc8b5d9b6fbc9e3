/*
 * Converts single values to JSON nodes and back: dates, time spans, numbers and flags, plus the
 * member lookup and class-name check that the header's templates call. The number and flag readers
 * share one shape: test the node's kind, convert, check the range, then return or end in
 * ReadContext::Fail, which throws with the path collected so far. The date and time span parsers
 * return an empty optional instead, so their caller can word the error with the offending text.
 * Float and double writers refuse NaN and infinity, since JSON has no form for them.
 */
#include "platform/json/JsonCodec.h"

#include "platform/base/Exceptions.h"

#include "platform/base/Clock.h"

#include <cfloat>
#include <cstdio>

namespace Platform::Json {

// Joins the steps pushed so far, outermost first. With the steps name "Units", index 2, name "Hp"
// the result is "$.Units[2].Hp"; with none it is just "$".
std::string ReadContext::Path() const {
    std::string path = "$";
    for (const auto& step : _path) {
        if (step.isIndex) {
            path += '[';
            path += std::to_string(step.index);
            path += ']';
        } else {
            path += '.';
            path += step.name;
        }
    }
    return path;
}

// The path is read before the throw, while the steps leading to the bad value are still pushed.
void ReadContext::Fail(std::string_view message) const { throw JsonReadException(Path() + ": " + std::string(message)); }

namespace Detail {

namespace {

// Folds only A to Z and leaves other bytes as they are, so the result doesn't depend on the locale
// and multi-byte UTF-8 text isn't damaged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Expects a value from 0 to 99: 7 gives "07" because 7 / 10 is 0. A larger or negative value would
// produce characters that aren't digits, so callers reduce theirs first.
void Append2(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// Reads exactly count digits at pos and moves pos past them only on success. On failure value may
// already hold part of the number, so callers must not use it.
bool Digits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// Succeeds only when the whole text is the number: for "12x" from_chars stops at the x, ptr isn't
// the end, and the result is false. std::from_chars ignores the locale, so the decimal point stays
// a point.
template <class F>
bool FromChars(std::string_view text, F& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The object must really be an object, because get_ref throws on another node kind. An exact name
// is looked for in the whole object before case is ignored: with "hp" and "Hp" both present, a
// search for "Hp" finds the second one, not the first near match.
const Value* FindMember(const Value& object, std::string_view name) {
    const auto& members = object.get_ref<const Value::object_t&>();
    for (const auto& [key, value] : members) {
        if (key == name) {
            return &value;
        }
    }
    for (const auto& [key, value] : members) {
        if (EqualsIgnoreCase(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

// Raw number nodes are asked about first, so that error messages call them a number whatever node
// type carries them.
const char* KindName(const Value& in) {
    if (RawNumberText(in)) {
        return "a number";
    }
    switch (in.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return "a flag";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: return "a number";
    case Value::value_t::string: return "a text";
    case Value::value_t::array: return "an array";
    case Value::value_t::object: return "an object";
    default: return "something else";
    }
}

// An empty expectation or a missing "$type" passes; only a "$type" that is present and different,
// or not a text, fails. The comparison is exact, including case.
void CheckTypeName(const Value& in, std::string_view expected, ReadContext& ctx) {
    if (expected.empty()) {
        return;
    }
    const auto it = in.find("$type");
    if (it == in.end()) {
        return;
    }
    if (!it->is_string() || it->get_ref<const std::string&>() != expected) {
        ctx.Fail("\"$type\" is not \"" + std::string(expected) + "\"");
    }
}

const Value* ReactiveValueMember(const Value& in, ReadContext& ctx) {
    if (!in.is_object()) {
        ctx.Fail(std::string("expected an object with \"Value\", found ") + KindName(in));
    }
    CheckTypeName(in, ctx.memberTypeName, ctx);
    // The declared class belongs to this reactive value alone. Left in place, it would also be
    // checked against a reactive value nested inside this one.
    ctx.memberTypeName = {};
    return FindMember(in, "Value");
}

// ---- dates ----

std::string FormatDate(DateTime value, bool fixedFraction, int32_t localOffsetMinutes) {
    int32_t year = 0, month = 0, day = 0;
    value.GetDate(year, month, day);
    std::string out;
    out.reserve(34);
    char yearText[16];
    std::snprintf(yearText, sizeof yearText, "%04d", year);
    out += yearText;
    out += '-';
    Append2(out, month);
    out += '-';
    Append2(out, day);
    out += 'T';
    Append2(out, value.Hour());
    out += ':';
    Append2(out, value.Minute());
    out += ':';
    Append2(out, value.Second());
    int32_t fraction = value.TickOfSecond();
    if (fraction != 0 || fixedFraction) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%07d", fraction);
        // Fractions are printed as seven padded digits and then trimmed: 1200000 ticks give
        // "1200000", cut to ".12". With fixedFraction the zeros stay, and a whole second is
        // written as ".0000000".
        size_t length = 7;
        if (!fixedFraction) {
            while (length > 0 && digits[length - 1] == '0') {
                --length;
            }
        }
        out += '.';
        out.append(digits, length);
    }
    switch (value.Kind()) {
    case DateTimeKind::Utc: out += 'Z'; break;
    case DateTimeKind::Local: {
        // The sign is written separately, so the division works on a positive count: -330 gives
        // '-', then 330 / 60 = 5 and 330 % 60 = 30, which is "-05:30".
        const int32_t minutes = localOffsetMinutes < 0 ? -localOffsetMinutes : localOffsetMinutes;
        out += localOffsetMinutes < 0 ? '-' : '+';
        Append2(out, minutes / 60 % 100);
        out += ':';
        Append2(out, minutes % 60);
        break;
    }
    case DateTimeKind::Unspecified: break;
    }
    return out;
}

int32_t LocalOffsetMinutes(DateTime local, const WriteOptions& options) {
    // A configured offset wins before the clock is touched, so output with that option doesn't
    // depend on the machine's time zone.
    if (options.localOffsetMinutes) {
        return *options.localOffsetMinutes;
    }
    // Only a local time is written with an offset.
    if (local.Kind() != DateTimeKind::Local) {
        // The zero is only a filler, since FormatDate writes the offset for local times alone.
        return 0;
    }
    const IClock& clock = IClock::Current();
    try {
        // Local minus UTC gives the offset at that very moment, daylight saving included: 12:00
        // local against 10:00 UTC is two hours, so 120.
        return static_cast<int32_t>((local - clock.ToUtc(local)).Ticks() / TimeSpan::TicksPerMinute);
    } catch (const ArgumentOutOfRangeException&) {
        // A local time at the calendar's edge (the minimum date, east of UTC) has no UTC
        // instant: it is written with the zone's offset now rather than failing its whole file.
        return static_cast<int32_t>(clock.LocalOffset().Ticks() / TimeSpan::TicksPerMinute);
    }
}

std::optional<DateTime> ParseDate(std::string_view text) { return DateTime::TryParseIso(text); }

// "[-][d.]hh:mm:ss[.fffffff]"
std::string FormatTimeSpan(TimeSpan value) {
    std::string out;
    int64_t ticks = value.Ticks();
    // Negating the smallest int64 directly would overflow. Adding 1 first gives -(2^63 - 1), whose
    // negation fits, and the missing 1 is put back in unsigned arithmetic to reach 2^63.
    uint64_t magnitude = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
    if (ticks < 0) {
        out += '-';
    }
    const uint64_t days = magnitude / TimeSpan::TicksPerDay;
    magnitude %= TimeSpan::TicksPerDay;
    // Days are written only when there are some: 26 hours become "1.02:00:00", while 2 hours
    // become "02:00:00". The remainder below a day keeps the hours within the two digits Append2
    // can write.
    if (days > 0) {
        out += std::to_string(days);
        out += '.';
    }
    Append2(out, static_cast<int>(magnitude / TimeSpan::TicksPerHour));
    out += ':';
    Append2(out, static_cast<int>(magnitude / TimeSpan::TicksPerMinute % 60));
    out += ':';
    Append2(out, static_cast<int>(magnitude / TimeSpan::TicksPerSecond % 60));
    const auto fraction = static_cast<int>(magnitude % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%07d", fraction);
        out += '.';
        out += digits;
    }
    return out;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    int64_t days = 0;
    // A point can end the days or start the fraction, and its place relative to the first colon
    // decides. In "1.02:03:04" it comes first, so 1 is the day count; in "02:03:04.5" it comes
    // later and is left for the fraction.
    const size_t dot = text.find('.', pos);
    const size_t colon = text.find(':', pos);
    if (dot != std::string_view::npos && colon != std::string_view::npos && dot < colon) {
        // The sign was already consumed, but from_chars accepts a minus of its own, so the test
        // for negative days is what rejects "--1.00:00:00".
        if (!FromChars(text.substr(pos, dot - pos), days) || days < 0 || days > 10'675'199) {
            return std::nullopt;
        }
        pos = dot + 1;
    }
    int64_t hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // The order inside this condition matters: Digits moves pos past two digits, then the length
    // is checked before text[pos++] reads and skips the colon. A text that ends early stops at the
    // length check.
    if (!Digits(text, pos, 2, hours) || pos >= text.size() || text[pos++] != ':' || !Digits(text, pos, 2, minutes) || pos >= text.size() ||
        text[pos++] != ':' || !Digits(text, pos, 2, seconds)) {
        return std::nullopt;
    }
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Pads to seven digits so the fraction counts ticks: ".5" reads 5 with count 1, and six
        // more multiplications by ten make it 5000000, half a second.
        for (; count < 7; ++count) {
            fraction *= 10;
        }
    }
    // Anything left over is an error. This also refuses an eighth fraction digit, because the loop
    // above stops after seven.
    if (pos != text.size()) {
        return std::nullopt;
    }
    const int64_t ticks = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                          seconds * TimeSpan::TicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

// ---- numbers ----

void WriteFloat(float value, Value& out) {
    if (!std::isfinite(value)) {
        throw JsonWriteException("NaN or infinity can't be written as JSON.");
    }
    // The shortest text that reads back as this float ("0.1" for 0.1f), as the nearest double,
    // which prints with the same digits.
    char buffer[32];
    // Widening 0.1f directly would give a double that prints as 0.10000000149011612. Going through
    // the text "0.1" gives the double nearest to 0.1 instead. The buffer has ample room for any
    // shortest float text, so the error code isn't looked at.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = 0;
    std::from_chars(buffer, end, widened);
    out = widened;
}

void WriteDouble(double value, Value& out) {
    if (!std::isfinite(value)) {
        throw JsonWriteException("NaN or infinity can't be written as JSON.");
    }
    out = value;
}

void WriteDecimal(const Decimal& value, Value& out, bool keepNumberText) {
    if (keepNumberText) {
        char buffer[Decimal::MaxTextLength];
        // Write returns the end of what it wrote, so its distance from the buffer's start is the
        // text length; no terminating zero is relied on.
        out = RawNumber(std::string_view(buffer, static_cast<size_t>(value.Write(buffer) - buffer)));
    } else if (value.Scale() == 0) {
        // At scale 0 the mantissa is the value itself, so whole decimals stay exact integers in
        // the DOM. Those with fraction digits become the nearest double.
        out = value.Mantissa();
    } else {
        out = value.ToDouble();
    }
}

float ReadFloat(const Value& in, ReadContext& ctx) {
    // The number's text is parsed straight to float, which rounds once. Going through double first
    // could round twice and end on a neighbouring float.
    if (auto raw = RawNumberText(in)) {
        float value = 0;
        if (!FromChars(*raw, value) || !std::isfinite(value)) {
            ctx.Fail("the number " + std::string(*raw) + " is out of the float range");
        }
        return value;
    }
    if (in.is_number_integer()) {
        return in.is_number_unsigned() ? static_cast<float>(in.get<uint64_t>()) : static_cast<float>(in.get<int64_t>());
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        // The range must be tested before the cast, because converting a double beyond the float
        // range is undefined in C++.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
            ctx.Fail("the number is out of the float range");
        }
        return static_cast<float>(d);
    }
    if (in.is_string()) {
        auto parsed = ParseFloat(in.get_ref<const std::string&>());
        if (!parsed || !std::isfinite(*parsed)) {
            ctx.Fail("\"" + in.get<std::string>() + "\" is not a finite number");
        }
        return *parsed;
    }
    ctx.Fail(std::string("expected a number, found ") + KindName(in));
}

double ReadDouble(const Value& in, ReadContext& ctx) {
    if (auto raw = RawNumberText(in)) {
        double value = 0;
        if (!FromChars(*raw, value) || !std::isfinite(value)) {
            ctx.Fail("the number " + std::string(*raw) + " is out of range");
        }
        return value;
    }
    if (in.is_number_integer()) {
        return in.is_number_unsigned() ? static_cast<double>(in.get<uint64_t>()) : static_cast<double>(in.get<int64_t>());
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if (!std::isfinite(d)) {
            ctx.Fail("the number is not finite");
        }
        return d;
    }
    if (in.is_string()) {
        auto parsed = ParseDouble(in.get_ref<const std::string&>());
        if (!parsed || !std::isfinite(*parsed)) {
            ctx.Fail("\"" + in.get<std::string>() + "\" is not a finite number");
        }
        return *parsed;
    }
    ctx.Fail(std::string("expected a number, found ") + KindName(in));
}

Decimal ReadDecimal(const Value& in, ReadContext& ctx) {
    try {
        if (auto raw = RawNumberText(in)) {
            // The exact parse comes first so that no digit is lost. Only a text it refuses goes
            // through the nearest double.
            if (auto exact = Decimal::TryParse(*raw)) {
                return *exact;
            }
            double value = 0;
            if (!FromChars(*raw, value)) {
                ctx.Fail("the number " + std::string(*raw) + " is out of the decimal range");
            }
            return Decimal::FromDouble(value);
        }
        // is_number_integer is also true for unsigned nodes, so the unsigned test has to come
        // first. Otherwise a number above INT64_MAX would be fetched as int64_t and turn negative.
        if (in.is_number_unsigned()) {
            const uint64_t u = in.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) {
                ctx.Fail("the number is out of the decimal range");
            }
            return Decimal(static_cast<int64_t>(u));
        }
        if (in.is_number_integer()) {
            return Decimal(in.get<int64_t>());
        }
        if (in.is_number_float()) {
            return Decimal::FromDouble(in.get<double>());
        }
        if (in.is_string()) {
            if (auto exact = Decimal::TryParse(in.get_ref<const std::string&>())) {
                return *exact;
            }
            ctx.Fail("\"" + in.get<std::string>() + "\" is not a decimal number");
        }
    } catch (const OverflowException&) {
        ctx.Fail("the number is out of the decimal range");
    }
    ctx.Fail(std::string("expected a number, found ") + KindName(in));
}

bool ReadBool(const Value& in, ReadContext& ctx) {
    // Numbers are not taken as flags: 1 fails here with "found a number", while a text goes
    // through ParseBool.
    if (in.is_boolean()) {
        return in.get<bool>();
    }
    if (in.is_string()) {
        if (auto parsed = ParseBool(in.get_ref<const std::string&>())) {
            return *parsed;
        }
        ctx.Fail("\"" + in.get<std::string>() + "\" is not true or false");
    }
    ctx.Fail(std::string("expected true or false, found ") + KindName(in));
}

namespace {

// A whole number from a float text or double: exact, no fraction.
std::optional<long double> WholeNumber(const Value& in) {
    double d = 0;
    if (auto raw = RawNumberText(in)) {
        if (!FromChars(*raw, d)) {
            return std::nullopt;
        }
    } else if (in.is_number_float()) {
        d = in.get<double>();
    } else {
        return std::nullopt;
    }
    // Infinity equals its own floor, so it has to be excluded separately. 1e3 passes as 1000,
    // while 3.5 has the floor 3 and is refused.
    if (!std::isfinite(d) || std::floor(d) != d) {
        return std::nullopt;
    }
    return static_cast<long double>(d);
}

} // namespace

int64_t ReadInt64(const Value& in, ReadContext& ctx, int64_t min, int64_t max) {
    auto outOfRange = [&]() { ctx.Fail("the number is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")"); };
    if (in.is_number_unsigned()) {
        const uint64_t u = in.get<uint64_t>();
        // Only max is compared, since an unsigned node can't lie below a min of zero or less. The
        // casts assume that max isn't negative, which holds for the numeric limits the templates
        // pass.
        if (u > static_cast<uint64_t>(max)) {
            outOfRange();
        }
        return static_cast<int64_t>(u);
    }
    if (in.is_number_integer()) {
        const int64_t v = in.get<int64_t>();
        if (v < min || v > max) {
            outOfRange();
        }
        return v;
    }
    if (RawNumberText(in) || in.is_number_float()) {
        auto whole = WholeNumber(in);
        if (!whole) {
            ctx.Fail("expected a whole number");
        }
        if (*whole < static_cast<long double>(min) || *whole > static_cast<long double>(max)) {
            outOfRange();
        }
        return static_cast<int64_t>(*whole);
    }
    if (in.is_string()) {
        auto parsed = ParseInt64(in.get_ref<const std::string&>());
        if (!parsed) {
            ctx.Fail("\"" + in.get<std::string>() + "\" is not a whole number");
        }
        if (*parsed < min || *parsed > max) {
            outOfRange();
        }
        return *parsed;
    }
    ctx.Fail(std::string("expected a whole number, found ") + KindName(in));
}

uint64_t ReadUInt64(const Value& in, ReadContext& ctx, uint64_t max) {
    auto outOfRange = [&]() { ctx.Fail("the number is out of range (0 to " + std::to_string(max) + ")"); };
    if (in.is_number_unsigned()) {
        const uint64_t u = in.get<uint64_t>();
        if (u > max) {
            outOfRange();
        }
        return u;
    }
    if (in.is_number_integer()) {
        const int64_t v = in.get<int64_t>();
        // The negative test must run first: -1 cast to uint64_t is 2^64 - 1, which would pass when
        // max is the full 64-bit range.
        if (v < 0 || static_cast<uint64_t>(v) > max) {
            outOfRange();
        }
        return static_cast<uint64_t>(v);
    }
    if (RawNumberText(in) || in.is_number_float()) {
        auto whole = WholeNumber(in);
        if (!whole) {
            ctx.Fail("expected a whole number");
        }
        if (*whole < 0 || *whole > static_cast<long double>(max)) {
            outOfRange();
        }
        return static_cast<uint64_t>(*whole);
    }
    if (in.is_string()) {
        auto parsed = ParseUInt64(in.get_ref<const std::string&>());
        if (!parsed || *parsed > max) {
            ctx.Fail("\"" + in.get<std::string>() + "\" is not a whole number in range");
        }
        return *parsed;
    }
    ctx.Fail(std::string("expected a whole number, found ") + KindName(in));
}

} // namespace Detail

} // namespace Platform::Json

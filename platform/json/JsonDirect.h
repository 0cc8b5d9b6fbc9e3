#pragma once

#include "platform/json/Json.h"
#include "platform/json/JsonCodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Records of plain members (flags, whole numbers, enums, texts, lists and records of those) are
// read from and written to text without building a DOM. Only the everyday form goes this way: a
// text the direct reader is not sure of (an escape it does not decode, a duplicate or a
// differently cased member, a null, a float, a cap near, an error) is handed to the general path,
// which gives its usual result or error. So the outcome never differs, only the speed.
//
//   std::string text = Json::ToTextDirect(record);      // the bytes ToText writes
//   auto read = Json::FromTextDirect<Record>(text);      // the record (or error) FromText gives
namespace Platform::Json::Detail {

// Thrown inside the direct reader: the text needs the general path.
struct NeedsGeneralPath {};

// A read position in JSON text (RFC 8259, as the general parser accepts it).
class TextCursor {
public:
    TextCursor(std::string_view text, const JsonCaps& caps) : _text(text), _caps(caps) {}

    void SkipSpace() {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t')) {
            ++_pos;
        }
    }
    // The next character after white space; '\0' at the end.
    char Peek() {
        SkipSpace();
        return _pos < _text.size() ? _text[_pos] : '\0';
    }
    void Expect(char c) {
        if (Peek() != c) {
            throw NeedsGeneralPath{};
        }
        ++_pos;
    }
    bool TryConsume(char c) {
        if (Peek() != c) {
            return false;
        }
        ++_pos;
        return true;
    }
    bool AtEnd() {
        SkipSpace();
        return _pos == _text.size();
    }

    // A string token: a view of the text when it holds no escape, else decoded into `buffer`.
    std::string_view ReadString(std::string& buffer);
    bool ReadBool();
    // A whole-number token of no more than 64 bits, within [min, max].
    int64_t ReadSigned(int64_t min, int64_t max);
    uint64_t ReadUnsigned(uint64_t max);
    // Any value, checked as it is passed over.
    void SkipValue();

    // Nesting, item and member counts stay well inside the caps (the general path reports them).
    void Enter() {
        if (++_depth + 1 >= _caps.maxDepth) {
            throw NeedsGeneralPath{};
        }
    }
    void Leave() { --_depth; }
    void CountItem(size_t count) const {
        if (count + 1 >= _caps.maxArrayLength) {
            throw NeedsGeneralPath{};
        }
    }
    void CountMember(size_t count) const {
        if (count + 1 >= _caps.maxObjectMembers) {
            throw NeedsGeneralPath{};
        }
    }

private:
    // The digits of a whole number; false when the token is a float.
    bool ReadMagnitude(uint64_t& magnitude, bool& negative);

    std::string_view _text;
    const JsonCaps& _caps;
    size_t _pos = 0;
    size_t _depth = 0;
};

// The general writer's compact forms.
void AppendText(std::string& out, std::string_view text);
void AppendSigned(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);

template <class T>
constexpr bool IsDirect();

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// No two members of T named alike in any letter case (so an exact key is never also another
// member's key without case), and few enough for a bit mask.
template <class T>
constexpr bool NamesDistinct() {
    constexpr auto members = Access::Members<T>();
    constexpr size_t count = std::tuple_size_v<decltype(members)>;
    if constexpr (count > 64) {
        return false;
    } else {
        std::array<std::string_view, count> names{};
        size_t i = 0;
        std::apply([&](const auto&... member) { ((names[i++] = member.name), ...); }, members);
        for (size_t a = 0; a < count; ++a) {
            for (size_t b = a + 1; b < count; ++b) {
                if (SameIgnoringCase(names[a], names[b])) {
                    return false;
                }
            }
        }
        return true;
    }
}

template <class Tuple>
struct MembersDirect;
template <class... Ms>
struct MembersDirect<std::tuple<Ms...>> {
    static constexpr bool value = (IsDirect<typename Ms::Type>() && ...);
};

// Whether T is read and written directly: no adapter, pointer, reactive value, float, date or map
// anywhere inside it, so a member's JSON depends on its value alone.
template <class T>
constexpr bool IsDirect() {
    if constexpr (Adapted<T> || Reactive<T> || Polymorphic<T> || std::is_base_of_v<IJsonObject, T>) {
        return false;
    } else if constexpr (std::is_same_v<T, bool> || Integer<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (IsSequence<T>::value) {
        return std::is_same_v<T, std::vector<typename T::value_type>> && !std::is_same_v<typename T::value_type, bool> &&
               IsDirect<typename T::value_type>();
    } else if constexpr (Record<T>) {
        return std::is_default_constructible_v<T> && NamesDistinct<T>() && MembersDirect<decltype(Access::Members<T>())>::value;
    } else {
        return false;
    }
}

// ---- read ----

template <class T>
void ReadDirect(TextCursor& in, T& value, const ReadOptions& options, std::string& buffer);

template <class T>
void ReadMembersDirect(TextCursor& in, T& object, const ReadOptions& options, std::string& buffer) {
    constexpr auto members = Access::Members<T>();
    uint64_t seen = 0;
    std::string keyBuffer;
    in.Expect('{');
    in.Enter();
    size_t read = 0;
    if (!in.TryConsume('}')) {
        do {
            in.CountMember(read++);
            const std::string_view key = in.ReadString(keyBuffer);
            in.Expect(':');
            bool matched = false;
            size_t index = 0;
            std::apply(
                [&](const auto&... member) {
                    (
                        [&] {
                            if (member.name == key) {
                                if (seen & (uint64_t{1} << index)) {
                                    throw NeedsGeneralPath{}; // a repeated key: the last one counts
                                }
                                seen |= uint64_t{1} << index;
                                matched = true;
                                if ((member.flags & MemberFlags::NonPublicSetter) && !options.nonPublicSetters) {
                                    in.SkipValue();
                                } else {
                                    ReadDirect(in, object.*(member.pointer), options, buffer);
                                }
                            }
                            ++index;
                        }(),
                        ...);
                },
                members);
            if (!matched) {
                // A key that names a member in other letter case counts only when the member's
                // own name is absent: the general path decides.
                std::apply([&](const auto&... member) { ((EqualsIgnoreCase(member.name, key) ? throw NeedsGeneralPath{} : void()), ...); },
                           members);
                in.SkipValue();
            }
        } while (in.TryConsume(','));
        in.Expect('}');
    }
    in.Leave();
    size_t index = 0;
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    if ((member.flags & MemberFlags::Required) && !(seen & (uint64_t{1} << index))) {
                        throw NeedsGeneralPath{};
                    }
                    ++index;
                }(),
                ...);
        },
        members);
}

template <class T>
void ReadDirect(TextCursor& in, T& value, const ReadOptions& options, std::string& buffer) {
    if constexpr (std::is_same_v<T, bool>) {
        value = in.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) {
            value = static_cast<T>(in.ReadSigned(std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        } else {
            value = static_cast<T>(in.ReadUnsigned(std::numeric_limits<U>::max()));
        }
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        value = static_cast<T>(in.ReadSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (Integer<T>) {
        value = static_cast<T>(in.ReadUnsigned(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = in.ReadString(buffer);
    } else if constexpr (IsSequence<T>::value) {
        in.Expect('[');
        in.Enter();
        value.clear();
        if (!in.TryConsume(']')) {
            do {
                in.CountItem(value.size());
                ReadDirect(in, value.emplace_back(), options, buffer);
            } while (in.TryConsume(','));
            in.Expect(']');
        }
        in.Leave();
    } else {
        ReadMembersDirect(in, value, options, buffer);
    }
}

// Reads the whole text into a default-made T; false when it needs the general path.
template <class T>
bool TryReadDirect(std::string_view text, T& value, const ReadOptions& options) {
    // A leading byte-order mark, and a text over the size cap, are the general path's.
    if (text.empty() || text.size() > options.caps.maxTextSize || static_cast<unsigned char>(text[0]) == 0xEF) {
        return false;
    }
    try {
        TextCursor in(text, options.caps);
        std::string buffer;
        ReadDirect(in, value, options, buffer);
        return in.AtEnd();
    } catch (const NeedsGeneralPath&) {
        return false;
    }
}

// ---- write ----

template <class T>
void WriteDirect(const T& value, std::string& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) {
            AppendSigned(out, static_cast<int64_t>(value));
        } else {
            AppendUnsigned(out, static_cast<uint64_t>(value));
        }
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        AppendSigned(out, static_cast<int64_t>(value));
    } else if constexpr (Integer<T>) {
        AppendUnsigned(out, static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendText(out, value);
    } else if constexpr (IsSequence<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            WriteDirect(item, out);
        }
        out += ']';
    } else {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... member) {
                (
                    [&] {
                        if (!first) {
                            out += ',';
                        }
                        first = false;
                        AppendText(out, member.name);
                        out += ':';
                        WriteDirect(value.*(member.pointer), out);
                    }(),
                    ...);
            },
            Access::Members<T>());
        out += '}';
    }
}

// How deep T's JSON nests (a record or list is one level).
template <class T>
constexpr size_t DirectDepth();

template <class Tuple>
struct MembersDepth;
template <class... Ms>
struct MembersDepth<std::tuple<Ms...>> {
    static constexpr size_t value = std::max({size_t{0}, DirectDepth<typename Ms::Type>()...});
};

template <class T>
constexpr size_t DirectDepth() {
    if constexpr (IsSequence<T>::value) {
        return 1 + DirectDepth<typename T::value_type>();
    } else if constexpr (Record<T>) {
        return 1 + MembersDepth<decltype(Access::Members<T>())>::value;
    } else {
        return 0;
    }
}

} // namespace Platform::Json::Detail

namespace Platform::Json {

// FromText, without a DOM when T allows it (same record, same errors).
template <class T>
T FromTextDirect(std::string_view text, const ReadOptions& options = {}) {
    if constexpr (Detail::IsDirect<T>()) {
        T value{};
        if (Detail::TryReadDirect(text, value, options)) {
            return value;
        }
    }
    return FromText<T>(text, options);
}

// ToText, without a DOM when T allows it (same bytes).
template <class T>
std::string ToTextDirect(const T& value, const WriteOptions& options = {}) {
    if constexpr (Detail::IsDirect<T>() && Detail::DirectDepth<T>() < JsonCaps{}.maxDepth) {
        if (!options.indented) {
            std::string out;
            Detail::WriteDirect(value, out);
            return out;
        }
    }
    return ToText(value, options);
}

} // namespace Platform::Json

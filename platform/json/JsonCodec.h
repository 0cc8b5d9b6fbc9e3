/*
 * Maps C++ types to JSON at compile time: WriteValue and ReadValue pick one branch per type and
 * call themselves for elements, members and pointees. ReadValue fills a value directly, while
 * PopulateValue first runs PrepareValue, which reads into staged copies and collects appliers,
 * then runs those. WriteContext and ReadContext travel through the calls with the options, the
 * current member's flags and declared class, the shared-object tables and, when reading, the path
 * for errors. Write and read branches must stay in step, or output can't be read back.
 */
#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Numbers.h"
#include "platform/base/TimeSpan.h"
#include "platform/json/JsonMembers.h"
#include "platform/json/JsonOptions.h"
#include "platform/json/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Typed JSON: values of the game's types to ordered_json and back.
//
// Supported: bool, integers, float, double, Decimal, std::string, DateTime, TimeSpan, enums,
// std::optional, std::shared_ptr / std::unique_ptr (null when empty; "$type" for polymorphic
// bases with a registry), std::vector / deque / list / set / unordered_set / std::array,
// std::map / unordered_map / nlohmann::ordered_map (insertion order kept), classes with a
// member list (JsonMembers.h), reactive values (ReactiveAdapter) and any type with a
// JsonAdapter specialisation.
namespace Platform::Json {

// ---------- customisation points ----------

// Reactive values: written as {"Value": v}, set in place on read (subscribers hear the new
// value). Specialise with: using ValueType = V; static const V& Get(const R&);
// static void Set(R&, const V&).
template <class R>
struct ReactiveAdapter;

// Enums are read from text (member text, then name) and written as map keys through their
// metadata in platform/base (EnumInfo); without metadata only numbers and number texts work.

// Any other type: static void Write(const T&, Value&, WriteContext&) and
// static void Read(const Value&, T&, ReadContext&) (Read fills the existing value).
template <class T>
struct JsonAdapter;

class WriteContext;
class ReadContext;
// Deferred assignments of a staged read, run only once the whole read succeeded.
using Appliers = std::vector<std::function<void()>>;

// ---------- contexts ----------

class WriteContext {
public:
    WriteContext(const WriteOptions& options, bool keepNumberText) : options(options), keepNumberText(keepNumberText) {}

    // Held by reference, so the caller's options must outlive the context.
    const WriteOptions& options;
    // Writing for text: decimals become exact RawNumber nodes. Off for DOMs handed to callers.
    const bool keepNumberText;
    // WriteMembers sets this for each member and restores it afterwards. Containers leave it
    // alone, so every date in a list takes the flags of the member that holds the list.
    uint32_t memberFlags = MemberFlags::None;
    // The declared class of the member being written. The first reactive value reached writes it
    // as "$type" and clears it.
    std::string_view memberTypeName{};
    // With options.preserveReferences: the "$id" of every object written behind a shared_ptr.
    std::unordered_map<const void*, size_t> references;
};

class ReadContext {
public:
    explicit ReadContext(const ReadOptions& options) : options(options) {}

    // Also held by reference; the options must live as long as the reading goes on.
    const ReadOptions& options;
    // Set and restored around each member by ReadEachMember, which lets a JsonAdapter see the
    // flags of the member it reads.
    uint32_t memberFlags = MemberFlags::None;
    std::string_view memberTypeName{};

    // The pointer is stored without its type, so the pointer's declared class is kept beside it.
    // Casting back from void is valid only to that same class, which ReadValue checks before it
    // shares the object.
    struct SharedObject {
        std::shared_ptr<void> object;
        const std::type_info* declared;
    };
    // With options.preserveReferences: the objects read so far under their "$id".
    std::unordered_map<std::string, SharedObject> references;

    // Keeps a view, not a copy: the text must stay alive until the matching Pop. Member names and
    // the keys of the JSON being read do.
    void PushName(std::string_view name) { _path.push_back(Step{name, 0, false}); }
    void PushIndex(size_t index) { _path.push_back(Step{{}, index, true}); }
    // Must be paired with one earlier push, as removing from an empty path is undefined.
    void Pop() { _path.pop_back(); }
    // "$.Units[2].Hp"
    std::string Path() const;
    // Throws JsonReadException "<path>: <message>".
    [[noreturn]] void Fail(std::string_view message) const;

private:
    // One level of the path: isIndex tells whether index or name is meant, and the other one is
    // left empty.
    struct Step {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Step> _path;
};

// ---------- polymorphic registry ----------

// The closed list of classes a declared base may hold, each under its "$type" name
// ("Mossgate.Battle.WombOfUnitsSettings, Mossgate"). The base declares
//   static const Platform::Json::TypeRegistry<Base>& JsonTypes();
// returning a function-local constant. A name that is not listed is a read error.
template <class Base>
class TypeRegistry {
public:
    // One listed class as plain function pointers that take the base. Each one casts to the listed
    // class without a check, so the object handed in must be exactly of that class. create, clone
    // and assign are null when the class doesn't support the operation, so test them before a
    // call.
    struct Entry {
        std::string_view name;
        const std::type_info* type;
        std::unique_ptr<Base> (*create)();
        std::unique_ptr<Base> (*clone)(const Base&);
        void (*assign)(Base&, const Base&);
        void (*write)(const Base&, Value&, WriteContext&);
        void (*read)(const Value&, Base&, ReadContext&);
        void (*prepare)(const Value&, Base&, ReadContext&, Appliers&);
    };

    // The name is kept as a view and must outlive the registry; a string literal does.
    template <class D>
    static Entry Of(std::string_view name);

    // A name or class listed twice throws ArgumentException.
    TypeRegistry(std::initializer_list<Entry> entries);

    // Compares the full name exactly, including case, and returns null when it isn't listed. The
    // entry pointer stays valid as long as the registry.
    const Entry* FindName(std::string_view name) const {
        for (const auto& e : _entries) {
            if (e.name == name) {
                return &e;
            }
        }
        return nullptr;
    }
    // Matches the exact class only: a class derived from a listed one is not found unless it is
    // listed itself. The type_info objects are compared by value, since one class may have several
    // addresses across modules.
    const Entry* FindType(const std::type_info& type) const {
        for (const auto& e : _entries) {
            if (*e.type == type) {
                return &e;
            }
        }
        return nullptr;
    }
    std::span<const Entry> Entries() const { return _entries; }

private:
    // Filled by the constructor and not changed afterwards, so entry pointers and the span handed
    // out stay valid.
    std::vector<Entry> _entries;
};

// A class whose JSON is reached through virtual calls (saved sections held by their base).
// MG_JSON_OBJECT(Class) implements both from Class's member list.
class IJsonObject {
public:
    virtual ~IJsonObject() = default;
    // Adds members to out and keeps what is there, since out may already hold the "$id".
    virtual void WriteJson(Value& out, WriteContext& ctx) const = 0;
    // Reads into staged values and only records the assignments. The appliers refer to this
    // object, so it must stay alive and in place until they have run.
    virtual void PrepareJson(const Value& in, ReadContext& ctx, Appliers& appliers) = 0;
};

// ---------- traits ----------

namespace Detail {

// These traits match exact types: the general form is false and each supported template gets a
// true specialisation. A const-qualified type or a class derived from a container doesn't match.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsSequence<std::deque<T, A>> : std::true_type {};
template <class T, class A>
struct IsSequence<std::list<T, A>> : std::true_type {};
// Kept apart from sequences because reading has to insert rather than push_back.
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsSet<std::unordered_set<T, H, E, A>> : std::true_type {};
// Kept apart because its size is fixed: reading demands the exact number of items.
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
// ordered_map derives from std::vector, but specialisations don't match through a base class, so
// it counts as a map and not as a sequence.
template <class K, class V, class C, class A>
struct IsMap<nlohmann::ordered_map<K, V, C, A>> : std::true_type {};
// A subset of IsMap, used to decide whether the keys need sorting on write.
template <class T>
struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

} // namespace Detail

// Asks only whether the call compiles; it isn't run. A type without a reachable member list simply
// makes the concept false.
template <class T>
concept Record = requires {
    Access::Members<T>();
};
template <class T>
concept Polymorphic = requires {
    Access::Types<T>();
};
// The general ReactiveAdapter is declared without a body, so looking for ValueType in it fails and
// the concept is false until someone specialises it.
template <class T>
concept Reactive = requires {
    typename ReactiveAdapter<T>::ValueType;
};
template <class E>
concept NamedEnum = HasEnumInfo<E>;
// Both functions are required. An adapter with only Write or only Read doesn't count, and the type
// falls through to the other branches.
template <class T>
concept Adapted = requires(const T& c, T& m, Value& v, const Value& cv, WriteContext& w, ReadContext& r) {
    JsonAdapter<T>::Write(c, v, w);
    JsonAdapter<T>::Read(cv, m, r);
};
template <class T>
concept Pointer = Detail::IsSharedPtr<T>::value || Detail::IsUniquePtr<T>::value;

// Whether a copy of T can stand in for T during a staged read (copy, fill, assign back).
// Reactive values and unique pointers are not; shared pointers are (their objects are never
// filled in place inside a copy).
template <class T>
constexpr bool IsPlain();

namespace Detail {
template <class Tuple>
struct MembersPlain;
template <class... Ms>
struct MembersPlain<std::tuple<Ms...>> {
    // A single member that isn't plain makes the whole list not plain. An empty list folds to
    // true.
    static constexpr bool value = (IsPlain<typename Ms::Type>() && ...);
};
} // namespace Detail

template <class T>
constexpr bool IsPlain() {
    if constexpr (std::is_base_of_v<IJsonObject, T>) {
        return false; // reached through virtual calls; a copy of the declared class would slice
    } else if constexpr (Adapted<T>) {
        // The adapter hides what is inside, so copyability is all that is asked, even if the type
        // is also a container.
        return std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;
    } else if constexpr (Reactive<T> || Detail::IsUniquePtr<T>::value) {
        return false;
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        return true;
    } else if constexpr (Detail::IsOptional<T>::value || Detail::IsSequence<T>::value || Detail::IsSet<T>::value ||
                         Detail::IsStdArray<T>::value) {
        // Looks through the container: an optional vector of int is plain, while a vector of
        // unique pointers isn't.
        return IsPlain<typename T::value_type>();
    } else if constexpr (Detail::IsMap<T>::value) {
        // Only the mapped values matter; keys are text, whole numbers, enums or flags, which can
        // be copied.
        return IsPlain<typename T::mapped_type>();
    } else if constexpr (Record<T>) {
        // Being copyable isn't enough: a class with one reactive member has to be staged member by
        // member, so that its subscribers are told.
        return std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T> &&
               Detail::MembersPlain<decltype(Access::Members<T>())>::value;
    } else {
        return std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;
    }
}

// ---------- scalar helpers (JsonCodec.cpp) ----------

namespace Detail {
const Value* FindMember(const Value& object, std::string_view name);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string FormatDate(DateTime value, bool fixedFraction, int32_t localOffsetMinutes);
// The offset written after a local time: the option's, else the run clock's zone at that time.
int32_t LocalOffsetMinutes(DateTime local, const WriteOptions& options);
// Returns empty for text that isn't a date, and ReadValue then fails with that text and the path.
std::optional<DateTime> ParseDate(std::string_view text);
std::string FormatTimeSpan(TimeSpan value);
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);
void WriteFloat(float value, Value& out);
void WriteDouble(double value, Value& out);
void WriteDecimal(const Decimal& value, Value& out, bool keepNumberText);
float ReadFloat(const Value& in, ReadContext& ctx);
double ReadDouble(const Value& in, ReadContext& ctx);
Decimal ReadDecimal(const Value& in, ReadContext& ctx);
bool ReadBool(const Value& in, ReadContext& ctx);
// The limits are those of the target type, so the caller can narrow the result without losing
// anything.
int64_t ReadInt64(const Value& in, ReadContext& ctx, int64_t min, int64_t max);
uint64_t ReadUInt64(const Value& in, ReadContext& ctx, uint64_t max);
const char* KindName(const Value& in);
void CheckTypeName(const Value& in, std::string_view expected, ReadContext& ctx);
// The "Value" member of a reactive value's object (nullptr when it is left out), after checking
// the object and its declared class.
const Value* ReactiveValueMember(const Value& in, ReadContext& ctx);
} // namespace Detail

// ---------- enums ----------

template <class E>
std::optional<E> EnumFromText(std::string_view text) {
    // Three passes, from strict to loose: text, exact name, then name ignoring case. Doing them in
    // one loop would let an earlier member's loose match win over a later member's exact one.
    if constexpr (NamedEnum<E>) {
        // Members without a text are skipped, not a stop.
        for (const auto& e : Enums::Members<E>()) {
            if (e.hasText && e.text == text) {
                return e.value;
            }
        }
        for (const auto& e : Enums::Members<E>()) {
            if (e.name == text) {
                return e.value;
            }
        }
        for (const auto& e : Enums::Members<E>()) {
            if (Detail::EqualsIgnoreCase(e.name, text)) {
                return e.value;
            }
        }
    }
    // A number needn't belong to any member: "7" gives the value 7 even if the enumeration doesn't
    // list it. The underlying type's range still applies.
    if (auto number = ParseInteger<std::underlying_type_t<E>>(text)) {
        return static_cast<E>(*number);
    }
    return std::nullopt;
}

// The member's text, else its name, else its number.
template <class E>
std::string EnumKeyText(E value) {
    if constexpr (NamedEnum<E>) {
        // If several members share a value, the first one listed gives the text.
        for (const auto& e : Enums::Members<E>()) {
            if (e.value == value) {
                return std::string(e.hasText ? e.text : e.name);
            }
        }
    }
    // std::to_string takes at least an int, so an enum based on a byte gives "5" and not a
    // character. EnumFromText reads such a number back.
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// ---------- write ----------

template <class T>
void WriteValue(const T& value, Value& out, WriteContext& ctx);

// Appends the members in list order after whatever out already holds, which keeps "$id" and
// "$type" in front. Calling it twice on the same node would append the names twice, because
// existing names aren't looked up.
template <class T>
void WriteMembers(const T& object, Value& out, WriteContext& ctx) {
    if (!out.is_object()) {
        out = Value::object();
    }
    auto& members = out.get_ref<Value::object_t&>();
    // Counts what is there too: with "$id" and "$type" present and five members, room for seven is
    // made at once.
    members.reserve(members.size() + std::tuple_size_v<decltype(Access::Members<T>())>);
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    // A nested class sets its own flags while it is written, so they are put back
                    // for whatever follows this member.
                    const uint32_t savedFlags = ctx.memberFlags;
                    ctx.memberFlags = member.flags;
                    ctx.memberTypeName = member.typeName;
                    // Member names are unique within a list, so no lookup is needed.
                    members.Value::object_t::Container::emplace_back(std::string(member.name), nullptr);
                    // The reference to the new last node stays valid during the nested write,
                    // which fills that node and doesn't add to this member list.
                    WriteValue(object.*(member.pointer), members.back().second, ctx);
                    ctx.memberFlags = savedFlags;
                    // Cleared here as well, because a member that isn't reactive leaves its class
                    // name unused and the next value must not pick it up.
                    ctx.memberTypeName = {};
                }(),
                ...);
        },
        Access::Members<T>());
}

// Gives the text that MapKeyFromText turns back into the same key, so the two must change
// together. A flag becomes "True" or "False".
template <class K>
std::string MapKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumKeyText(key);
    } else if constexpr (Integer<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else {
        // The condition depends on K, so it stops the build only when this branch is really
        // chosen.
        static_assert(sizeof(K) == 0, "map keys must be text, integers, enums or bool");
    }
}

template <class E>
void WritePointee(const E& value, Value& out, WriteContext& ctx) {
    if constexpr (Polymorphic<E>) {
        // typeid looks at the object's real class. When that is the declared class, no "$type" is
        // written, which ResolveType reads back as the declared class.
        if (typeid(value) != typeid(E)) {
            const auto* entry = Access::Types<E>().FindType(typeid(value));
            // Writing an unlisted class as its base would silently drop its own members, so it is
            // an error instead.
            if (entry == nullptr) {
                throw JsonWriteException(std::string("The class ") + typeid(value).name() +
                                         " is not in the JSON type registry of its declared base.");
            }
            if (!out.is_object()) {
                out = Value::object();
            }
            // Set before the members so that it stands ahead of them, after a "$id" if there is
            // one.
            out["$type"] = std::string(entry->name);
            entry->write(value, out, ctx);
            return;
        }
    }
    WriteValue(value, out, ctx);
}

// The first matching branch wins. Adapted comes first so that an adapter can replace the built-in
// form of any type, containers included.
template <class T>
void WriteValue(const T& value, Value& out, WriteContext& ctx) {
    if constexpr (Adapted<T>) {
        JsonAdapter<T>::Write(value, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (Integer<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        Detail::WriteFloat(value, out);
    } else if constexpr (std::is_same_v<T, double>) {
        Detail::WriteDouble(value, out);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        Detail::WriteDecimal(value, out, ctx.keepNumberText);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Either the global option or the member's own flag is enough to keep all seven fraction
        // digits.
        out = Detail::FormatDate(value, ctx.options.fixedDateFraction || (ctx.memberFlags & MemberFlags::FixedDateFraction),
                                 Detail::LocalOffsetMinutes(value, ctx.options));
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        out = Detail::FormatTimeSpan(value);
    } else if constexpr (std::is_enum_v<T>) {
        // As a value an enum is written as its number; only map keys use the member's text or
        // name.
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value) {
            WriteValue(*value, out, ctx);
        } else {
            out = nullptr;
        }
    } else if constexpr (Pointer<T>) {
        if (!value) {
            out = nullptr;
            return;
        }
        if constexpr (Detail::IsSharedPtr<T>::value &&
                      (Record<typename T::element_type> || std::is_base_of_v<IJsonObject, typename T::element_type>)) {
            if (ctx.options.preserveReferences) {
                // The argument size() + 1 is computed before the insertion, so the first object
                // gets "1" and the next new one "2". Meeting the first again leaves the table
                // alone and writes {"$ref": "1"}. Since the object is entered before its contents
                // are written, one that leads back to itself ends in a "$ref" instead of recursing
                // forever.
                const auto [it, first] = ctx.references.try_emplace(static_cast<const void*>(value.get()), ctx.references.size() + 1);
                out = Value::object();
                if (!first) {
                    out["$ref"] = std::to_string(it->second);
                    return;
                }
                out["$id"] = std::to_string(it->second);
            }
        }
        WritePointee(*value, out, ctx);
    } else if constexpr (Reactive<T>) {
        out = Value::object();
        if (!ctx.memberTypeName.empty()) {
            out["$type"] = std::string(ctx.memberTypeName);
        }
        // Cleared before the inner value is written, so that a reactive value inside it doesn't
        // claim the outer one's class.
        ctx.memberTypeName = {};
        WriteValue(ReactiveAdapter<T>::Get(value), out["Value"], ctx);
    } else if constexpr (Detail::IsSequence<T>::value || Detail::IsSet<T>::value || Detail::IsStdArray<T>::value) {
        out = Value::array();
        auto& array = out.get_ref<Value::array_t&>();
        array.reserve(std::size(value));
        for (const auto& item : value) {
            // Adds a null node and fills it in place, which avoids building each element apart and
            // moving it in.
            array.emplace_back();
            WriteValue(item, array.back(), ctx);
        }
    } else if constexpr (Detail::IsMap<T>::value) {
        out = Value::object();
        if constexpr (Detail::IsUnorderedMap<T>::value) {
            // Hash order is no order: write sorted keys so files don't churn.
            std::vector<std::pair<std::string, const typename T::mapped_type*>> items;
            for (const auto& [key, item] : value) {
                items.emplace_back(MapKeyText(key), &item);
            }
            // Sorting goes by the key's text, not its number: "10" comes before "2". The items
            // hold pointers into the map, so the values aren't copied.
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [key, item] : items) {
                WriteValue(*item, out[key], ctx);
            }
        } else {
            for (const auto& [key, item] : value) {
                WriteValue(item, out[MapKeyText(key)], ctx);
            }
        }
    } else if constexpr (std::is_base_of_v<IJsonObject, T>) {
        if (!out.is_object()) {
            out = Value::object();
        }
        // A virtual call, so the members of the object's real class are written even when T is a
        // base.
        value.WriteJson(out, ctx);
    } else if constexpr (Record<T>) {
        if (!out.is_object()) { // it may hold the "$id" already
            out = Value::object();
        }
        WriteMembers(value, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: give it a member list or a JsonAdapter");
    }
}

// ---------- read (fills the existing value) ----------

template <class T>
void ReadValue(const Value& in, T& value, ReadContext& ctx);

namespace Detail {
// Calls read(item, field) for each member of T that the object holds and may be set, with the
// member's name, flags and declared class in the context; a required member left out fails.
template <class T, class Read>
void ReadEachMember(const Value& in, T& object, ReadContext& ctx, Read read) {
    if (!in.is_object()) {
        ctx.Fail(std::string("expected an object, found ") + KindName(in));
    }
    std::apply(
        [&](const auto&... member) {
            (
                [&] {
                    // This comes before the lookup, so a required member that may not be set is
                    // skipped without an error.
                    if ((member.flags & MemberFlags::NonPublicSetter) && !ctx.options.nonPublicSetters) {
                        return;
                    }
                    // The member list drives the loop, so names in the JSON that no member has are
                    // ignored.
                    const Value* item = FindMember(in, member.name);
                    if (item == nullptr) {
                        if (member.flags & MemberFlags::Required) {
                            ctx.Fail("the required member \"" + std::string(member.name) + "\" is missing");
                        }
                        return;
                    }
                    // Pushed before the read, so an error inside it names this member. A missing
                    // required member fails before this point, and its path ends at the object
                    // that lacks it.
                    ctx.PushName(member.name);
                    const uint32_t savedFlags = ctx.memberFlags;
                    ctx.memberFlags = member.flags;
                    ctx.memberTypeName = member.typeName;
                    read(*item, object.*(member.pointer));
                    ctx.memberFlags = savedFlags;
                    ctx.memberTypeName = {};
                    ctx.Pop();
                }(),
                ...);
        },
        Access::Members<T>());
}
} // namespace Detail

// Writes straight into the object: if a later member fails, the earlier ones have already changed.
// PopulateValue is the way to get all or nothing.
template <class T>
void ReadMembers(const Value& in, T& object, ReadContext& ctx) {
    Detail::ReadEachMember(in, object, ctx, [&](const Value& item, auto& field) { ReadValue(item, field, ctx); });
}

// The reverse of MapKeyText. A key that can't be converted fails the read rather than being
// dropped.
template <class K>
K MapKeyFromText(const std::string& text, ReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto value = EnumFromText<K>(text)) {
            return *value;
        }
        ctx.Fail("\"" + text + "\" is not a member of the key's enumeration");
    } else if constexpr (Integer<K>) {
        if (auto value = ParseInteger<K>(text)) {
            return *value;
        }
        ctx.Fail("\"" + text + "\" is not a whole-number key");
    } else if constexpr (std::is_same_v<K, bool>) {
        if (auto value = ParseBool(text)) {
            return *value;
        }
        ctx.Fail("\"" + text + "\" is not a flag key");
    } else {
        static_assert(sizeof(K) == 0, "map keys must be text, integers, enums or bool");
    }
}

namespace Detail {

// Uses insert_or_assign where the map has it and falls back to operator[], which needs a
// default-constructible value. Either way an existing key gets the new value, so the last of
// several equal keys wins.
template <class M, class K, class V>
void AssignKey(M& map, K&& key, V&& value) {
    if constexpr (requires { map.insert_or_assign(std::forward<K>(key), std::forward<V>(value)); }) {
        map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    } else {
        map[std::forward<K>(key)] = std::forward<V>(value);
    }
}

// The registry entry named by "$type", or nullptr for the declared class itself.
template <class E>
const typename TypeRegistry<E>::Entry* ResolveType(const Value& in, ReadContext& ctx) {
    // With type names turned off "$type" is not looked at, and the declared class is used.
    if (!ctx.options.typeNames || !in.is_object()) {
        return nullptr;
    }
    const auto it = in.find("$type");
    if (it == in.end()) {
        return nullptr;
    }
    if (!it->is_string()) {
        ctx.Fail("\"$type\" is not a text");
    }
    const auto& name = it->template get_ref<const std::string&>();
    const auto* entry = Access::Types<E>().FindName(name);
    // The registry is the complete list of classes a "$type" can select. An unlisted name fails
    // instead of quietly falling back to the declared class.
    if (entry == nullptr) {
        ctx.Fail("\"$type\" names an unknown class: \"" + name + "\"");
    }
    // Naming the declared class means the same as leaving "$type" out, so both take the path
    // without an entry.
    if (*entry->type == typeid(E)) {
        return nullptr;
    }
    return entry;
}

template <class E>
std::unique_ptr<E> CreateDeclared(ReadContext& ctx) {
    // Fail doesn't return, so this branch needs no return value.
    if constexpr (std::is_abstract_v<E> || !std::is_default_constructible_v<E>) {
        ctx.Fail("no \"$type\" says which class to make for an abstract member");
    } else {
        return std::make_unique<E>();
    }
}

// Null means that no copy can be made, and the caller then creates a new object.
template <class E>
std::unique_ptr<E> CopyOf(const E& value) {
    if constexpr (std::is_copy_constructible_v<E> && !std::is_abstract_v<E>) {
        return std::make_unique<E>(value);
    } else {
        return nullptr;
    }
}

// A new object for a pointer member: a copy of the current one when it is of the same class
// (so members absent from the JSON keep their values), else a fresh one; then filled.
template <class E>
std::unique_ptr<E> ReadFreshPointee(const Value& in, const E* current, ReadContext& ctx) {
    if constexpr (Polymorphic<E>) {
        const auto* entry = ResolveType<E>(in, ctx);
        const std::type_info& target = entry ? *entry->type : typeid(E);
        std::unique_ptr<E> fresh;
        // Values are carried over only between objects of the same class. If the JSON names
        // another class, the new object starts from its defaults.
        if (current != nullptr && typeid(*current) == target) {
            fresh = entry ? (entry->clone ? entry->clone(*current) : nullptr) : CopyOf(*current);
        }
        if (!fresh) {
            // Also reached when clone is missing or the class can't be copied. If there is no
            // create function either, the read fails just below.
            fresh = entry ? (entry->create ? entry->create() : nullptr) : CreateDeclared<E>(ctx);
        }
        if (!fresh) {
            ctx.Fail("the class named by \"$type\" can't be made");
        }
        if (entry) {
            // Goes through the entry because ReadValue on E would fill only the members the base
            // lists.
            entry->read(in, *fresh, ctx);
        } else {
            ReadValue(in, *fresh, ctx);
        }
        return fresh;
    } else {
        std::unique_ptr<E> fresh = current ? CopyOf(*current) : nullptr;
        if (!fresh) {
            fresh = CreateDeclared<E>(ctx);
        }
        ReadValue(in, *fresh, ctx);
        return fresh;
    }
}

} // namespace Detail

namespace Detail {
// Tells whether the JSON asks for a class other than E. For an E without a registry it is false
// without touching Access::Types, which wouldn't compile there.
template <class E>
bool ResolveTypeNeeded(const Value& in, ReadContext& ctx) {
    if constexpr (Polymorphic<E>) {
        return ResolveType<E>(in, ctx) != nullptr;
    } else {
        (void)in;
        (void)ctx;
        return false;
    }
}
} // namespace Detail

// Tests the type in much the same order as WriteValue, so each written form meets its reader. Most
// branches fill what is there, which is why an object's members keep their values when the JSON
// leaves them out.
template <class T>
void ReadValue(const Value& in, T& value, ReadContext& ctx) {
    if constexpr (Adapted<T>) {
        JsonAdapter<T>::Read(in, value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = Detail::ReadBool(in, ctx);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        // The limits of T are checked before the cast: 300 for an int8_t fails against -128 to 127
        // instead of wrapping to 44.
        value = static_cast<T>(Detail::ReadInt64(in, ctx, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (Integer<T>) {
        value = static_cast<T>(Detail::ReadUInt64(in, ctx, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        value = Detail::ReadFloat(in, ctx);
    } else if constexpr (std::is_same_v<T, double>) {
        value = Detail::ReadDouble(in, ctx);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        value = Detail::ReadDecimal(in, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Null reads as empty text, whereas the built-in number, flag and date branches fail on
        // it.
        if (in.is_null()) {
            value.clear();
        } else if (in.is_string()) {
            value = in.template get_ref<const std::string&>();
        } else {
            ctx.Fail(std::string("expected a text, found ") + Detail::KindName(in));
        }
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!in.is_string()) {
            ctx.Fail(std::string("expected a date text, found ") + Detail::KindName(in));
        }
        auto date = Detail::ParseDate(in.template get_ref<const std::string&>());
        if (!date) {
            ctx.Fail("\"" + in.template get<std::string>() + "\" is not an ISO 8601 date");
        }
        value = *date;
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        if (!in.is_string()) {
            ctx.Fail(std::string("expected a time span text, found ") + Detail::KindName(in));
        }
        auto span = Detail::ParseTimeSpan(in.template get_ref<const std::string&>());
        if (!span) {
            ctx.Fail("\"" + in.template get<std::string>() + "\" is not a time span");
        }
        value = *span;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (in.is_string()) {
            auto parsed = EnumFromText<T>(in.template get_ref<const std::string&>());
            if (!parsed) {
                ctx.Fail("\"" + in.template get<std::string>() + "\" is not a member of the enumeration");
            }
            value = *parsed;
        } else if constexpr (std::is_signed_v<U>) {
            // The number has to fit the underlying type but isn't compared with the listed
            // members.
            value = static_cast<T>(Detail::ReadInt64(in, ctx, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        } else {
            value = static_cast<T>(Detail::ReadUInt64(in, ctx, std::numeric_limits<U>::max()));
        }
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            // A value already present is kept and filled, so an object inside an optional keeps
            // the members the JSON omits.
            if (!value) {
                value.emplace();
            }
            ReadValue(in, *value, ctx);
        }
    } else if constexpr (Detail::IsUniquePtr<T>::value) {
        using E = typename T::element_type;
        if (in.is_null()) {
            value.reset();
        } else if constexpr (!std::is_copy_constructible_v<E>) {
            // Owned alone and not copyable: fill in place when the class matches.
            if (value && typeid(*value) == typeid(E) && !Detail::ResolveTypeNeeded<E>(in, ctx)) {
                ReadValue(in, *value, ctx);
            } else {
                value = Detail::ReadFreshPointee<E>(in, nullptr, ctx);
            }
        } else {
            value = Detail::ReadFreshPointee<E>(in, value.get(), ctx);
        }
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (in.is_null()) {
            value.reset();
        } else {
            if constexpr (Record<E> || std::is_base_of_v<IJsonObject, E>) {
                if (ctx.options.preserveReferences && in.is_object()) {
                    if (const auto ref = in.find("$ref"); ref != in.end()) {
                        // A "$ref" that isn't a text is treated like an unknown one, and both fail
                        // just below.
                        const auto found = ref->is_string() ? ctx.references.find(ref->template get<std::string>()) : ctx.references.end();
                        if (found == ctx.references.end()) {
                            ctx.Fail("\"$ref\" names no object read before");
                        }
                        // The stored pointer has lost its type, so the cast below is valid only if
                        // it was stored from the same declared class.
                        if (*found->second.declared != typeid(E)) {
                            ctx.Fail("\"$ref\" names an object of another declared class");
                        }
                        value = std::static_pointer_cast<E>(found->second.object);
                        return;
                    }
                }
            }
            // Never fill a shared object in place: other holders (or the live object, when this
            // is a staged copy) must not see a half-read value.
            std::shared_ptr<E> fresh = Detail::ReadFreshPointee<E>(in, value.get(), ctx);
            if constexpr (Record<E> || std::is_base_of_v<IJsonObject, E>) {
                if (ctx.options.preserveReferences && in.is_object()) {
                    if (const auto id = in.find("$id"); id != in.end() && id->is_string()) {
                        // Entered only after the object is completely read, so later references
                        // share a finished object. If an "$id" appears twice, the later object
                        // replaces the earlier one.
                        ctx.references[id->template get<std::string>()] = {fresh, &typeid(E)};
                    }
                }
            }
            value = std::move(fresh);
        }
    } else if constexpr (Reactive<T>) {
        using V = typename ReactiveAdapter<T>::ValueType;
        if (const Value* item = Detail::ReactiveValueMember(in, ctx)) {
            // Starts from the current value, so an object with some members left out keeps the
            // rest.
            V current = ReactiveAdapter<T>::Get(value);
            ctx.PushName("Value");
            ReadValue(*item, current, ctx);
            ctx.Pop();
            // Set is called once with the finished value, so subscribers don't hear half-read
            // states. If "Value" is missing, it isn't called at all.
            ReactiveAdapter<T>::Set(value, current);
        }
    } else if constexpr (Detail::IsSequence<T>::value || Detail::IsSet<T>::value) {
        if (in.is_null()) {
            value.clear();
            return;
        }
        if (!in.is_array()) {
            ctx.Fail(std::string("expected an array, found ") + Detail::KindName(in));
        }
        // Old items aren't merged with new ones; the array in the JSON replaces the content.
        value.clear();
        // std::list and std::set have no reserve, so the call is compiled in only where the
        // container offers it.
        if constexpr (requires { value.reserve(size_t{}); }) {
            value.reserve(in.size());
        }
        size_t index = 0;
        for (const auto& item : in) {
            ctx.PushIndex(index++);
            typename T::value_type element{};
            ReadValue(item, element, ctx);
            if constexpr (Detail::IsSet<T>::value) {
                // An equal element that is already in the set is dropped without an error.
                value.insert(std::move(element));
            } else {
                value.push_back(std::move(element));
            }
            ctx.Pop();
        }
    } else if constexpr (Detail::IsStdArray<T>::value) {
        // Null fails here too, because a fixed-size array can't be emptied. Two items for an array
        // of three are an error and not a partial fill.
        if (!in.is_array() || in.size() != std::size(value)) {
            ctx.Fail("expected an array of " + std::to_string(std::size(value)) + " items");
        }
        // Read into a new array first, so a bad item leaves the old content untouched.
        T fresh{};
        for (size_t i = 0; i < fresh.size(); ++i) {
            ctx.PushIndex(i);
            ReadValue(in[i], fresh[i], ctx);
            ctx.Pop();
        }
        value = std::move(fresh);
    } else if constexpr (Detail::IsMap<T>::value) {
        // Null leaves the map as it is, even when maps are to be replaced. Sequences and sets are
        // cleared by null instead.
        if (in.is_null()) {
            return;
        }
        if (!in.is_object()) {
            ctx.Fail(std::string("expected an object, found ") + Detail::KindName(in));
        }
        // Merged key by key: keys only the constructor put there stay; each key in the JSON
        // gets a new value.
        if (ctx.options.replaceMaps) {
            value.clear();
        }
        for (const auto& [key, item] : in.items()) {
            ctx.PushName(key);
            // Converted after the name is pushed, so the path of a bad key's error ends in that
            // key.
            auto mapKey = MapKeyFromText<typename T::key_type>(key, ctx);
            typename T::mapped_type element{};
            ReadValue(item, element, ctx);
            Detail::AssignKey(value, std::move(mapKey), std::move(element));
            ctx.Pop();
        }
    } else if constexpr (std::is_base_of_v<IJsonObject, T>) {
        Appliers appliers;
        // Everything is read before the first applier runs, so a bad member leaves this object
        // unchanged.
        value.PrepareJson(in, ctx, appliers);
        for (auto& apply : appliers) {
            apply();
        }
    } else if constexpr (Record<T>) {
        ReadMembers(in, value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type: give it a member list or a JsonAdapter");
    }
}

// ---------- staged read: everything is read first, then applied ----------

template <class T>
void PrepareValue(const Value& in, T& live, ReadContext& ctx, Appliers& appliers);

// The staged twin of ReadMembers: the same members are visited under the same rules, but each one
// adds appliers instead of being changed.
template <class T>
void PrepareMembers(const Value& in, T& live, ReadContext& ctx, Appliers& appliers) {
    Detail::ReadEachMember(in, live, ctx, [&](const Value& item, auto& field) { PrepareValue(item, field, ctx, appliers); });
}

namespace Detail {
// Moves a staged value into place when the appliers run (std::function needs a copyable
// callable, so the value sits behind a shared_ptr).
template <class Target, class Staged>
void Defer(Appliers& appliers, Target& live, Staged&& staged) {
    auto holder = std::make_shared<std::decay_t<Staged>>(std::forward<Staged>(staged));
    // The target is captured by reference and must stay in place until the appliers run. The
    // staged value is moved out, so each applier is good for one run.
    appliers.emplace_back([&live, holder] { live = std::move(*holder); });
}
} // namespace Detail

// Changes nothing in live: each branch reads into something new, or goes down into live's parts,
// and records what to assign. The order of the branches matters, since a plain container or class
// is copied whole and only the rest is taken apart below.
template <class T>
void PrepareValue(const Value& in, T& live, ReadContext& ctx, Appliers& appliers) {
    if constexpr (std::is_base_of_v<IJsonObject, T>) {
        live.PrepareJson(in, ctx, appliers);
    } else if constexpr (IsPlain<T>()) {
        // Reading into a copy keeps the live values of members the JSON omits, and an exception
        // simply discards the copy.
        T copy = live;
        ReadValue(in, copy, ctx);
        Detail::Defer(appliers, live, std::move(copy));
    } else if constexpr (Reactive<T>) {
        using V = typename ReactiveAdapter<T>::ValueType;
        if (const Value* item = Detail::ReactiveValueMember(in, ctx)) {
            auto staged = std::make_shared<V>(ReactiveAdapter<T>::Get(live));
            ctx.PushName("Value");
            ReadValue(*item, *staged, ctx);
            ctx.Pop();
            // Set in place: subscribers hear the new value.
            appliers.emplace_back([&live, staged] { ReactiveAdapter<T>::Set(live, *staged); });
        }
    } else if constexpr (Pointer<T>) {
        using E = typename T::element_type;
        // In practice this branch serves unique pointers, since IsPlain is true for shared ones.
        // Even the reset is deferred, because a later member may still fail.
        if (in.is_null()) {
            appliers.emplace_back([&live] { live.reset(); });
            return;
        }
        const std::type_info* target = &typeid(E);
        const typename TypeRegistry<E>::Entry* entry = nullptr;
        if constexpr (Polymorphic<E>) {
            entry = Detail::ResolveType<E>(in, ctx);
            if (entry) {
                target = entry->type;
            }
        }
        // An empty pointer, or an object of another class than the JSON asks for, can't be filled
        // and goes on to be replaced below.
        if (live && typeid(*live) == *target) {
            // Same class: the existing object is filled (its identity kept).
            if constexpr (Polymorphic<E>) {
                if (entry) {
                    entry->prepare(in, *live, ctx, appliers);
                    return;
                }
            }
            PrepareValue(in, *live, ctx, appliers);
            return;
        }
        // No current object is passed, so nothing is carried over. The new object can be filled
        // directly, since nobody sees it before the applier puts it in place.
        T fresh = Detail::ReadFreshPointee<E>(in, nullptr, ctx);
        Detail::Defer(appliers, live, std::move(fresh));
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (in.is_null()) {
            appliers.emplace_back([&live] { live.reset(); });
        } else if (live) {
            // The contained value is filled through its own appliers, so the optional must still
            // hold it when they run.
            PrepareValue(in, *live, ctx, appliers);
        } else {
            T fresh;
            fresh.emplace();
            ReadValue(in, *fresh, ctx);
            Detail::Defer(appliers, live, std::move(fresh));
        }
    } else if constexpr (Detail::IsMap<T>::value) {
        // Values that can't be copied: read the JSON's entries into a new map, merge them in.
        auto staged = std::make_shared<T>();
        ReadValue(in, *staged, ctx);
        // ReadValue leaves the staged map empty on null. Without the null test, replacing would
        // then clear the live map, which a direct read doesn't do.
        const bool replace = ctx.options.replaceMaps && !in.is_null();
        appliers.emplace_back([&live, staged, replace] {
            if (replace) {
                live.clear();
            }
            for (auto& [key, item] : *staged) {
                // The key is copied because map keys are const, while the value is moved, as it
                // may not be copyable.
                Detail::AssignKey(live, key, std::move(item));
            }
        });
    } else if constexpr (Detail::IsSequence<T>::value || Detail::IsSet<T>::value || Detail::IsStdArray<T>::value) {
        // Starts empty and replaces the live container as a whole; the items can't be copied, so
        // none are kept.
        T fresh{};
        ReadValue(in, fresh, ctx);
        Detail::Defer(appliers, live, std::move(fresh));
    } else if constexpr (Record<T>) {
        PrepareMembers(in, live, ctx, appliers);
    } else {
        static_assert(sizeof(T) == 0, "this type can't be filled in place");
    }
}

// Reads `in` into `live` so that nothing changes unless the whole read succeeds.
template <class T>
void PopulateValue(const Value& in, T& live, ReadContext& ctx) {
    Appliers appliers;
    // If this throws, the collected appliers are dropped without running and live stays as it was.
    // Otherwise they run in the order they were recorded.
    PrepareValue(in, live, ctx, appliers);
    for (auto& apply : appliers) {
        apply();
    }
}

// ---------- registry entries ----------

template <class Base>
template <class D>
typename TypeRegistry<Base>::Entry TypeRegistry<Base>::Of(std::string_view name) {
    static_assert(std::is_base_of_v<Base, D>, "a registry lists classes derived from its base");
    // Value-initialised, so every function pointer is null unless it is set below.
    Entry e{};
    e.name = name;
    e.type = &typeid(D);
    if constexpr (!std::is_abstract_v<D> && std::is_default_constructible_v<D>) {
        e.create = [] { return std::unique_ptr<Base>(std::make_unique<D>()); };
    }
    if constexpr (!std::is_abstract_v<D> && std::is_copy_constructible_v<D>) {
        e.clone = [](const Base& b) { return std::unique_ptr<Base>(std::make_unique<D>(static_cast<const D&>(b))); };
    }
    if constexpr (std::is_copy_assignable_v<D>) {
        e.assign = [](Base& to, const Base& from) { static_cast<D&>(to) = static_cast<const D&>(from); };
    }
    // Writes the members directly; WritePointee has already put the "$type" in.
    e.write = [](const Base& b, Value& out, WriteContext& ctx) { WriteMembers(static_cast<const D&>(b), out, ctx); };
    e.read = [](const Value& in, Base& b, ReadContext& ctx) { ReadMembers(in, static_cast<D&>(b), ctx); };
    e.prepare = [](const Value& in, Base& b, ReadContext& ctx, Appliers& appliers) {
        // The same choice as in PrepareValue, made for the listed class: a plain class is copied,
        // filled and assigned back, and any other is staged member by member.
        if constexpr (IsPlain<D>()) {
            D copy = static_cast<const D&>(b);
            ReadMembers(in, copy, ctx);
            Detail::Defer(appliers, static_cast<D&>(b), std::move(copy));
        } else {
            PrepareMembers(in, static_cast<D&>(b), ctx, appliers);
        }
    };
    return e;
}

template <class Base>
TypeRegistry<Base>::TypeRegistry(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) {
        // Looks only at the entries added so far, so each entry is compared with those before it.
        // Unique names keep reading unambiguous, and unique classes do the same for writing.
        if (FindName(e.name) != nullptr || FindType(*e.type) != nullptr) {
            throw ArgumentException("The JSON type name \"" + std::string(e.name) + "\" or its class is listed twice.");
        }
        _entries.push_back(e);
    }
}

} // namespace Platform::Json

// Implements IJsonObject for a class with a member list.
#define MG_JSON_OBJECT(Class)                                                                                                     \
    void WriteJson(::Platform::Json::Value& out, ::Platform::Json::WriteContext& ctx) const override {                            \
        ::Platform::Json::WriteMembers(static_cast<const Class&>(*this), out, ctx);                                               \
    }                                                                                                                             \
    void PrepareJson(const ::Platform::Json::Value& in, ::Platform::Json::ReadContext& ctx, ::Platform::Json::Appliers& appliers) \
        override {                                                                                                                \
        ::Platform::Json::PrepareMembers(in, static_cast<Class&>(*this), ctx, appliers);                                          \
    }

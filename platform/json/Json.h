#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonReactive.h"

#include <string>
#include <string_view>

// The front door of platform/json.
//
//   std::string text = Json::ToText(section);            // compact; options.indented for 2 spaces
//   Json::Populate(section, text);                        // fill the existing object, all or nothing
//   auto level = Json::FromText<LevelData>(text);         // a new object
//
// Reads throw JsonReadException (bad JSON, a cap, a wrong kind of value, an unknown "$type",
// a missing required member); a failed Populate leaves the object as it was. Writes throw
// JsonWriteException (NaN or infinity, a class missing from its base's registry).
namespace Platform::Json {

namespace Detail {

template <class T>
void WriteTop(const T& value, Value& out, WriteContext& ctx) {
    if constexpr (Polymorphic<T> && !std::is_base_of_v<IJsonObject, T>) {
        // The top-level object carries no "$type", but its own class's members.
        if (typeid(value) != typeid(T)) {
            const auto* entry = Access::Types<T>().FindType(typeid(value));
            if (entry == nullptr) {
                throw JsonWriteException(std::string("The class ") + typeid(value).name() +
                                         " is not in the JSON type registry of its declared base.");
            }
            out = Value::object();
            entry->write(value, out, ctx);
            return;
        }
    }
    WriteValue(value, out, ctx);
}

template <class T>
void PopulateTop(const Value& in, T& live, ReadContext& ctx) {
    if constexpr (Polymorphic<T> && !std::is_base_of_v<IJsonObject, T>) {
        if (typeid(live) != typeid(T)) {
            const auto* entry = Access::Types<T>().FindType(typeid(live));
            if (entry == nullptr) {
                ctx.Fail(std::string("the class ") + typeid(live).name() + " is not in its base's JSON type registry");
            }
            Appliers appliers;
            entry->prepare(in, live, ctx, appliers);
            for (auto& apply : appliers) {
                apply();
            }
            return;
        }
    }
    PopulateValue(in, live, ctx);
}

} // namespace Detail

// A standard DOM (numbers as nlohmann numbers; a decimal with a fraction becomes a double).
template <class T>
Value ToValue(const T& value, const WriteOptions& options = {}) {
    WriteContext ctx(options, false);
    Value out;
    Detail::WriteTop(value, out, ctx);
    return out;
}

template <class T>
std::string ToText(const T& value, const WriteOptions& options = {}) {
    WriteContext ctx(options, true);
    Value out;
    Detail::WriteTop(value, out, ctx);
    return Dump(out, options.indented);
}

// Fills `target` from a DOM: lists cleared then filled, maps merged key by key, nested objects
// and reactive values filled in place; nothing changes unless the whole read succeeds.
template <class T>
void PopulateFromValue(const Value& json, T& target, const ReadOptions& options = {}) {
    ReadContext ctx(options);
    Detail::PopulateTop(json, target, ctx);
}

template <class T>
void Populate(T& target, std::string_view text, const ReadOptions& options = {}) {
    const Value json = ParseKeepingNumberText(text, options.caps);
    PopulateFromValue(json, target, options);
}

// A new T (default-constructed, then read).
template <class T>
T FromValue(const Value& json, const ReadOptions& options = {}) {
    ReadContext ctx(options);
    T value{};
    ReadValue(json, value, ctx);
    return value;
}

template <class T>
T FromText(std::string_view text, const ReadOptions& options = {}) {
    return FromValue<T>(ParseKeepingNumberText(text, options.caps), options);
}

// An independent copy made by a round trip through JSON: every object behind a pointer is
// copied, and an object reached twice through shared_ptrs of one declared class is copied once,
// so shared references stay shared inside the copy. Cycles are not supported.
template <class T>
T DeepClone(const T& value) {
    WriteOptions writeOptions;
    writeOptions.preserveReferences = true;
    WriteContext writeCtx(writeOptions, true);
    Value json;
    WriteValue(value, json, writeCtx);
    ReadOptions readOptions;
    readOptions.preserveReferences = true;
    ReadContext readCtx(readOptions);
    T copy{};
    ReadValue(json, copy, readCtx);
    return copy;
}

} // namespace Platform::Json

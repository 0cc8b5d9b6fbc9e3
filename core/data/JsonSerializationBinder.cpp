/*
 * Translates between short JSON type names and registry names through two maps that the
 * constructor fills and the other methods only read. Binding by name is a lookup with a fallback
 * to the plain class text. The document rewrite walks objects and arrays recursively and swaps the
 * known "$type" texts in place.
 */
#include "core/data/JsonSerializationBinder.h"

#include "platform/base/Exceptions.h"

namespace Veltrane::Core {

namespace {

// Past this nesting the document is left as it is (Parse caps depth well below it).
constexpr size_t MaxDepth = 256;

// "Full.Name, Module" -> "Full.Name".
std::string_view ClassPart(std::string_view serializedType) {
    const size_t comma = serializedType.find(',');
    std::string_view name = comma == std::string_view::npos ? serializedType : serializedType.substr(0, comma);
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

} // namespace

JsonSerializationBinder::JsonSerializationBinder() : JsonSerializationBinder(CoreTypeNames()) {}

JsonSerializationBinder::JsonSerializationBinder(std::span<const JsonTypeNameAttribute> classes) {
    for (const auto& entry : classes) {
        // emplace refuses a key that is already there, which is how a repeated short name is
        // noticed. A class listed under two short names does not throw: both resolve to it, and
        // BindToName gives the first.
        if (!_nameToType.emplace(std::string(entry.TypeName), std::string(entry.FullName)).second) {
            throw Platform::ArgumentException("The JSON type name \"" + std::string(entry.TypeName) + "\" is used by two classes.");
        }
        _typeToName.emplace(std::string(entry.FullName), std::string(entry.TypeName));
    }
}

std::span<const JsonTypeNameAttribute> JsonSerializationBinder::CoreTypeNames() { return {}; }

JsonSerializationBinder::BoundName JsonSerializationBinder::BindToName(std::string_view serializedType) const {
    // The key is the whole registry text, module included. Without an entry, "Game.Item, Core" is
    // cut to "Game.Item".
    if (auto it = _typeToName.find(serializedType); it != _typeToName.end()) {
        return {{}, it->second};
    }
    return {{}, std::string(ClassPart(serializedType))};
}

std::string JsonSerializationBinder::BindToType(std::string_view assemblyName, std::string_view typeName) const {
    if (auto it = _nameToType.find(typeName); it != _nameToType.end()) {
        return it->second;
    }
    if (assemblyName.empty()) {
        return std::string(typeName);
    }
    // "Core" and "Game.Item" give "Game.Item, Core", the form the registry names have.
    std::string name(typeName);
    name += ", ";
    name += assemblyName;
    return name;
}

void JsonSerializationBinder::ApplyTo(Platform::Json::Value& document) const {
    if (!Empty()) {
        ApplyTo(document, 0);
    }
}

void JsonSerializationBinder::ApplyTo(Platform::Json::Value& node, size_t depth) const {
    if (depth > MaxDepth) {
        return;
    }
    if (node.is_object()) {
        if (auto it = node.find("$type"); it != node.end() && it->is_string()) {
            // This refers to the string inside the node, so it must not be read after the
            // assignment below replaces it.
            const auto& name = it->get_ref<const std::string&>();
            if (auto known = _nameToType.find(name); known != _nameToType.end()) {
                *it = known->second;
            }
        }
        // Children are visited whether or not the node's own name was known, so nested objects are
        // rewritten too.
        for (auto& [key, item] : node.items()) {
            ApplyTo(item, depth + 1);
        }
    } else if (node.is_array()) {
        for (auto& item : node) {
            ApplyTo(item, depth + 1);
        }
    }
}

} // namespace Veltrane::Core

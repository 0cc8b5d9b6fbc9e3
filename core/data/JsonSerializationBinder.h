#pragma once

#include "platform/json/JsonText.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Veltrane::Core {

// A short JSON type name for a class: `TypeName` stands for the class whose registry name
// ("$type" text, "Full.Name, Module") is `FullName`.
struct JsonTypeNameAttribute {
    std::string_view TypeName;
    std::string_view FullName;
};

// Maps classes to short type names for records read with DataHelper. Built from the core's list
// of classes with a short name (none of the game's classes has one today), or from a given list.
class JsonSerializationBinder {
public:
    struct BoundName {
        std::string assemblyName;
        std::string typeName;
    };

    // The core's classes. A short name used twice throws Platform::ArgumentException.
    JsonSerializationBinder();
    explicit JsonSerializationBinder(std::span<const JsonTypeNameAttribute> classes);

    // The classes of the core's own code that carry a short name.
    static std::span<const JsonTypeNameAttribute> CoreTypeNames();

    // No module name; the short name if the class has one, else its full class name.
    BoundName BindToName(std::string_view serializedType) const;
    // The registry name of the class entered under that short name; otherwise the default
    // resolution by module and class name ("typeName, assemblyName").
    std::string BindToType(std::string_view assemblyName, std::string_view typeName) const;

    // Rewrites every "$type" short name in the document into its registry name, so the closed
    // registries of platform/json resolve it.
    void ApplyTo(Platform::Json::Value& document) const;

    bool Empty() const { return _nameToType.empty(); }

private:
    void ApplyTo(Platform::Json::Value& node, size_t depth) const;

    std::map<std::string, std::string, std::less<>> _nameToType;
    std::map<std::string, std::string, std::less<>> _typeToName;
};

} // namespace Veltrane::Core

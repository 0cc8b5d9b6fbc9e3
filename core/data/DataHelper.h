#pragma once

#include "core/data/JsonSerializationBinder.h"
#include "platform/json/Json.h"

#include <string>
#include <string_view>

namespace Veltrane::Core {

// JSON of records outside the saved sections (level records, group indexes, level-editor files).
struct DataHelper {
    // Compact JSON of every listed member, those with a non-public setter included.
    template <class T>
    static std::string SerializeToJson(const T& data) {
        return Platform::Json::ToText(data);
    }

    // A new T read from the text: every object and collection made anew, members with a
    // non-public setter left at their constructor values, short "$type" names resolved through
    // JsonSerializationBinder. Parse and read errors (Platform::Json::JsonReadException)
    // propagate to the caller.
    template <class T>
    static T DeserializeFromJson(std::string_view rawData) {
        Platform::Json::ReadOptions options;
        options.nonPublicSetters = false;
        Platform::Json::Value document = Platform::Json::ParseKeepingNumberText(rawData, options.caps);
        JsonSerializationBinder binder;
        binder.ApplyTo(document);
        return Platform::Json::FromValue<T>(document, options);
    }
};

} // namespace Veltrane::Core

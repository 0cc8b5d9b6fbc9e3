#pragma once

#include "platform/base/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Platform::Json {

// Failures of the JSON layer. Read errors name where in the document they happened
// ("$.Units[2].Hp: ...").
class JsonException : public Exception {
public:
    using Exception::Exception;
};
class JsonReadException : public JsonException {
public:
    using JsonException::JsonException;
};
class JsonWriteException : public JsonException {
public:
    using JsonException::JsonException;
};

// Limits for untrusted input; going over one is a read error (and a logged warning).
struct JsonCaps {
    size_t maxTextSize = 16u << 20;    // bytes of JSON text
    size_t maxDepth = 64;              // nested objects/arrays
    size_t maxArrayLength = 100'000;   // items of one array
    size_t maxObjectMembers = 100'000; // members of one object
};

struct ReadOptions {
    JsonCaps caps;
    // Honour "$type" (through the declared type's closed registry). Off for typed parses of
    // remote values: the member is then ignored and the declared type is made.
    bool typeNames = true;
    // Resolve {"$ref": "n"} to the object read earlier with "$id": "n" (see WriteOptions).
    bool preserveReferences = false;
    // Read members marked NonPublicSetter. Off reproduces a plain typed parse that leaves such
    // members at their constructor values.
    bool nonPublicSetters = true;
    // Maps are merged key by key (keys only the object had stay). On, a map read from the JSON
    // replaces the object's map - for putting an object back to a written state.
    bool replaceMaps = false;
};

struct WriteOptions {
    // Two-space indentation (the dev/editor flag); compact otherwise.
    bool indented = false;
    // Every date with exactly 7 fraction digits ("2025-03-01T09:30:00.0000000Z") instead of
    // trailing zeros dropped. A member can ask for this alone (FixedDateFraction).
    bool fixedDateFraction = false;
    // An object reached again through a shared_ptr is written as {"$ref": "n"}, the first time
    // with "$id": "n" as its first member (DeepClone uses this to keep shared objects shared).
    bool preserveReferences = false;
    // Offset written after a DateTimeKind::Local value, in minutes; unset: the zone of the run's
    // clock (IClock::Current()) at that time.
    std::optional<int32_t> localOffsetMinutes;
};

} // namespace Platform::Json

#pragma once

#include "platform/base/Version.h"
#include "platform/json/JsonOptions.h"

namespace Veltrane::Core {

// How saved sections become JSON and back.
//
// Which members are written and read is each class's member list (MG_JSON_MEMBERS): every saved
// member, those with a non-public setter included (marked NonPublicSetter); computed values are
// simply not listed. When a section is read, lists (and sets) are emptied and refilled, maps are
// merged key by key, arrays are made anew, nested objects and reactive values are filled in place,
// and the read is applied only once all of it succeeded. "$type" names come only from the
// closed registry of the declared base.
struct SerializerSettings {
    Platform::Json::WriteOptions write;
    Platform::Json::ReadOptions read;

    // Section files: compact, or indented with two spaces in editor builds.
    static SerializerSettings ForSections(bool indented = Platform::BuildInfo::IsEditor) {
        SerializerSettings settings;
        settings.write.indented = indented;
        settings.read.typeNames = true;
        settings.read.nonPublicSetters = true;
        return settings;
    }
};

} // namespace Veltrane::Core

#pragma once

#include "platform/sdk/SdkAnswers.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SdkScript.h"
#include "platform/sdk/SdkSettings.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Platform {

class ISdkFaces;
class Settings;

// What every stand-in shares: the record, the script, the answer queue, the settings and the
// folders. Owned by SdkServices.
struct SdkContext {
    SdkRecorder& records;
    SdkScript& script;
    SdkAnswers& answers;
    const Settings* settings = nullptr;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::filesystem::path dataFolder;
    // content/sdk of the repository (the store catalogue).
    std::filesystem::path contentFolder;
    // The desktop faces to show, or null (headless, none registered, or switched off).
    std::function<ISdkFaces*()> faces;

    double GetDouble(const std::string& key, double fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    ISdkFaces* Faces() const { return faces ? faces() : nullptr; }
};

} // namespace Platform

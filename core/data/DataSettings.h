#pragma once

#include "core/data/CryptoUtils.h"
#include "core/data/SerializerSettings.h"
#include "platform/base/DateTime.h"
#include "platform/base/Version.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class DataFolder;
class IClock;
class LogService;
class Settings;
} // namespace Platform

namespace Veltrane::Core {

// Where and how the data service keeps the saved sections. Bound in the start scene's container
// (FromRun) before DataServant.
struct DataSettings {
    // The settings key of the save-file key (settings.json, command line).
    static constexpr const char* SaveKeySetting = "save_key";
    // A section file larger than this is taken as damaged.
    static constexpr std::size_t MaxFileSize = 32u << 20;

    // The folder "datas" of the data folder.
    std::filesystem::path dataDirectory;
    // Files are enciphered on write and deciphered on read; off in editor builds, where they are
    // plain JSON.
    bool encryptContent = !Platform::BuildInfo::IsEditor;
    // 32 ASCII characters; never logged.
    std::string saveKey{CryptoUtils::DefaultKeyText};
    // The application's version text, as the platform reports it.
    std::string buildVersion{Platform::BuildInfo::AppVersionText};
    SerializerSettings json = SerializerSettings::ForSections();
    // UTC now for the first-open time; empty: the clock the data service was given. (Moved-aside
    // copies are stamped with the real time.)
    std::function<Platform::DateTime()> utcNow;

    Platform::DateTime UtcNow(const Platform::IClock& clock) const;

    // Defines "save_key" with the shipped default (before settings.json is read).
    static void DefineSettings(Platform::Settings& settings);
    // The "save_key" setting when it is 32 ASCII characters; otherwise the error is logged (without
    // the value) and the shipped default is used. Whatever is read is registered as a secret with
    // `log` (when there is one).
    static std::string SaveKeyFrom(const Platform::Settings& settings, Platform::LogService* log);
    // The run's data folder, settings and log.
    static std::shared_ptr<DataSettings> FromRun(const Platform::DataFolder& folder, const Platform::Settings& settings,
                                                 Platform::LogService* log);
};

} // namespace Veltrane::Core

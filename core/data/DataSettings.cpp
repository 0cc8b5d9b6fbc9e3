#include "core/data/DataSettings.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"

namespace Veltrane::Core {

namespace {

void RegisterSecret(Platform::LogService* log, const std::string& secret) {
    if (log != nullptr) {
        log->AddSecret(secret);
    }
}

} // namespace

Platform::DateTime DataSettings::UtcNow(const Platform::IClock& clock) const { return utcNow ? utcNow() : clock.UtcNow(); }

void DataSettings::DefineSettings(Platform::Settings& settings) {
    settings.Define(SaveKeySetting, std::string(CryptoUtils::DefaultKeyText));
}

std::string DataSettings::SaveKeyFrom(const Platform::Settings& settings, Platform::LogService* log) {
    std::string key = settings.GetString(SaveKeySetting, CryptoUtils::DefaultKeyText);
    RegisterSecret(log, key);
    if (CryptoUtils::IsValidKeyText(key)) {
        return key;
    }
    Platform::Log::Error(std::string("The setting \"") + SaveKeySetting +
                         "\" is not 32 ASCII characters; the saved files use the default key.");
    std::string fallback(CryptoUtils::DefaultKeyText);
    RegisterSecret(log, fallback);
    return fallback;
}

std::shared_ptr<DataSettings> DataSettings::FromRun(const Platform::DataFolder& folder, const Platform::Settings& settings,
                                                    Platform::LogService* log) {
    auto made = std::make_shared<DataSettings>();
    made->dataDirectory = folder.Datas();
    made->saveKey = SaveKeyFrom(settings, log);
    return made;
}

} // namespace Veltrane::Core

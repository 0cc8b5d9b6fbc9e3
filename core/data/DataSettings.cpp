#include "core/data/DataSettings.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"

namespace Veltrane::Core {

namespace {

void RegisterSecret(const std::string& secret) {
    if (auto* log = Platform::LogService::Current()) {
        log->AddSecret(secret);
    }
}

} // namespace

Platform::DateTime DataSettings::UtcNow() const { return utcNow ? utcNow() : Platform::IClock::Current().UtcNow(); }

void DataSettings::DefineSettings(Platform::Settings& settings) {
    settings.Define(SaveKeySetting, std::string(CryptoUtils::DefaultKeyText));
}

std::string DataSettings::SaveKeyFrom(const Platform::Settings& settings) {
    std::string key = settings.GetString(SaveKeySetting, CryptoUtils::DefaultKeyText);
    RegisterSecret(key);
    if (CryptoUtils::IsValidKeyText(key)) {
        return key;
    }
    Platform::Log::Error(std::string("The setting \"") + SaveKeySetting +
                         "\" is not 32 ASCII characters; the saved files use the default key.");
    std::string fallback(CryptoUtils::DefaultKeyText);
    RegisterSecret(fallback);
    return fallback;
}

std::shared_ptr<DataSettings> DataSettings::FromRun(const Platform::DataFolder& folder, const Platform::Settings& settings) {
    auto made = std::make_shared<DataSettings>();
    made->dataDirectory = folder.Datas();
    made->saveKey = SaveKeyFrom(settings);
    return made;
}

} // namespace Veltrane::Core

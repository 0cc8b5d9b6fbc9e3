#include "platform/sdk/SdkServices.h"

#include "platform/base/Clock.h"
#include "platform/io/Settings.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ISdkFaces.h"

namespace Platform {

SdkServices::SdkServices(Engine& engine, const Settings* settings, SdkServicesOptions options)
    : _records(
          options.dataFolder, [&engine] { return engine.Time().FrameCount(); },
          [] {
              // Looked up at each call, so a clock installed later is used; without one the time
              // is empty.
              IClock* clock = ServiceSlot<IClock>::Get();
              return clock != nullptr ? clock->UtcNow().ToIsoString() : std::string();
          }),
      _script(settings), _answers(engine), _headless(options.headless),
      _facesMode(settings != nullptr ? settings->GetString("sdk.faces", "auto") : "auto"),
      _context{_records,
               _script,
               _answers,
               settings,
               settings != nullptr ? SdkSettings::ReadPlatform(*settings) : RuntimePlatform::Android,
               options.dataFolder,
               options.contentFolder,
               [this] { return ActiveFaces(); }},
      _ads(_context), _store(std::make_unique<Store>(_context)), _first(_context), _second(_context), _attribution(_context),
      _social(_context), _crashes(_context), _dependencies(_context), _remote(_context), _alert(_context) {
    const std::string url = settings != nullptr ? settings->GetString("sdk.remote.url", "") : std::string();
    if (!url.empty() && options.http != nullptr) {
        _remoteHttp = std::make_unique<HttpRemoteValuesSource>(*options.http, url);
        _remote.SetSource(_remoteHttp.get());
    }
}

SdkServices::~SdkServices() = default;

ISdkFaces* SdkServices::ActiveFaces() const {
    // "on" overrides headless, while "auto" does not.
    if (!_faces || _facesMode == "off" || (_headless && _facesMode != "on")) {
        return nullptr;
    }
    return _faces.get();
}

} // namespace Platform

#pragma once

#include "core/startup/Servant.h"
#include "platform/reactive/ReactiveProperty.h"

#include <optional>
#include <string>

namespace Platform {
class PreferenceStore;
}

namespace Veltrane::Core {

// The device's identity as the game reports it to outside services.
class UserInfo final : public Servant {
public:
    MG_SERVANT(UserInfo, "Veltrane.Core");

    // The install identifier is kept in the preference store of the run when one is bound.
    void Construct(std::optional<Platform::PreferenceStore*> preferences);

    // This installation's identifier (a random UUID made at the first start and kept); read on
    // every access. Never written to the log.
    std::string Id() const;
    Platform::ReactiveProperty<std::string> CountryCode{"NA"};

    static constexpr const char* InstallIdKey = "install_id";

private:
    Platform::PreferenceStore* _preferences = nullptr;
    mutable std::string _sessionId;
};

} // namespace Veltrane::Core

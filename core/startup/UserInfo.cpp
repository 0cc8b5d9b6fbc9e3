/*
 * Supplies the installation identifier, from the preference store if there is one and otherwise
 * from a value cached in the object.
 */
#include "core/startup/UserInfo.h"

#include "platform/base/Guid.h"
#include "platform/io/PreferenceStore.h"

namespace Veltrane::Core {

void UserInfo::Construct(std::optional<Platform::PreferenceStore*> preferences) { _preferences = preferences.value_or(nullptr); }

std::string UserInfo::Id() const {
    if (_preferences != nullptr) {
        if (auto stored = _preferences->Get(InstallIdKey); stored && !stored->empty()) {
            return *stored;
        }
        std::string made = Platform::Guid::NewGuid().ToString();
        _preferences->Set(InstallIdKey, made);
        // Flushed before the new identifier is handed out, so that a later start can find the same
        // one.
        _preferences->Flush();
        return made;
    }
    // Without a store the identifier lasts as long as the run.
    if (_sessionId.empty()) {
        _sessionId = Platform::Guid::NewGuid().ToString();
    }
    return _sessionId;
}

} // namespace Veltrane::Core

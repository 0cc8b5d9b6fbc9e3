#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>

namespace Veltrane::App {

// One battle timing value (the game does not read it).
class SessionConfig {
public:
    MG_TYPE_NAME(SessionConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "session_config";

    float WinDelay() const noexcept { return _winDelay; }

private:
    float _winDelay = 0.5f;

    MG_JSON_MEMBERS(SessionConfig, _winDelay)
};

} // namespace Veltrane::App

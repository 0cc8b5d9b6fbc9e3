#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/Json.h"
#include "platform/scene/Component.h"

#include <fstream>
#include <memory>
#include <string>

namespace Platform {
class Container;
}

namespace Veltrane::App::Scenes {

namespace Game {
class TimeScaleManager;
}

// Writes the battle as it goes, one JSON line per second of battle time (stage, time, units per
// lane, wall, kills, abilities) and one when the battle scene ends ("end": true). Asked for with
// the setting "battle-trace" (a file path); two runs with one seed write the same bytes.
class BattleTrace final : public Platform::Component {
public:
    MG_TYPE_NAME(BattleTrace, "Veltrane.App.Scenes");

    static constexpr const char* Setting = "battle_trace";

    // The path the run asks for, or empty.
    static std::string RequestedPath();

    void Open(const std::string& path, Platform::Container& container);

private:
    void Update() override;
    void OnDestroy() override;
    void Write();

    std::ofstream _out;
    Platform::Container* _container = nullptr;
    std::shared_ptr<Game::TimeScaleManager> _clock;
    double _time = 0.0;
    double _nextLine = 1.0;
    Platform::Json::Value _last;
};

} // namespace Veltrane::App::Scenes

#pragma once

#include "platform/base/TypeName.h"
#include "platform/json/Json.h"
#include "platform/scene/Component.h"

#include <cstdint>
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
    // The stage the last line saw, and whether the session has taken that stage's units yet:
    // between a stage's end and the next one's start the index has moved on while the count of
    // units left still belongs to the stage before.
    int32_t _stage = -1;
    bool _stageStarted = false;
    Platform::Json::Value _last;
};

} // namespace Veltrane::App::Scenes

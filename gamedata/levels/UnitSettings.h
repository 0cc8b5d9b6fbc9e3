#pragma once

#include "gamedata/vocabularies/SkinType.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonCodec.h"

#include <cstdint>

namespace Veltrane::App::Scenes::Game {

// One entry of Count identical enemy units of a level.
class UnitSettings {
public:
    MG_TYPE_NAME(UnitSettings, "Veltrane.App.Scenes.Game");

    UnitSettings() = default;
    virtual ~UnitSettings() = default;
    UnitSettings(const UnitSettings&) = default;
    UnitSettings& operator=(const UnitSettings&) = default;

    App::SkinType SkinType = App::SkinType{};
    App::UnitType UnitType = App::UnitType::None;
    int32_t Count = 0;
    float Speed = 0;
    int32_t Damage = 0;
    int32_t Health = 0;
    int32_t WaveNumber = 0;
    bool IsFinishWave = false;

    // The one subclass a level text may name; any other "$type" is refused.
    static const Platform::Json::TypeRegistry<UnitSettings>& JsonTypes();

    MG_JSON_MEMBERS(UnitSettings, SkinType, UnitType, Count, Speed, Damage, Health, WaveNumber, IsFinishWave)
};

} // namespace Veltrane::App::Scenes::Game

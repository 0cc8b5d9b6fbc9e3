#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>

namespace Veltrane::App {

// Timings and speeds of the active boosters, the blast wave's throw curve and the soul template.
class BoostersConfig {
public:
    MG_TYPE_NAME(BoostersConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "boosters_config";

    // Easing of a unit thrown by the blast wave.
    CurveKey BlastWaveBoosterThrowAnimationCurve;
    // Saw: seconds between two saws, and one saw's run.
    float SawSpawnDelay = 0.5f;
    float MovingDuration = 6;
    // Freeze: vortex scale per unit of radius.
    float FreezeScaleMultiplier = 1;
    // Hyper attack: battle-clock waits before the first tick, after the last, and between ticks.
    float HyperAttackStartDelay = 1;
    float HyperAttackFinishDelay = 1.6f;
    float HyperAttackDamageDelay = 0.25f;
    float FireBallSpeed = 3;
    float IceBallSpeed = 3;
    // Toxic ball: the delay of the poison step a hit unit receives.
    float ToxicBallDamageDelay = 3;
    float ToxicBallSpeed = 3;
    // The soul a killed unit releases (the souls' pool template).
    TemplateKey SoulObject;

    MG_JSON_MEMBERS(BoostersConfig, BlastWaveBoosterThrowAnimationCurve, SawSpawnDelay, MovingDuration, FreezeScaleMultiplier,
                    HyperAttackStartDelay, HyperAttackFinishDelay, HyperAttackDamageDelay, FireBallSpeed, IceBallSpeed,
                    ToxicBallDamageDelay, ToxicBallSpeed, SoulObject)
};

} // namespace Veltrane::App

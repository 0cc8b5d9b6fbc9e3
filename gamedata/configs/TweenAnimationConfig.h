#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/configs/ConfigJson.h"
#include "platform/anim/Ease.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <string_view>

namespace Veltrane::App {

// The flight of a soul from a killed unit to the experience bar.
class TweenAnimationConfig {
public:
    MG_TYPE_NAME(TweenAnimationConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "tween_animation_config";

    // Seconds of the flight.
    float DurationFromField = 0;
    // Factor on the soul's base scale over the normalised flight time.
    CurveKey ScaleFromField;
    // Sideways shift of the flight path.
    float MoveShift = 150;
    Platform::Ease EaseMove = Platform::Ease::Unset;

    MG_JSON_MEMBERS(TweenAnimationConfig, DurationFromField, ScaleFromField, MoveShift, EaseMove)
};

} // namespace Veltrane::App

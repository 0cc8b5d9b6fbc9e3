#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Scenes {

// A bullet kind; keys the bullets config.
enum class BulletType : int32_t {
    Default = 0,
    FireBall = 1,
    IceBall = 2,
    ToxicBall = 3,
};

MG_ENUM(BulletType, Default, FireBall, IceBall, ToxicBall);

} // namespace Veltrane::App::Scenes

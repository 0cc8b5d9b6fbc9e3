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

} // namespace Veltrane::App::Scenes

template <>
struct Platform::EnumInfo<Veltrane::App::Scenes::BulletType> {
    static constexpr std::string_view Name = "BulletType";
    static constexpr Platform::EnumMember<Veltrane::App::Scenes::BulletType> Members[] = {
        {Veltrane::App::Scenes::BulletType::Default, "Default"},
        {Veltrane::App::Scenes::BulletType::FireBall, "FireBall"},
        {Veltrane::App::Scenes::BulletType::IceBall, "IceBall"},
        {Veltrane::App::Scenes::BulletType::ToxicBall, "ToxicBall"},
    };
};

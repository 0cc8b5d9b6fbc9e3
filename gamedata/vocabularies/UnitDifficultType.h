#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// The reward class of a unit.
enum class UnitDifficultType : int32_t {
    Grunt = 1,
    Elite = 2,
    MiniBoss = 3,
    Boss = 4,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::UnitDifficultType> {
    static constexpr std::string_view Name = "UnitDifficultType";
    static constexpr Platform::EnumMember<Veltrane::App::UnitDifficultType> Members[] = {
        {Veltrane::App::UnitDifficultType::Grunt, "Grunt"},
        {Veltrane::App::UnitDifficultType::Elite, "Elite"},
        {Veltrane::App::UnitDifficultType::MiniBoss, "MiniBoss"},
        {Veltrane::App::UnitDifficultType::Boss, "Boss"},
    };
};

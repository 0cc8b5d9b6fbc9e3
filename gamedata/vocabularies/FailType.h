/*
 * Numbers the outcomes None and Death and pairs them with texts; Death is 3, and casting 1 or 2
 * gives a value that is missing from Members.
 */
#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App {

// Why a battle was lost.
enum class FailType : int32_t {
    None = 0,
    Death = 3,
};

} // namespace Veltrane::App

template <>
struct Platform::EnumInfo<Veltrane::App::FailType> {
    static constexpr std::string_view Name = "FailType";
    static constexpr Platform::EnumMember<Veltrane::App::FailType> Members[] = {
        {Veltrane::App::FailType::None, "None", "none"},
        {Veltrane::App::FailType::Death, "Death", "death"},
    };
};

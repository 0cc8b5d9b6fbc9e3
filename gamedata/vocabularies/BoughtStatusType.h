#pragma once

#include "platform/base/EnumInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::App::Types {

// The purchase status of one upgrade grade or talent.
enum class BoughtStatusType : int32_t {
    Dismiss = 0,
    Already = 1,
    Ready = 2,
    NonAvailable = 3,
};

} // namespace Veltrane::App::Types

template <>
struct Platform::EnumInfo<Veltrane::App::Types::BoughtStatusType> {
    static constexpr std::string_view Name = "BoughtStatusType";
    static constexpr Platform::EnumMember<Veltrane::App::Types::BoughtStatusType> Members[] = {
        {Veltrane::App::Types::BoughtStatusType::Dismiss, "Dismiss"},
        {Veltrane::App::Types::BoughtStatusType::Already, "Already"},
        {Veltrane::App::Types::BoughtStatusType::Ready, "Ready"},
        {Veltrane::App::Types::BoughtStatusType::NonAvailable, "NonAvailable"},
    };
};

#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// The outcome of a request to show an ad. The ad services report it and the ad-error window
// hands it back to the rewarded-ad flow.
enum class AdResult : int { Showed = 0, Closed = 1, Failed = 2, NoInternet = 3 };

} // namespace Veltrane::Core

template <>
struct Platform::EnumInfo<Veltrane::Core::AdResult> {
    static constexpr std::string_view Name = "AdResult";
    static constexpr Platform::EnumMember<Veltrane::Core::AdResult> Members[] = {
        {Veltrane::Core::AdResult::Showed, "Showed"},
        {Veltrane::Core::AdResult::Closed, "Closed"},
        {Veltrane::Core::AdResult::Failed, "Failed"},
        {Veltrane::Core::AdResult::NoInternet, "NoInternet"},
    };
};

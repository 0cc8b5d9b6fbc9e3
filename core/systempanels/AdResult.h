#pragma once

#include "platform/base/EnumInfo.h"

#include <string_view>

namespace Veltrane::Core {

// The outcome of a request to show an ad. The ad services report it and the ad-error window
// hands it back to the rewarded-ad flow.
enum class AdResult : int { Showed = 0, Closed = 1, Failed = 2, NoInternet = 3 };

MG_ENUM(AdResult, Showed, Closed, Failed, NoInternet);

} // namespace Veltrane::Core

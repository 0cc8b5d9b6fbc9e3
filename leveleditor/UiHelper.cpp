/*
 * Turns text into a number held within a range; text that does not parse, or a float that is not
 * finite, gives false and 0.
 */
#include "leveleditor/UiHelper.h"

#include "platform/base/Numbers.h"

#include <algorithm>
#include <cmath>

namespace LevelEditor::Scripts::Core::Utils {

bool UiHelper::TryParseValue(std::string_view text, int32_t min, int32_t max, int32_t& value) {
    if (auto parsed = Platform::ParseInt32(text)) {
        value = std::clamp(*parsed, min, max);
        return true;
    }
    value = 0;
    return false;
}

bool UiHelper::TryParseValue(std::string_view text, float min, float max, float& value) {
    // NaN would pass through std::clamp unchanged and infinity would become a bound, so both count
    // as failures.
    if (auto parsed = Platform::ParseFloat(text); parsed && std::isfinite(*parsed)) {
        value = std::clamp(*parsed, min, max);
        return true;
    }
    value = 0;
    return false;
}

} // namespace LevelEditor::Scripts::Core::Utils

/*
 * Carries the level numbers of one analytics event and turns them into ordered name and text pairs
 * through GetParams.
 */
#pragma once

#include "platform/base/TypeName.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Core {

// The level numbers analytics reports with an event.
struct LevelsReport {
    MG_TYPE_NAME(LevelsReport, "Veltrane.Core");

    int32_t _levelNumber = 0;
    int32_t _levelAttempts = 0;
    int32_t _levelMax = 0;
    int32_t _stage = 0;
    // May be absent; GetParams then sends an empty text, so the list has five pairs in every case.
    std::optional<std::string> _levelMode;

    LevelsReport() = default;
    LevelsReport(int32_t levelNumber, int32_t levelAttempts, int32_t levelMax, int32_t stage, std::optional<std::string> levelMode)
        : _levelNumber(levelNumber), _levelAttempts(levelAttempts), _levelMax(levelMax), _stage(stage), _levelMode(std::move(levelMode)) {}

    // In order: levelNumber, levelAttempts, levelCurrent, levelStage, levelMode (invariant decimals).
    std::vector<std::pair<std::string, std::string>> GetParams() const {
        // The third name does not match its member: levelCurrent carries _levelMax. Renaming a
        // member is harmless here, but changing a text changes what is reported.
        return {{"levelNumber", std::to_string(_levelNumber)},
                {"levelAttempts", std::to_string(_levelAttempts)},
                {"levelCurrent", std::to_string(_levelMax)},
                {"levelStage", std::to_string(_stage)},
                {"levelMode", _levelMode.value_or(std::string())}};
    }
};

} // namespace Veltrane::Core

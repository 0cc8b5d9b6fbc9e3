/*
 * Holds four numbers of an experience curve, with member-wise equality and a JSON mapping of the
 * same four fields.
 */
#pragma once

#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::App {

// A level's parameters of the in-session experience curve.
struct LevelExperienceData {
    int32_t BaseExp = 0;
    float XpPerGroupLevelsPercent = 0;
    int32_t MaxLevel = 0;
    float Buffer = 0;

    LevelExperienceData() = default;
    // Takes buffer before maxLevel, though MaxLevel is declared first; swapped arguments would
    // convert silently between int32_t and float.
    LevelExperienceData(int32_t baseExp, float xpPerGroupLevelsPercent, float buffer, int32_t maxLevel)
        : BaseExp(baseExp), XpPerGroupLevelsPercent(xpPerGroupLevelsPercent), MaxLevel(maxLevel), Buffer(buffer) {}

    // Buffer does not count.
    bool IsDefault() const noexcept { return BaseExp == 0 && XpPerGroupLevelsPercent == 0.0f && MaxLevel == 0; }

    bool operator==(const LevelExperienceData&) const = default;

    MG_JSON_MEMBERS(LevelExperienceData, BaseExp, XpPerGroupLevelsPercent, MaxLevel, Buffer)
};

} // namespace Veltrane::App

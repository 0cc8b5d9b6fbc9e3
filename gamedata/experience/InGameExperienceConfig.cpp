/*
 * Builds the table of experience thresholds for a battle and answers which stage an experience
 * value belongs to. Initialize averages the level records, solves for a growth rate by bisection,
 * turns it into cumulative totals and hands these to BuildRanges; SetStages skips the solving and
 * supplies the totals directly. The lookups read only the ranges, so one of the two must run
 * first. Range keys count from 0, while the stages made by Initialize are numbered from 1.
 * Experience weights for units are independent of the table.
 */
#include "gamedata/experience/InGameExperienceConfig.h"

#include "gamedata/experience/UnitLevelExperienceExt.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrane::App {

namespace {

// The ends of the growth search: at -0.4 a level costs 0.6 of the one before, at 1.0 twice as
// much, before the spike.
constexpr double Low = -0.4;
constexpr double High = 1.0;
constexpr int32_t SpikeSpan = 5;

// Zero is a sign of its own, so a target met exactly at one end still counts as bracketed.
int Sign(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// A float rounded up to an int; what is no int (infinite, NaN, too large) becomes the smallest
// int, as the engine's conversion gives.
int32_t CeilToInt(double value) {
    const double up = std::ceil(value);
    // Written as a negated range test because comparisons with NaN are false, which sends NaN down
    // this branch too; casting such a value to int would be undefined.
    if (!(up >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          up <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(up);
}

double SumMinusTarget(double p, double baseXp, double spike, int32_t span, int32_t levels, int32_t countPerLevel, int32_t totalTarget) {
    double sum = 0;
    for (int32_t i = 1; i <= levels; ++i) {
        // The integer division makes the spike a step: with span 5, levels 1 to 5 have exponent 0
        // and levels 6 to 10 exponent 1. With baseXp 100, p 0, spike 0.5 and 6 levels the sum is 5
        // * 100 + 150 = 650.
        sum += std::ceil(baseXp * std::pow(1 + p, i - 1) * std::pow(1 + spike, (i - 1) / span)) * countPerLevel;
    }
    return sum - totalTarget;
}

} // namespace

double InGameExperienceConfig::FindGrowthP(double baseXp, double spike, int32_t span, int32_t levels, int32_t countPerLevel,
                                           int32_t totalTarget, double tol, int32_t maxIter) {
    double fa = SumMinusTarget(Low, baseXp, spike, span, levels, countPerLevel, totalTarget);
    const double fb = SumMinusTarget(High, baseXp, spike, span, levels, countPerLevel, totalTarget);
    if (Sign(fa) == Sign(fb)) {
        throw Platform::ArgumentException(RootNotBracketed);
    }
    double lo = Low;
    double hi = High;
    // The midpoint of -0.4 and 1.0, so the first step is already a plain bisection step.
    double p = 0.3;
    for (int32_t i = 0; i < maxIter; ++i) {
        const double v = SumMinusTarget(p, baseXp, spike, span, levels, countPerLevel, totalTarget);
        // Sum and target are whole numbers, so a tolerance below 1 accepts only an exact match.
        // Rounding makes the sum jump, and when it jumps over the target the loop runs to maxIter
        // and p settles at the jump.
        if (std::abs(v) < tol) {
            break;
        }
        // The low end keeps its sign throughout, so the crossing stays between lo and hi.
        if (Sign(v) == Sign(fa)) {
            lo = p;
            fa = v;
        } else {
            hi = p;
        }
        p = (lo + hi) / 2;
    }
    return p;
}

namespace {
constexpr int64_t Largest = std::numeric_limits<int32_t>::max();
}

void InGameExperienceConfig::Initialize(const std::vector<LevelExperienceData>& levelsExperienceData, int32_t totalEnemiesExperience) {
    _experienceStages.clear();
    _stages.clear();
    _growth = 0;
    if (levelsExperienceData.empty()) {
        // Averages over no record would divide by zero.
        Platform::Log::Error("InGameExperienceConfig: no experience data, so the curve has no stages");
        return;
    }

    const auto n = static_cast<int64_t>(levelsExperienceData.size());
    int64_t baseSum = 0;
    float percentSum = 0;
    float bufferSum = 0;
    int32_t maxLevel = 0;
    for (const auto& data : levelsExperienceData) {
        baseSum += data.BaseExp;
        percentSum += data.XpPerGroupLevelsPercent;
        bufferSum += data.Buffer;
        maxLevel = std::max(maxLevel, data.MaxLevel);
    }
    // Whole division comes before the factor: BaseExp 3 and 4 average to 3, giving 300. The
    // BaseExp cap in LevelData::Parse keeps this product within an int.
    _baseLevelXp = static_cast<int32_t>(baseSum / n * 100);
    _xpPerGroupLevelsPercent = percentSum / static_cast<float>(n);
    _buffer = bufferSum / static_cast<float>(n);
    _maxLevel = maxLevel;

    const float product = _buffer * static_cast<float>(totalEnemiesExperience);
    const int32_t target = CeilToInt(product);

    // The solver depends only on these values, so it runs once for every level.
    const double spike = _xpPerGroupLevelsPercent;
    try {
        _growth = FindGrowthP(_baseLevelXp, spike, SpikeSpan, _maxLevel, 1, target, 1e-6, 200);
    } catch (const Platform::ArgumentException&) {
        Platform::Log::Error(RootNotBracketed);
        const double atLow = SumMinusTarget(Low, _baseLevelXp, spike, SpikeSpan, _maxLevel, 1, target);
        const double atHigh = SumMinusTarget(High, _baseLevelXp, spike, SpikeSpan, _maxLevel, 1, target);
        // With a max level of 1 growth has no effect, both ends miss equally and the tie goes to
        // Low.
        _growth = std::abs(atLow) <= std::abs(atHigh) ? Low : High;
    }

    const double spikeFactor = static_cast<double>(1.0f + _xpPerGroupLevelsPercent);
    int64_t running = 0;
    for (int32_t level = 1; level <= _maxLevel; ++level) {
        const auto index = static_cast<size_t>(level);
        // Minimum kills times 100, indexed by level, so entry 0 is unused. With the default list
        // level 2 needs at least 800, and from level 11 on the floor is 100.
        const int64_t floor = index < _minKillsPerLevel.size() ? int64_t{_minKillsPerLevel[index]} * 100 : 100;
        double value = std::pow(1 + _growth, level - 1) * _baseLevelXp;
        value = value * std::pow(spikeFactor, (level - 1) / SpikeSpan);
        const int32_t raw = CeilToInt(static_cast<float>(value));
        // Authored extremes saturate rather than wrap.
        running = std::min(running + std::max<int64_t>(raw, floor), Largest);
        _experienceStages.push_back({level, static_cast<int32_t>(running)});
    }

    BuildRanges();
}

void InGameExperienceConfig::SetStages(std::vector<InGameExperienceStage> stages) {
    _experienceStages = std::move(stages);
    BuildRanges();
}

// Turns cumulative totals into adjoining inclusive ranges: totals 500 and 1300 give stage 0 as 0
// to 500 and stage 1 as 501 to 1300.
void InGameExperienceConfig::BuildRanges() {
    _stages.clear();
    for (size_t k = 0; k < _experienceStages.size(); ++k) {
        // Each start is read from the range stored just before, so stages must be built in order.
        // The sum is done in 64 bits and capped, as a saturated total plus 1 would overflow.
        const int32_t min =
            k == 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(int64_t{_stages[static_cast<int32_t>(k - 1)].second} + 1, Largest));
        _stages[static_cast<int32_t>(k)] = {min, _experienceStages[k].Value};
    }
}

std::optional<int32_t> InGameExperienceConfig::GetMinExpCount(int32_t stageNumber) const {
    const auto it = _stages.find(stageNumber);
    if (it == _stages.end()) {
        Platform::Log::Error(Platform::Format("Can't find {0} stage in InGameExperienceConfig", stageNumber));
        return std::nullopt;
    }
    return it->second.first;
}

std::optional<int32_t> InGameExperienceConfig::GetMaxExpCount(int32_t stageNumber) const {
    const auto it = _stages.find(stageNumber);
    if (it == _stages.end()) {
        return std::nullopt;
    }
    return it->second.second;
}

std::optional<int32_t> InGameExperienceConfig::GetStageByValue(int32_t value) const {
    // The map iterates by ascending key, so the lowest match wins; a negative value or one past
    // the last total gives none.
    for (const auto& [stage, range] : _stages) {
        if (range.first <= value && value <= range.second) {
            return stage;
        }
    }
    return std::nullopt;
}

bool InGameExperienceConfig::HasExperienceWeight(UnitType unitType) const {
    return UnitExperienceWeights.contains(Platform::Enums::ToString(unitType));
}

int32_t InGameExperienceConfig::ExperienceWeight(UnitType unitType) const {
    // An entry from content wins even when its weight is 0; only a missing entry falls back to the
    // built-in weight.
    const auto it = UnitExperienceWeights.find(Platform::Enums::ToString(unitType));
    return it != UnitExperienceWeights.end() ? it->second : UnitLevelExperienceExt::ToUnitLevelExperienceWeight(unitType);
}

int32_t InGameExperienceConfig::CalcXpPerEnemy(UnitType unitType) const { return ExperienceWeight(unitType) * XpPerEnemy; }

} // namespace Veltrane::App

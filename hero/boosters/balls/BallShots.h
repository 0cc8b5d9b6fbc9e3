#pragma once

#include "battle/units/IUnitController.h"

#include <cstdint>
#include <tuple>

namespace Veltrane::App::Scenes::Game {

// The values of one ball, taken when it leaves the drone: a ball still in flight when the booster
// fires again (or its grade goes up) lands with its own values, not the newer ones.

struct FireBallShot {
    int32_t damage = 0;
    int32_t nearDamage = 0;
    float radius = 0.0f;
    float cooldown = 0.0f;
    int32_t grade = 0;

    static FireBallShot From(const std::tuple<int32_t, int32_t, float, float, int32_t>& values) {
        const auto& [damage, nearDamage, radius, cooldown, grade] = values;
        return {damage, nearDamage, radius, cooldown, grade};
    }
    void Hit(IUnitController& unit) const { unit.FireBallUnitStep(grade, damage, radius, nearDamage, 0.0f); }
    // A ball of radius 0 that misses does nothing where it fell.
    bool HurtsOnMiss() const { return radius != 0.0f; }
    void Miss(IUnitController& unit) const { unit.FireBallNearUnitStep(grade, damage, radius, nearDamage, 0.0f); }
};

struct IceBallShot {
    float duration = 0.0f;
    float radius = 0.0f;
    float cooldown = 0.0f;
    int32_t grade = 0;

    static IceBallShot From(const std::tuple<float, float, float, int32_t>& values) {
        const auto& [duration, radius, cooldown, grade] = values;
        return {duration, radius, cooldown, grade};
    }
    void Hit(IUnitController& unit) const {
        unit.IceBallUnitStep(grade, duration, radius, true, 0.0f, Platform::CancellationTokenSource());
    }
    bool HurtsOnMiss() const { return radius != 0.0f; }
    void Miss(IUnitController& unit) const {
        unit.IceBallUnitStep(grade, duration, radius, true, 0.0f, Platform::CancellationTokenSource());
    }
};

struct ToxicBallShot {
    int32_t damage = 0;
    int32_t nearDamage = 0;
    int32_t explosionCount = 0;
    float radius = 0.0f;
    float cooldown = 0.0f;
    int32_t grade = 0;
    float damageDelay = 0.0f;

    static ToxicBallShot From(const std::tuple<int32_t, int32_t, int32_t, float, float, int32_t>& values, float damageDelay) {
        const auto& [damage, nearDamage, explosionCount, radius, cooldown, grade] = values;
        return {damage, nearDamage, explosionCount, radius, cooldown, grade, damageDelay};
    }
    void Hit(IUnitController& unit) const {
        unit.ToxicBallUnitStep(grade, damage, radius, true, nearDamage, explosionCount, damageDelay, Platform::CancellationTokenSource(),
                               0.0f);
    }
    // A toxic ball that misses does nothing.
    bool HurtsOnMiss() const { return false; }
};

} // namespace Veltrane::App::Scenes::Game

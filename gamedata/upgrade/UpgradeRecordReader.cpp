/*
 * Builds the upgrade record that matches an active ability and fills its bonus fields from the
 * row's value_1 to value_3 columns. Title, prices, availability, cooldown and experience are left
 * at their defaults for the caller to set. A missing or blank value column throws a
 * SheetCellException naming it, and the half-filled record is released with its shared pointer.
 */
#include "gamedata/upgrade/UpgradeRecordReader.h"

#include "gamedata/sheets/SheetCells.h"

namespace Veltrane::App {

std::shared_ptr<UpgradeConfig> UpgradeRecordReader::ReadActive(const SheetRow& row, AbilityType abilityType) {
    using C = SheetCells;
    // The meaning of a value column depends on the ability: value_2 is a distance for BlastWave, a
    // duration for Freeze and an explosion count for HyperAttack.
    switch (abilityType) {
    case AbilityType::BlastWave: {
        auto r = std::make_shared<BlastWaveGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        // Read as a whole number and then widened, unlike Freeze's duration, which is read as a
        // float.
        r->PlusThrowDistance = static_cast<float>(C::Value<int32_t>(row, 2));
        return r;
    }
    case AbilityType::Freeze: {
        auto r = std::make_shared<FreezeGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusDuration = C::Value<float>(row, 2);
        r->PlusCount = C::Value<int32_t>(row, 3);
        return r;
    }
    case AbilityType::HyperAttack: {
        auto r = std::make_shared<HyperAttackGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusExplosionsCount = C::Value<int32_t>(row, 2);
        r->PlusCount = C::Value<int32_t>(row, 3);
        return r;
    }
    case AbilityType::Lightning: {
        auto r = std::make_shared<LightningGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusLightingCount = C::Value<int32_t>(row, 2);
        return r;
    }
    case AbilityType::FireBall: {
        auto r = std::make_shared<FireBallGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusDamageNear = C::Value<int32_t>(row, 2);
        return r;
    }
    case AbilityType::IceBall: {
        auto r = std::make_shared<IceBallGlobalUpgradeConfig>();
        // value_1 is the duration here, not damage.
        r->PlusDurationSec = C::Value<float>(row, 1);
        return r;
    }
    case AbilityType::ToxicBall: {
        auto r = std::make_shared<ToxicBallGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusDamageNear = C::Value<int32_t>(row, 2);
        r->PlusExplosionsCount = C::Value<int32_t>(row, 3);
        return r;
    }
    case AbilityType::Saw: {
        auto r = std::make_shared<SawGlobalUpgradeConfig>();
        r->PlusDamage = C::Value<int32_t>(row, 1);
        r->PlusSawCount = C::Value<int32_t>(row, 2);
        return r;
    }
    // Returned before any value column is read, so other abilities do not fail on them; callers
    // must check for null.
    default: return nullptr;
    }
}

} // namespace Veltrane::App

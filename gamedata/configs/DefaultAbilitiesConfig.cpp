/*
 * Imports ability records from sheet rows, one row per ability. The common cells are parsed first,
 * then the ability type selects the record class and the numbered cells it needs. The record joins
 * the list as the last step, after the duplicate check, so a refused row leaves the list as it
 * was. Once the rows are in, KeepAuthored copies the stored rarity over from the previous asset.
 */
#include "gamedata/configs/DefaultAbilitiesConfig.h"

#include "gamedata/sheets/SheetCells.h"

namespace Veltrane::App {

namespace {

// Creates the concrete record and fills the fields that all abilities share. T must derive from
// DefaultAbilityConfig, because Build returns the result as that type.
template <class T>
std::shared_ptr<T> Make(AbilityType type, std::string title, std::string description, float cooldown) {
    auto record = std::make_shared<T>();
    record->AbilityType = type;
    record->Title = std::move(title);
    record->Description = std::move(description);
    record->CooldownSec = cooldown;
    return record;
}

// The number in each Value call picks a cell whose meaning depends on the ability: cell 3 is
// WaysAffected for BlastWave, Duration for Freeze and ExplosionsCount for HyperAttack. These
// numbers must change together with the sheet's layout. The class made here is also the one that
// TryGetConfig's dynamic_cast has to match.
std::shared_ptr<DefaultAbilityConfig> Build(const SheetRow& row, AbilityType type, std::string title, std::string description,
                                            float cooldown) {
    using C = SheetCells;
    switch (type) {
    case AbilityType::BlastWave: {
        auto r = Make<BlastWaveDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->ThrowDistance = C::Value<float>(row, 2);
        r->WaysAffected = C::Value<int32_t>(row, 3);
        return r;
    }
    case AbilityType::Freeze: {
        auto r = Make<FreezeDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Radius = C::Value<float>(row, 2);
        r->Duration = C::Value<float>(row, 3);
        r->Count = C::Value<int32_t>(row, 4);
        return r;
    }
    case AbilityType::HyperAttack: {
        auto r = Make<HyperAttackDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Radius = C::Value<float>(row, 2);
        r->ExplosionsCount = C::Value<int32_t>(row, 3);
        r->Count = C::Value<int32_t>(row, 4);
        return r;
    }
    case AbilityType::Lightning: {
        auto r = Make<LightningDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Count = C::Value<int32_t>(row, 2);
        return r;
    }
    case AbilityType::FireBall: {
        auto r = Make<FireBallDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Radius = C::Value<float>(row, 2);
        r->DamageToNear = C::Value<int32_t>(row, 3);
        return r;
    }
    case AbilityType::IceBall: {
        // No damage is read here: cell 1 is the duration, where the other seven cases read damage.
        auto r = Make<IceBallDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Duration = C::Value<float>(row, 1);
        r->Radius = C::Value<float>(row, 2);
        return r;
    }
    case AbilityType::ToxicBall: {
        auto r = Make<ToxicBallDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Radius = C::Value<float>(row, 2);
        r->DamageToNear = C::Value<int32_t>(row, 3);
        r->ExplosionsCount = C::Value<int32_t>(row, 4);
        return r;
    }
    case AbilityType::Saw: {
        auto r = Make<SawDefaultConfig>(type, std::move(title), std::move(description), cooldown);
        r->Damage = C::Value<int32_t>(row, 1);
        r->Count = C::Value<int32_t>(row, 2);
        return r;
    }
    // A type without a case ends in the null return, which the caller turns into the out-of-range
    // error.
    default: break;
    }
    return nullptr;
}

} // namespace

void DefaultAbilitiesConfig::DeserializeFromTableRow(const SheetRow& row) {
    using C = SheetCells;
    if (C::IsSkipped(row)) {
        return;
    }
    const auto type = C::Key<AbilityType>(row);
    const float cooldown = C::Decimal(row, "cooldown", "Can't parse cooldown");
    std::string title = C::Text(row, "title");
    std::string description = C::Text(row, "description");
    auto record = Build(row, type, std::move(title), std::move(description), cooldown);
    if (!record) {
        C::AtColumn(C::KeyColumn, [&] { throw Platform::ArgumentOutOfRangeException("abilityType: " + ConfigLookup::KeyText(type)); });
    }
    for (const auto& existing : DefaultAbilitiesConfigs) {
        if (existing->AbilityType == type) {
            C::Fail(C::KeyColumn, "The ability '" + row.Key + "' already has a record.");
        }
    }
    DefaultAbilitiesConfigs.push_back(std::move(record));
}

// Records pair by ability type, not by position, so reordered rows still keep their rarity. An
// ability that the previous asset lacks keeps the rarity it was built with. Call this after the
// import, since it visits only records already in the list.
void DefaultAbilitiesConfig::KeepAuthored(const DefaultAbilitiesConfig& previous) {
    for (auto& record : DefaultAbilitiesConfigs) {
        for (const auto& old : previous.DefaultAbilitiesConfigs) {
            if (old && old->AbilityType == record->AbilityType) {
                record->RarelyType = old->RarelyType;
                break;
            }
        }
    }
}

} // namespace Veltrane::App

/*
 * Turns the bought grades of a support ability into summed bonuses and display text. Update keeps
 * the grades whose record class fits the ability, GetUpgradeBonus sums their fields, and
 * GetParameters sets each sum beside the ability's default value. GetDescription works apart from
 * that list: it reads just the grade it is given. The template holds the collecting, summing and
 * formatting, while each concrete class names its fields and their display order. Construct has to
 * run before GetParameters, which needs both configs, and Update has to run again whenever the
 * bought grades change.
 */
#pragma once

#include "core/util/ParsingExtension.h"
#include "gamedata/abilities/DefaultAbilityConfig.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "gamedata/upgrade/UpgradeConfig.h"
#include "gamedata/vocabularies/AbilityType.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/TypeName.h"
#include "platform/di/TypeInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veltrane::App::Upgrade {

// The bought grades of each support ability, as the collection hands them out.
using AvailableConfigs = std::map<AbilityType, std::vector<const UpgradeConfig*>>;
// Parameter lines of the support window, in display order.
using SupportParameters = std::vector<std::pair<ParametersType, std::string>>;

// One support ability's upgrades as the menu and the battle read them.
class IUpgradeSupportController {
public:
    virtual ~IUpgradeSupportController() = default;
    // The method has the enum's own name and hides it inside the class, so the enum has to be
    // written App::AbilityType here and in the derived classes.
    virtual App::AbilityType AbilityType() const = 0;
    // Takes the ability's bought grades; an ability the map does not hold has none.
    virtual void Update(const AvailableConfigs& availableConfigs) = 0;
    // Each value the ability has: its default, then the bought bonus in the bonus colour.
    virtual SupportParameters GetParameters() const = 0;
    // The text of one grade, its placeholders filled with the grade's own bonuses. A grade of
    // another ability throws ArgumentOutOfRangeException.
    virtual std::string GetDescription(const UpgradeConfig& upgradeConfig) const = 0;
    // The grade's description with the named values put in; see ParsingExtension::FillPlaceholders.
    static std::string GetParams(const std::vector<Core::ParsingExtension::PlaceholderParam>& parameters,
                                 const UpgradeConfig& sessionUpgradeConfig) {
        // The text is taken from the grade itself, so the values passed in must come from that
        // same grade, as GetDescription does.
        return Core::ParsingExtension::FillPlaceholders(sessionUpgradeConfig.GetDescription(), parameters);
    }
};

// The bought grades of one support ability (records of TRecord) and what they add up to.
template <class TRecord, class TDefault>
class SupportUpgradeController : public IUpgradeSupportController {
public:
    using Interfaces = Platform::InterfaceList<IUpgradeSupportController>;
    // Taken from the record class, so one template argument fixes the key Update looks up, the
    // default record that Default asks for and the name in the error text.
    static constexpr App::AbilityType Type = TRecord::Type;
    App::AbilityType AbilityType() const override { return Type; }
    // The same constant as AbilityType(), without virtual dispatch and under a name that does not
    // clash with the enum's.
    App::AbilityType GetAbilityType() const { return Type; }

    // The defaults are optional and the upgrade config is not: GetDescription works without the
    // defaults, while GetParameters needs them for the base values and the upgrade config for the
    // bonus colour.
    void Construct(std::optional<std::shared_ptr<DefaultAbilitiesConfig>> defaultAbilityConfig,
                   std::shared_ptr<UpgradeSupportAbilitiesConfig> upgradeSupportAbilitiesConfig) {
        // An absent optional becomes a null pointer, so a missing config shows up as an exception
        // on the first Default() call and not during construction.
        _defaultAbilityConfig = defaultAbilityConfig.value_or(nullptr);
        _upgradeSupportAbilitiesConfig = std::move(upgradeSupportAbilitiesConfig);
    }

    // Replaces the list and never adds to it, so repeated calls with the same map do not count a
    // grade twice.
    void Update(const AvailableConfigs& availableConfigs) override {
        // Without an entry the ability has nothing that counts now (a lowered level or
        // progress): the list collected before goes with it.
        _bought.clear();
        const auto found = availableConfigs.find(Type);
        if (found == availableConfigs.end()) {
            return;
        }
        // Every matching entry is kept in the map's order. A grade listed twice within one call
        // would be summed twice, since nothing here removes duplicates.
        for (const UpgradeConfig* config : found->second) {
            // The pointer form of dynamic_cast gives null for a record of another class, and for a
            // null entry, so both are passed over without an exception.
            if (const auto* record = dynamic_cast<const TRecord*>(config)) {
                _bought.push_back(record);
            }
        }
    }

    // The grade does not have to be bought: neither the collected list nor the defaults are read,
    // so a grade still on offer can be described as well.
    std::string GetDescription(const UpgradeConfig& upgradeConfig) const override {
        // Cast through a pointer so that a mismatch gives null and reaches the exception below,
        // which names the ability and the grade's level, instead of std::bad_cast.
        const auto* record = dynamic_cast<const TRecord*>(&upgradeConfig);
        if (record == nullptr) {
            throw Platform::ArgumentOutOfRangeException(
                "AbilityType: " + std::string(Platform::Enums::ToString(Type)) + ": " +
                Platform::Format("Can't find {0} stage in UpgradeGlobalAbilitiesConfig", upgradeConfig.AvailableFromLevel));
        }
        // The values are this grade's alone, not the running total. With bought grades of +10 and
        // +15 damage, the description of the second is filled with 15, while GetParameters shows
        // 25.
        return GetParams(DescriptionParams(*record), upgradeConfig);
    }

    // The pointers and the reference reflect the latest Update; the next call clears and refills
    // the same vector, so do not iterate over it across an Update.
    const std::vector<const TRecord*>& BoughtConfigs() const { return _bought; }

protected:
    // The grade's own values under their placeholder names.
    virtual std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const TRecord& record) const = 0;

    // The ability's default record; none (or one of another class) throws ArgumentOutOfRangeException.
    const TDefault& Default() const {
        // Reached when Construct was given no defaults.
        if (_defaultAbilityConfig == nullptr) {
            throw Platform::ArgumentOutOfRangeException("abilityType: no default abilities config");
        }
        const TDefault* config = nullptr;
        _defaultAbilityConfig->TryGetConfig(Type, config);
        return *config;
    }
    // Read from the config on each call, so a changed BonusColor shows in the next text built. The
    // leading # is not added here but in the format strings that use it.
    std::string Color() const { return _upgradeSupportAbilitiesConfig->BonusColor.ToHexRgb(); }
    template <class A, class B>
    std::pair<ParametersType, std::string> Plus(ParametersType type, A base, B bonus) const {
        // Base and bonus stay apart in the text and are not added up: base 40 with bonus 25 reads
        // "40 + 25", with the 25 inside the colour tag. With nothing bought the bonus part is
        // still there, as 0.
        return {type, Platform::Format("{0} + <color=#{1}>{2}</color>", base, Color(), bonus)};
    }
    template <class A, class B>
    std::pair<ParametersType, std::string> Minus(ParametersType type, A base, B bonus) const {
        // The minus sign is part of the text, so the bonus is passed as a positive amount to take
        // off. A negative one would show two signs.
        return {type, Platform::Format("{0} - <color=#{1}>{2}</color>", base, Color(), bonus)};
    }
    // Placeholder names come from the enum's text table, so renaming a text there also changes the
    // name under which the grade descriptions receive the value.
    static std::string Key(ParametersType type) { return std::string(Platform::Enums::TextOf(type).value_or("")); }

    // Sums one field per element over the bought grades, each in its element's type from 0.
    template <class... Fields>
    auto Sum(Fields... fields) const {
        // One total per member pointer, with the type of the field it points to; the braces set
        // each to zero. With no grades bought the result is therefore a tuple of zeros. Two grades
        // with PlusDamage 10 and 15 and a cooldown field of 0.5 and 0.25 give (25, 0.75).
        std::tuple<std::remove_cvref_t<decltype(std::declval<TRecord>().*fields)>...> total{};
        for (const TRecord* record : _bought) {
            // The index sequence has one number per field, which lets AddEach pair the first
            // pointer with the first total, the second with the second, and so on.
            AddEach(total, *record, std::index_sequence_for<Fields...>{}, fields...);
        }
        return total;
    }

private:
    // Both packs expand in step in a comma fold: for two fields this becomes get<0>(total) +=
    // record.*first, then get<1>(total) += record.*second.
    template <class Tuple, size_t... I, class... Fields>
    static void AddEach(Tuple& total, const TRecord& record, std::index_sequence<I...>, Fields... fields) {
        ((std::get<I>(total) += record.*fields), ...);
    }

    // Null when Construct received no defaults; Default() checks for that before use.
    std::shared_ptr<DefaultAbilitiesConfig> _defaultAbilityConfig;
    std::shared_ptr<UpgradeSupportAbilitiesConfig> _upgradeSupportAbilitiesConfig;
    // Not owned: these point at the records handed to Update, which must stay alive until the next
    // Update replaces the list.
    std::vector<const TRecord*> _bought;
};

// The pattern the other abilities follow: sum the fields, show them beside the defaults, and name
// them for the description text.
class BlastWaveSupportUpgradeController final : public SupportUpgradeController<BlastWaveGlobalUpgradeConfig, BlastWaveDefaultConfig> {
public:
    MG_TYPE_NAME(BlastWaveSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusThrowDistance, AcceleratedCooldownSec)
    std::tuple<int32_t, float, float> GetUpgradeBonus() const {
        // The order of the pointers sets the order of the tuple, and GetParameters unpacks it by
        // position. The tuple converts to the declared return type, so a changed field type may be
        // converted here without an error.
        return Sum(&BlastWaveGlobalUpgradeConfig::PlusDamage, &BlastWaveGlobalUpgradeConfig::PlusThrowDistance,
                   &BlastWaveGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, distance, cooldown] = GetUpgradeBonus();
        // Example: default damage 40 and bought grades of +10 and +15 give a damage line of 40 +
        // 25. The cooldown goes through Minus because its bonus shortens the wait.
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::ThrowDistance, d.ThrowDistance, distance),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const BlastWaveGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::ThrowDistance), r.PlusThrowDistance},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// Has two damage values, and both bonuses are int32_t. Swapping them in Sum or in the unpacking
// would still compile and would show each under the other's label.
class FireBallSupportUpgradeController final : public SupportUpgradeController<FireBallGlobalUpgradeConfig, FireBallDefaultConfig> {
public:
    MG_TYPE_NAME(FireBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusDamageNear, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&FireBallGlobalUpgradeConfig::PlusDamage, &FireBallGlobalUpgradeConfig::PlusDamageNear,
                   &FireBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, near, cooldown] = GetUpgradeBonus();
        // The default record calls this value DamageToNear and the grade calls it PlusDamageNear;
        // ParametersType::DamageNear ties the two together.
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::DamageNear, d.DamageToNear, near),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const FireBallGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::DamageNear), r.PlusDamageNear},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// The bonus tuple has count before duration, while the window shows duration before count. Only
// the binding names link the two orders, so change them together.
class FreezeSupportUpgradeController final : public SupportUpgradeController<FreezeGlobalUpgradeConfig, FreezeDefaultConfig> {
public:
    MG_TYPE_NAME(FreezeSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusCount, PlusDuration, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float, float> GetUpgradeBonus() const {
        return Sum(&FreezeGlobalUpgradeConfig::PlusDamage, &FreezeGlobalUpgradeConfig::PlusCount, &FreezeGlobalUpgradeConfig::PlusDuration,
                   &FreezeGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, count, duration, cooldown] = GetUpgradeBonus();
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::Duration, d.Duration, duration),
                Plus(ParametersType::Count, d.Count, count), Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const FreezeGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::Duration), r.PlusDuration},
                {Key(ParametersType::Count), r.PlusCount},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// The count and explosion bonuses are both int32_t and stand in a different order in the tuple and
// in the window, so a mix-up between them would compile unnoticed.
class HyperAttackSupportUpgradeController final
    : public SupportUpgradeController<HyperAttackGlobalUpgradeConfig, HyperAttackDefaultConfig> {
public:
    MG_TYPE_NAME(HyperAttackSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusCount, PlusExplosionsCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&HyperAttackGlobalUpgradeConfig::PlusDamage, &HyperAttackGlobalUpgradeConfig::PlusCount,
                   &HyperAttackGlobalUpgradeConfig::PlusExplosionsCount, &HyperAttackGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, count, explosions, cooldown] = GetUpgradeBonus();
        // Formatted by hand because Plus has no place for a suffix inside the colour tag. Default
        // 30 with a bonus of 4 reads "30 + 4/per Explosion", the part after the plus sign being
        // coloured.
        return {{ParametersType::Damage, Platform::Format("{0} + <color=#{1}>{2}/per Explosion</color>", d.Damage, Color(), damage)},
                Plus(ParametersType::ExplosionCount, d.ExplosionsCount, explosions),
                Plus(ParametersType::Count, d.Count, count),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const HyperAttackGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::ExplosionCount), r.PlusExplosionsCount},
                {Key(ParametersType::Count), r.PlusCount},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// Has no damage line: its grades add duration and shorten the cooldown, so those are the two
// values its window and descriptions offer.
class IceBallSupportUpgradeController final : public SupportUpgradeController<IceBallGlobalUpgradeConfig, IceBallDefaultConfig> {
public:
    MG_TYPE_NAME(IceBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDurationSec, AcceleratedCooldownSec)
    std::tuple<float, float> GetUpgradeBonus() const {
        return Sum(&IceBallGlobalUpgradeConfig::PlusDurationSec, &IceBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [duration, cooldown] = GetUpgradeBonus();
        return {Plus(ParametersType::Duration, d.Duration, duration), Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const IceBallGlobalUpgradeConfig& r) const override {
        // A value is filled in only under a name listed here, so a new placeholder in the grade
        // texts needs an entry of its own.
        return {{Key(ParametersType::Duration), r.PlusDurationSec}, {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// Its record spells the fields PlusLightingCount and AcceleratedCooldown, without the Sec ending
// the other records use; the member pointers must match that spelling.
class LightningSupportUpgradeController final : public SupportUpgradeController<LightningGlobalUpgradeConfig, LightningDefaultConfig> {
public:
    MG_TYPE_NAME(LightningSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusLightingCount, AcceleratedCooldown)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&LightningGlobalUpgradeConfig::PlusDamage, &LightningGlobalUpgradeConfig::PlusLightingCount,
                   &LightningGlobalUpgradeConfig::AcceleratedCooldown);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, count, cooldown] = GetUpgradeBonus();
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::Count, d.Count, count),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const LightningGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::Count), r.PlusLightingCount},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldown}};
    }
};

// The saw bonus is shown and filled in under the general Count type, so the grade texts refer to
// it by that type's name and not by the field's.
class SawSupportUpgradeController final : public SupportUpgradeController<SawGlobalUpgradeConfig, SawDefaultConfig> {
public:
    MG_TYPE_NAME(SawSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusSawCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&SawGlobalUpgradeConfig::PlusDamage, &SawGlobalUpgradeConfig::PlusSawCount,
                   &SawGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, count, cooldown] = GetUpgradeBonus();
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::Count, d.Count, count),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const SawGlobalUpgradeConfig& r) const override {
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::Count), r.PlusSawCount},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

// Combines the near damage of the fire ball with an explosion count. Three of the four bonuses are
// int32_t, so their order in Sum must match the unpacking in GetParameters.
class ToxicBallSupportUpgradeController final : public SupportUpgradeController<ToxicBallGlobalUpgradeConfig, ToxicBallDefaultConfig> {
public:
    MG_TYPE_NAME(ToxicBallSupportUpgradeController, "Veltrane.App.Upgrade");
    // (PlusDamage, PlusDamageNear, PlusExplosionsCount, AcceleratedCooldownSec)
    std::tuple<int32_t, int32_t, int32_t, float> GetUpgradeBonus() const {
        return Sum(&ToxicBallGlobalUpgradeConfig::PlusDamage, &ToxicBallGlobalUpgradeConfig::PlusDamageNear,
                   &ToxicBallGlobalUpgradeConfig::PlusExplosionsCount, &ToxicBallGlobalUpgradeConfig::AcceleratedCooldownSec);
    }
    SupportParameters GetParameters() const override {
        const auto& d = Default();
        const auto [damage, near, explosions, cooldown] = GetUpgradeBonus();
        return {Plus(ParametersType::Damage, d.Damage, damage), Plus(ParametersType::DamageNear, d.DamageToNear, near),
                Plus(ParametersType::ExplosionCount, d.ExplosionsCount, explosions),
                Minus(ParametersType::Cooldown, d.CooldownSec, cooldown)};
    }

protected:
    // The explosions under their own name, and under "duration" as older texts name them.
    std::vector<Core::ParsingExtension::PlaceholderParam> DescriptionParams(const ToxicBallGlobalUpgradeConfig& r) const override {
        // PlusExplosionsCount is entered twice on purpose: a grade adding 2 explosions supplies 2
        // under both names, and dropping the Duration entry would leave texts that use it without
        // a value.
        return {{Key(ParametersType::Damage), r.PlusDamage},
                {Key(ParametersType::DamageNear), r.PlusDamageNear},
                {Key(ParametersType::ExplosionCount), r.PlusExplosionsCount},
                {Key(ParametersType::Duration), r.PlusExplosionsCount},
                {Key(ParametersType::Cooldown), r.AcceleratedCooldownSec}};
    }
};

} // namespace Veltrane::App::Upgrade

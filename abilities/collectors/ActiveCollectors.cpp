/*
 * Keeps the running strength of eight attack boosters and turns it into tuples, description
 * values, labels and debug text. Each collector follows the same path: Construct fills the fields
 * and has to run first, Update folds one grade's record into them, and the remaining methods only
 * read the result. Percent fields of the records are shares, where 0.25 means a quarter, and act
 * on the current value, while Plus fields are added flat. The collectors share the small stateless
 * helpers at the top but no data.
 */
#include "abilities/collectors/ActiveCollectors.h"

#include "abilities/SessionAbilitiesController.h"

#include <algorithm>

namespace Veltrane::App::Abilities {
namespace {

// Appends the controller's grade to a collector's values, so (10, 2.5) at grade 3 becomes (10,
// 2.5, 3). The return type is worked out from the input tuple, which lets one helper serve
// collectors with different numbers and kinds of values.
template <class Values>
auto WithGrade(const Values& values, const IAbilityController& ability, AbilityType own) {
    using Full = decltype(std::tuple_cat(values, std::make_tuple(int32_t{0})));
    // Both returns need the same type because the function returns auto. Full{} value-initialises
    // its elements, so a controller of another ability yields zeros, with a grade of 0 as well.
    if (ability.AbilityType() != own) {
        return Full{};
    }
    return std::tuple_cat(values, std::make_tuple(ability.Grade()));
}

// A grade takes its share off the cooldown; a share above 1 would turn it negative.
float LessCooldown(float cooldown, float share) { return BoosterCooldown(cooldown - cooldown * std::clamp(share, 0.0f, 1.0f)); }

// Finds the default record of kind T. T::Type is the lookup key, so a record type used here has to
// declare a static Type that matches the kind it is stored under.
template <class T>
const T& DefaultOf(const DefaultAbilitiesConfig& defaults) {
    const T* config = nullptr;
    defaults.TryGetConfig<T>(T::Type, config);
    return *config;
}

// Turns a share into the number shown in a text: 0.25 becomes 25. It serves texts only; the fields
// and the arithmetic in Update keep working with the share itself.
float Percent(float share) { return share * 100.0f; }

// Joins the pieces as they are, with no separator, so each piece except the last has to bring its
// own line break.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// Formats a single value, so the format may refer to {0} only. As a template it takes the int32_t
// and float fields alike, without converting one into the other.
template <class T>
std::string Line(const char* format, T value) {
    return Platform::Format(format, value);
}

} // namespace

// --- blast wave

SessionBlastWaveCollector::SessionBlastWaveCollector() : SessionCollectorBase(AbilityType::BlastWave) {}

// Sets the strength the battle starts with. The bonus is unpacked by position, so its order must
// stay (damage, throw distance, cooldown seconds); the ways affected have no bought bonus and come
// from the default record alone. Running it again would reset the fields and drop the grades
// applied so far.
void SessionBlastWaveCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                          std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                          std::shared_ptr<Upgrade::BlastWaveSupportUpgradeController> supportUpgradeController,
                                          std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                          std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<BlastWaveDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusThrow, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _throwDistance = base.ThrowDistance + plusThrow;
    _waysAffected = base.WaysAffected;
    // The bought bonus is in seconds and is subtracted, unlike a grade's share: a default of 12
    // with a bonus of 2 hands 10 to BoosterCooldown.
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    // Attach comes last so that the fields already hold their starting values when the base class
    // gets to work. The two configuration pointers are moved away here and must not be used after
    // this line.
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
// The grade is read from the passed controller at the call and is not kept in the collector; the
// other numbers are the fields as they stand now.
std::tuple<int32_t, float, int32_t, float, int32_t> SessionBlastWaveCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// Folds one grade into the fields. Shares compound, because each acts on what earlier grades left:
// a throw distance of 4 with a share of 0.5 taken twice goes 4, 6, 9 and not 4, 6, 8. It has to
// run once per grade gained, since nothing here remembers which grades were already applied.
void SessionBlastWaveCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    // The record is chosen by the grade the controller reports now, so the controller must already
    // stand at the new grade. Grades passed over in a jump are not made up for.
    const auto& r = Settings<BlastWaveSessionUpgradeConfig>(ability.Grade(), MissingText::Configs);
    // The gain is taken from the damage before the addition: 100 with a share of 0.25 gains 25,
    // and the next grade starts from 125.
    _damage += TruncProduct(r.DamagePercent, _damage);
    _throwDistance += _throwDistance * r.ThrowDistancePercent;
    _waysAffected += r.PlusWaysAffected;
    // A share of 0.2 brings 10 seconds to 8 and a second one brings 8 to 6.4, before
    // BoosterCooldown, so equal shares take off less each time.
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// At grade 1 the ability is new and its present totals are handed over; above that the values say
// what the grade adds. The damage gain is worked out from the current damage, so this has to be
// called before Update applies the same grade, or the gain would be taken from the raised value.
std::vector<SessionParam> SessionBlastWaveCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"damage", _damage}, {"throw_distance", _throwDistance}};
    }
    // The cast is to a reference, so a record of another ability throws std::bad_cast instead of
    // giving null. Grade 1 has returned by now and does not depend on the record's type.
    const auto& r = dynamic_cast<const BlastWaveSessionUpgradeConfig&>(record);
    // Damage goes out in points, the other shares as percents and the plus value as it stands. The
    // name "radius" carries the number of ways affected, just as ParametersType::Radius does in
    // GetParameters.
    return {{"damage", TruncProduct(r.DamagePercent, _damage)},
            {"throw_distance", Percent(r.ThrowDistancePercent)},
            {"radius", r.PlusWaysAffected},
            {"cooldown", Percent(r.CooldownPercent)}};
}
// Labels show totals, not gains. Only the value is passed along with the format, so Label itself
// has to supply the colour for {0}.
SessionParameters SessionBlastWaveCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} dmg</color>", _damage)},
            {ParametersType::ThrowDistance, Label("<color=#{0}>{1} throw distance</color>", _throwDistance)},
            {ParametersType::Radius, Label("<color=#{0}>{1} way's affected</color>", _waysAffected)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// Reads through GetValues, so a controller of another ability prints zeros rather than this
// collector's numbers.
std::string SessionBlastWaveCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, throwDistance, ways, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Throw Distance: {0}\n", throwDistance), Line("Ways Affected: {0}\n", ways),
                  Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- fire ball

SessionFireBallCollector::SessionFireBallCollector() : SessionCollectorBase(AbilityType::FireBall) {}

// Takes the upgrade configuration before the support controller, the reverse of the other
// collectors, so an argument list copied from one of them does not fit. The bonus order is
// (damage, near damage, cooldown); exchanging the two damage names would still compile and quietly
// swap their bonuses.
void SessionFireBallCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                         std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                         std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                         std::shared_ptr<Upgrade::FireBallSupportUpgradeController> supportUpgradeController,
                                         std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<FireBallDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusNear, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _nearDamage = base.DamageToNear + plusNear;
    // The radius has no bought bonus; after this line it changes only through Update.
    _radius = base.Radius;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
std::tuple<int32_t, int32_t, float, float, int32_t> SessionFireBallCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// The two damages grow by separate shares, each from its own current value: 40 and 20 with shares
// of 0.5 and 0.25 become 60 and 25. The radius gains a fixed amount whatever its size.
void SessionFireBallCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<FireBallSessionUpgradeConfig>(ability.Grade(), MissingText::Configs);
    _damage += TruncProduct(r.DamagePercent, _damage);
    _nearDamage += TruncProduct(r.DamageNearPercent, _nearDamage);
    _radius += r.PlusRadius;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// A new fire ball hands over its main damage alone, so a grade 1 text cannot refer to the near
// damage, radius or cooldown.
std::vector<SessionParam> SessionFireBallCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"damage", _damage}};
    }
    const auto& r = dynamic_cast<const FireBallSessionUpgradeConfig&>(record);
    // A gain of zero is replaced below by the present near damage, so the text does not read 0.
    // With a near damage of 20, a share of 0.25 gives 5, while a share of 0 gives 20, which is
    // then a total and not a gain.
    const int32_t near = TruncProduct(r.DamageNearPercent, _nearDamage);
    return {{"damage", TruncProduct(r.DamagePercent, _damage)},
            {"damage_near", near != 0 ? near : _nearDamage},
            {"radius", r.PlusRadius},
            {"cooldown", Percent(r.CooldownPercent)}};
}
// The radius has no label here; DescriptionParams and DebugText are where it appears.
SessionParameters SessionFireBallCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} dmg/sec</color>", _damage)},
            {ParametersType::DamageNear, Label("<color=#{0}>{1} sec</color>", _nearDamage)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// The names unpack the tuple by position. Adding a value to the tuple stops this line from
// compiling, but exchanging two values does not, so the names have to be checked by hand after a
// change of order.
std::string SessionFireBallCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, near, radius, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Near Damage: {0}\n", near), Line("Radius: {0}\n", radius),
                  Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- freeze

SessionFreezeCollector::SessionFreezeCollector() : SessionCollectorBase(AbilityType::Freeze) {}

// The bonus arrives as (damage, count, duration, cooldown), which is not the order of GetValues.
// Numbers convert into each other silently, so a mix-up of count and duration would compile and
// start the battle with the wrong strength.
void SessionFreezeCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                       std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                       std::shared_ptr<Upgrade::FreezeSupportUpgradeController> supportUpgradeController,
                                       std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                       std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<FreezeDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusCount, plusDuration, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _duration = base.Duration + plusDuration;
    _radius = base.Radius;
    _count = base.Count + plusCount;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
std::tuple<int32_t, float, float, int32_t, float, int32_t> SessionFreezeCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// Damage and duration scale by shares, radius and count by fixed amounts. A radius of 3 and a
// count of 1 with plus values of 0.5 and 1 become 3.5 and 2.
void SessionFreezeCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<FreezeSessionUpgradeConfig>(ability.Grade(), MissingText::Configs);
    _damage += TruncProduct(r.DamagePercent, _damage);
    // The duration is a float and keeps its fractions: 3 seconds with a share of 0.25 become 3.75.
    _duration += _duration * r.DurationPercent;
    _radius += r.PlusRadius;
    _count += r.PlusCount;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// The duration changes its unit between the two cases. A new freeze of 4 seconds hands over 4,
// while a later grade with a share of 0.25 hands over 25, so the grade 1 text and the later ones
// need different wording.
std::vector<SessionParam> SessionFreezeCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"duration", _duration}, {"damage", _damage}};
    }
    const auto& r = dynamic_cast<const FreezeSessionUpgradeConfig&>(record);
    // A value the grade does not raise is handed over as 0 rather than left out, so the set of
    // names is the same for each grade above 1.
    return {{"damage", TruncProduct(r.DamagePercent, _damage)},
            {"duration", Percent(r.DurationPercent)},
            {"radius", r.PlusRadius},
            {"count", r.PlusCount},
            {"cooldown", Percent(r.CooldownPercent)}};
}
// Takes no controller and makes no check of the grade, so the labels show the present totals even
// for an ability that has not been taken yet.
SessionParameters SessionFreezeCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} dmg/sec</color>", _damage)},
            {ParametersType::Duration, Label("<color=#{0}>{1} sec</color>", _duration)},
            {ParametersType::Count, Label("<color=#{0}>{1} zone's</color>", _count)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// Shows the radius as well, which GetParameters leaves out.
std::string SessionFreezeCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, duration, radius, count, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Duration: {0}\n", duration), Line("Radius: {0}\n", radius),
                  Line("Count: {0}\n", count), Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- hyper attack

SessionHyperAttackCollector::SessionHyperAttackCollector() : SessionCollectorBase(AbilityType::HyperAttack) {}

// The bonus order is (damage, count, explosions, cooldown), while GetValues puts the explosions
// before the count. Exchanging the two names would compile: bonuses of 1 and 3 would then add
// three to the count and one to the explosions.
void SessionHyperAttackCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                            std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                            std::shared_ptr<Upgrade::HyperAttackSupportUpgradeController> supportUpgradeController,
                                            std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                            std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<HyperAttackDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusCount, plusExplosions, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _explosionsCount = base.ExplosionsCount + plusExplosions;
    _count = base.Count + plusCount;
    _radius = base.Radius;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
// The order follows neither the fields nor the support bonus. GetValues without an argument sets
// it, and WithGrade only adds the grade at the end.
std::tuple<int32_t, int32_t, float, int32_t, float, int32_t>
SessionHyperAttackCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// Only damage and cooldown use shares here. Explosions, count and radius rise by the same step
// whatever their size, so 2 explosions with a plus of 1 become 3, and 6 become 7.
void SessionHyperAttackCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<HyperAttackSessionUpgradeConfig>(ability.Grade(), MissingText::Configs);
    _damage += TruncProduct(r.DamagePercent, _damage);
    _explosionsCount += r.PlusExplosionsCount;
    _count += r.PlusCount;
    _radius += r.PlusRadius;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// The value "explosion_count" is a total at grade 1 and a gain afterwards: with 3 explosions and a
// plus of 1, a new ability hands over 3 and a later grade hands over 1, not 4.
std::vector<SessionParam> SessionHyperAttackCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"explosion_count", _explosionsCount}, {"damage", _damage}};
    }
    const auto& r = dynamic_cast<const HyperAttackSessionUpgradeConfig&>(record);
    return {{"damage", TruncProduct(r.DamagePercent, _damage)},
            {"explosion_count", r.PlusExplosionsCount},
            {"radius", r.PlusRadius},
            {"count", r.PlusCount},
            {"cooldown", Percent(r.CooldownPercent)}};
}
// Explosions and count are separate entries, and both are totals that already include the bought
// bonus and the grades applied so far.
SessionParameters SessionHyperAttackCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1}/per Explosion</color>", _damage)},
            {ParametersType::ExplosionCount, Label("<color=#{0}>{1} sec</color>", _explosionsCount)},
            {ParametersType::Count, Label("<color=#{0}>{1} zone's</color>", _count)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// The radius sits between the two counts in the tuple; the names here have to keep it there.
std::string SessionHyperAttackCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, explosions, radius, count, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Explosions Count: {0}\n", explosions), Line("Radius: {0}\n", radius),
                  Line("Count: {0}\n", count), Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- ice ball

SessionIceBallCollector::SessionIceBallCollector() : SessionCollectorBase(AbilityType::IceBall) {}

// This ability keeps no damage, so the bonus is just (duration, cooldown). One is added and the
// other subtracted: defaults of 3 and 10 with bonuses of 1 and 2 start at 4 and, before
// BoosterCooldown, 8.
void SessionIceBallCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                        std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                        std::shared_ptr<Upgrade::IceBallSupportUpgradeController> supportUpgradeController,
                                        std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                        std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<IceBallDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDuration, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _duration = base.Duration + plusDuration;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    _radius = base.Radius;
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
// The three values in front of the grade are all floats, so the compiler cannot notice an
// exchange; their position is the only guide to what they mean.
std::tuple<float, float, float, int32_t> SessionIceBallCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
void SessionIceBallCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<IceBallSessionUpgradeConfig>(ability.Grade(), MissingText::Configs);
    _duration += _duration * r.DurationPercent;
    _radius += r.PlusRadius;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// No value here depends on the current fields once the grade is above 1, unlike the damage gains
// of the other collectors; the record alone decides the numbers.
std::vector<SessionParam> SessionIceBallCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"duration", _duration}};
    }
    const auto& r = dynamic_cast<const IceBallSessionUpgradeConfig&>(record);
    return {{"duration", Percent(r.DurationPercent)}, {"radius", r.PlusRadius}, {"cooldown", Percent(r.CooldownPercent)}};
}
// Covers duration and cooldown only; the radius is left to the description and the debug text.
SessionParameters SessionIceBallCollector::GetParameters() {
    return {{ParametersType::Duration, Label("<color=#{0}>{1} sec</color>", _duration)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
std::string SessionIceBallCollector::DebugText(const IAbilityController& ability) {
    const auto [duration, radius, cooldown, grade] = GetValues(ability);
    return Lines(
        {Line("Duration: {0}\n", duration), Line("Radius: {0}\n", radius), Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- lightning

SessionLightningCollector::SessionLightningCollector() : SessionCollectorBase(AbilityType::Lightning) {}

// The bonus order (damage, count, cooldown) matches the order of GetValues here, which is not so
// for freeze and hyper attack. There is no radius to set.
void SessionLightningCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                          std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                          std::shared_ptr<Upgrade::LightningSupportUpgradeController> supportUpgradeController,
                                          std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                          std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<LightningDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusCount, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _lightningCount = base.Count + plusCount;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
std::tuple<int32_t, int32_t, float, int32_t> SessionLightningCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
void SessionLightningCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    // The second argument is MissingText::Settings here and in the saw and toxic ball collectors,
    // while the five above pass MissingText::Configs. A shared helper for Update would have to
    // keep that difference.
    const auto& r = Settings<LightningSessionUpgradeConfig>(ability.Grade(), MissingText::Settings);
    _damage += TruncProduct(r.DamagePercent, _damage);
    _lightningCount += r.PlusCount;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// A later grade mixes three units: damage in points, count as a number of extra strikes and
// cooldown in percent. With a damage of 50, a share of 0.5 and a plus of 1, it hands over 25 and
// 1.
std::vector<SessionParam> SessionLightningCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"damage", _damage}};
    }
    const auto& r = dynamic_cast<const LightningSessionUpgradeConfig&>(record);
    return {{"damage", TruncProduct(r.DamagePercent, _damage)}, {"count", r.PlusCount}, {"cooldown", Percent(r.CooldownPercent)}};
}
// The three labels cover all the fields of this collector, in the order of the tuple.
SessionParameters SessionLightningCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} count</color>", _damage)},
            {ParametersType::Count, Label("<color=#{0}>{1} count</color>", _lightningCount)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
std::string SessionLightningCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, count, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Lighting Count: {0}\n", count), Line("Cooldown: {0}\n", cooldown),
                  Line("Grade: {0}", grade)});
}

// --- saw

SessionSawCollector::SessionSawCollector() : SessionCollectorBase(AbilityType::Saw) {}

// Keeps the same kinds of numbers as lightning but reads its own default record and support
// controller, so a change of rule in one does not reach the other.
void SessionSawCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                    std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                    std::shared_ptr<Upgrade::SawSupportUpgradeController> supportUpgradeController,
                                    std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                    std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<SawDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusCount, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _sawCount = base.Count + plusCount;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
std::tuple<int32_t, int32_t, float, int32_t> SessionSawCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// A count of 2 with a plus of 1 becomes 3. A record that raises only the count leaves the damage
// and the count's earlier gains as they were, since zero shares add nothing.
void SessionSawCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<SawSessionUpgradeConfig>(ability.Grade(), MissingText::Settings);
    _damage += TruncProduct(r.DamagePercent, _damage);
    _sawCount += r.PlusCount;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// The count is not handed over at grade 1, so a text for a new saw can only name its damage; later
// grades give the extra saws and not their total.
std::vector<SessionParam> SessionSawCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"damage", _damage}};
    }
    const auto& r = dynamic_cast<const SawSessionUpgradeConfig&>(record);
    return {{"damage", TruncProduct(r.DamagePercent, _damage)}, {"count", r.PlusCount}, {"cooldown", Percent(r.CooldownPercent)}};
}
SessionParameters SessionSawCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} count</color>", _damage)},
            {ParametersType::Count, Label("<color=#{0}>{1} count</color>", _sawCount)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// The grade comes last and without a line break, so the text ends cleanly when it is joined to
// others.
std::string SessionSawCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, count, cooldown, grade] = GetValues(ability);
    return Lines(
        {Line("Damage: {0}\n", damage), Line("Saw Count: {0}\n", count), Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

// --- toxic ball

SessionToxicBallCollector::SessionToxicBallCollector() : SessionCollectorBase(AbilityType::ToxicBall) {}

// The bonus order is (damage, near damage, explosions, cooldown). The first three match the start
// of the tuple, but the tuple then has the radius, which gets no bought bonus, before the
// cooldown.
void SessionToxicBallCollector::Construct(std::shared_ptr<IconsConfig> iconsConfig,
                                          std::shared_ptr<SessionAbilitiesController> sessionAbilitiesController,
                                          std::shared_ptr<Upgrade::ToxicBallSupportUpgradeController> supportUpgradeController,
                                          std::shared_ptr<SessionUpgradeAbilitiesConfig> sessionUpgradeAbilitiesConfig,
                                          std::shared_ptr<DefaultAbilitiesConfig> defaultAbilitiesConfig) {
    const auto& base = DefaultOf<ToxicBallDefaultConfig>(*defaultAbilitiesConfig);
    const auto [plusDamage, plusNear, plusExplosions, lessCooldown] = supportUpgradeController->GetUpgradeBonus();
    _damage = base.Damage + plusDamage;
    _nearDamage = base.DamageToNear + plusNear;
    _explosionCount = base.ExplosionsCount + plusExplosions;
    _radius = base.Radius;
    _cooldown = BoosterCooldown(base.CooldownSec - lessCooldown);
    Attach(std::move(iconsConfig), std::move(sessionUpgradeAbilitiesConfig), *sessionAbilitiesController);
}
std::tuple<int32_t, int32_t, int32_t, float, float, int32_t> SessionToxicBallCollector::GetValues(const IAbilityController& ability) const {
    return WithGrade(GetValues(), ability, AbilityType());
}
// Applies all five changes of the record: shares for both damages and the cooldown, fixed steps
// for explosions and radius. The fields do not feed into one another, so near damage does not
// depend on the new main damage.
void SessionToxicBallCollector::Update(const IAbilityController& ability) {
    if (ability.AbilityType() != AbilityType()) return;
    const auto& r = Settings<ToxicBallSessionUpgradeConfig>(ability.Grade(), MissingText::Settings);
    _damage += TruncProduct(r.DamagePercent, _damage);
    _nearDamage += TruncProduct(r.DamageNearPercent, _nearDamage);
    _explosionCount += r.PlusExplosionsCount;
    _radius += r.PlusRadius;
    _cooldown = LessCooldown(_cooldown, r.CooldownPercent);
}
// The name "duration" carries the explosion count here, at grade 1 as a total and later as a gain.
// Renaming it would also mean changing the texts that refer to it.
std::vector<SessionParam> SessionToxicBallCollector::DescriptionParams(const SessionUpgradeAbilityConfig& record, int32_t grade) {
    if (grade == 1) {
        return {{"duration", _explosionCount}, {"damage", _damage}};
    }
    const auto& r = dynamic_cast<const ToxicBallSessionUpgradeConfig&>(record);
    // As with the fire ball, a gain of zero makes the text show the present near damage. A near
    // damage of 8 with a share of 0.5 gives 4; with a share of 0 it gives 8.
    const int32_t near = TruncProduct(r.DamageNearPercent, _nearDamage);
    return {{"damage", TruncProduct(r.DamagePercent, _damage)},
            {"damage_near", near != 0 ? near : _nearDamage},
            {"duration", r.PlusExplosionsCount},
            {"radius", r.PlusRadius},
            {"cooldown", Percent(r.CooldownPercent)}};
}
// Here the explosions go out under ParametersType::ExplosionCount, although DescriptionParams
// names the same field "duration".
SessionParameters SessionToxicBallCollector::GetParameters() {
    return {{ParametersType::Damage, Label("<color=#{0}>{1} dmg/sec</color>", _damage)},
            {ParametersType::DamageNear, Label("<color=#{0}>{1} sec</color>", _nearDamage)},
            {ParametersType::ExplosionCount, Label("<color=#{0}>{1} explosions</color>", _explosionCount)},
            {ParametersType::Cooldown, Label("<color=#{0}>{1} sec</color>", _cooldown)}};
}
// Prints the six values in tuple order, with the explosion count on the "Explosion duration" line.
std::string SessionToxicBallCollector::DebugText(const IAbilityController& ability) {
    const auto [damage, near, explosions, radius, cooldown, grade] = GetValues(ability);
    return Lines({Line("Damage: {0}\n", damage), Line("Near Damage: {0}\n", near), Line("Explosion duration: {0}\n", explosions),
                  Line("Radius: {0}\n", radius), Line("Cooldown: {0}\n", cooldown), Line("Grade: {0}", grade)});
}

} // namespace Veltrane::App::Abilities

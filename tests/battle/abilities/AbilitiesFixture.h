/*
 * Builds a small, fixed set of ability content and runs a battle's ability controllers over it, so
 * that tests can compare totals with known numbers. AbilitiesContent fills the configs, the
 * player's progress and the stages in its constructor and hands them over as one bundle of
 * sources. AbilitiesBattle lets the test adjust that content first, then builds the run from it
 * and gives access to what the run binds. Taking a card looks up the upgrade data for a type
 * against the owned abilities and selects it through the offers controller.
 */
#pragma once

#include "abilities/SessionAbilitiesBindings.h"
#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/session/SubLevelsController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/DefaultAbilitiesConfig.h"
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/IconsConfig.h"
#include "gamedata/configs/SessionUpgradeAbilitiesConfig.h"
#include "gamedata/configs/TalentsUpgradeConfig.h"
#include "gamedata/configs/UpgradeSupportAbilitiesConfig.h"
#include "meta/MetaBindings.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/SupportUpgradeControllers.h"
#include "meta/upgrade/UpgradeTalentsController.h"
#include "platform/base/Random.h"
#include "platform/di/Context.h"
#include "tools/abilities/AbilitiesBattle.h"

#include <functional>

#include <memory>
#include <vector>

namespace BattleTest {

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;

// Appends one grade to a list. The caller's function runs after the number and the description are
// set and before the record is copied into the list, so it can change any field, but changes made
// to the record later would be lost.
template <class T>
void AddGrade(std::vector<T>& list, const std::string& description, auto&& fill) {
    T record;
    // Grades count from 1 in each list on its own: the first record of an empty list gets 1, the
    // next 2. The order of the calls in the constructor therefore decides the grade numbers.
    record.Grade = static_cast<int32_t>(list.size()) + 1;
    record.Description = description;
    fill(record);
    list.push_back(record);
}

// The small content the numbers of the collectors are checked on.
struct AbilitiesContent {
    std::shared_ptr<SessionUpgradeAbilitiesConfig> grades = std::make_shared<SessionUpgradeAbilitiesConfig>();
    std::shared_ptr<DefaultAbilitiesConfig> defaults = std::make_shared<DefaultAbilitiesConfig>();
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<CharactersEquipmentsConfig> skins = std::make_shared<CharactersEquipmentsConfig>();
    std::shared_ptr<TalentsUpgradeConfig> talents = std::make_shared<TalentsUpgradeConfig>();
    // The constructor puts nothing in here, nor in the level progress below; a test that needs
    // either has to fill it through its adjust function.
    std::shared_ptr<UpgradeSupportAbilitiesConfig> support = std::make_shared<UpgradeSupportAbilitiesConfig>();
    std::shared_ptr<IconsConfig> icons = std::make_shared<IconsConfig>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<LevelProgressData> progress = std::make_shared<LevelProgressData>();
    std::shared_ptr<Scenes::Game::SubLevelsController> stages = std::make_shared<Scenes::Game::SubLevelsController>();

    Mossgate::Tools::AbilitiesSources Sources() const {
        // Filled by position, so the order must follow the fields of AbilitiesSources, which
        // differs from the order of the members above.
        return {icons, defaults, grades, talents, support, guns, skins, player, progress, stages};
    }
    // The content, the sections and the stages with the meta value queries and the session's
    // abilities, into a container that binds more around them.
    void Bind(Platform::Container& c, Platform::Random& random) const { Mossgate::Tools::AbilitiesBattle::Bind(c, Sources(), random); }

    AbilitiesContent() {
        icons->SelectTextBaseColor = Platform::Color{1.0f, 0.0f, 0.0f, 1.0f};
        // Gun: 40 damage, critical 0.5, chance 0.05, cooldown 1.5 less two bought grades of 0.2 and 0.1.
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        gun.Damage = 40;
        gun.CriticalDamagePercent = 0.5f;
        gun.CriticalDamageChance = 0.05f;
        gun.CartridgesCount = 10;
        gun.AttackDistance = 8.0f;
        gun.Cooldown = 1.5f;
        // The two grades take off 0.3 together, which brings the cooldown of 1.5 down to 1.2 when
        // both count.
        for (float minus : {0.2f, 0.1f}) {
            GunsUpgradeConfig grade;
            grade.MinusCooldown = minus;
            gun.GunUpgradeConfigs.push_back(grade);
        }
        // The local gun is copied here, so its upgrade grades have to be in it before this line.
        guns->GunsConfigs.push_back(gun);
        // Uses the same gun type as the config above; progress under another type would not belong
        // to this gun.
        player->GunsProgress[GunsType::Gun01] = 1;
        CharacterSkinConfig skin;
        skin.CharacterType = CharacterType::CharacterType01;
        skin.Health = 100;
        skin.Repair = 2;
        skins->CharactersEquipmentsConfigs.push_back(skin);
        // One bought talent: +5 % critical chance.
        UpgradeConfigGroup group;
        auto chance = std::make_shared<CriticalDamageChanceGlobalUpgradeConfig>();
        // Written in whole percent, unlike the gun's chance, where 0.05 stands for 5 %.
        chance->PlusCriticalDamageChancePercent = 5;
        group.AbilitiesList.push_back({chance});
        talents->DefaultTalentsUpgradeConfigGroups.push_back(group);
        player->DefaultTalentsProgress.Value(1);

        // These base values are what the fire ball grades further down are worked out from, so
        // changing one shifts the expected numbers of tests that use them.
        auto fireBall = std::make_shared<FireBallDefaultConfig>();
        fireBall->Damage = 20;
        fireBall->DamageToNear = 5;
        fireBall->Radius = 2.0f;
        fireBall->CooldownSec = 10.0f;
        defaults->DefaultAbilitiesConfigs.push_back(fireBall);
        auto freeze = std::make_shared<FreezeDefaultConfig>();
        freeze->Damage = 10;
        freeze->Duration = 2.0f;
        freeze->Count = 1;
        freeze->CooldownSec = 12.0f;
        defaults->DefaultAbilitiesConfigs.push_back(freeze);
        auto hyper = std::make_shared<HyperAttackDefaultConfig>();
        hyper->ExplosionsCount = 3;
        hyper->Count = 2;
        defaults->DefaultAbilitiesConfigs.push_back(hyper);
        // This ability and the four after it keep the values their config types start with; only
        // the three above have numbers fixed here.
        defaults->DefaultAbilitiesConfigs.push_back(std::make_shared<BlastWaveDefaultConfig>());
        defaults->DefaultAbilitiesConfigs.push_back(std::make_shared<IceBallDefaultConfig>());
        defaults->DefaultAbilitiesConfigs.push_back(std::make_shared<LightningDefaultConfig>());
        defaults->DefaultAbilitiesConfigs.push_back(std::make_shared<SawDefaultConfig>());
        defaults->DefaultAbilitiesConfigs.push_back(std::make_shared<ToxicBallDefaultConfig>());

        // The cooldown share is set to zero outright, so the first grade changes no cooldown
        // whatever value the record starts with.
        AddGrade(grades->FireBallConfigs, "Throws a ball of {damage} damage", [](auto& r) { r.CooldownPercent = 0.0f; });
        AddGrade(grades->FireBallConfigs, "+{damage} damage, +{damage_near} near, -{cooldown}% cooldown", [](auto& r) {
            // Shares are fractions: a quarter of the base damage of 20 is 5, a tenth of the near
            // damage of 5 is 0.5, and a tenth of the 10 second cooldown is 1 second. The radius is
            // a plain addition, from 2.0 to 2.5.
            r.DamagePercent = 0.25f;
            r.DamageNearPercent = 0.1f;
            r.PlusRadius = 0.5f;
            r.CooldownPercent = 0.1f;
        });
        AddGrade(grades->CriticalDamageChanceConfigs, "+{critical_damage_chance}% chance",
                 [](auto& r) { r.CriticalDamageChancePercent = 0.5f; });
        AddGrade(grades->DamageReflectionConfigs, "{damage_reflection}% reflected", [](auto& r) { r.DamageReflectionPercent = 0.3f; });
        // With the 0.3 of the first grade the plain sum is 1.2, more than the whole. Smaller
        // numbers would no longer take the pair past 100 %.
        AddGrade(grades->DamageReflectionConfigs, "{damage_reflection}% reflected", [](auto& r) { r.DamageReflectionPercent = 0.9f; });
        AddGrade(grades->AcceleratedExperienceConfigs, "+{accelerated_experience}%",
                 [](auto& r) { r.AcceleratedExperiencePercent = 0.1f; });
        // Differs from the first grade's 0.1, so a total shows which grades were counted: 0.1,
        // 0.05 or 0.15 for both.
        AddGrade(grades->AcceleratedExperienceConfigs, "+{accelerated_experience}%",
                 [](auto& r) { r.AcceleratedExperiencePercent = 0.05f; });
        AddGrade(grades->AdditionalDamageConfigs, "+{damage}", [](auto& r) { r.AdditionalDamagePercent = 0.25f; });
        // Two equal quarters tell adding from compounding: on the gun's 40 damage, adding the
        // shares gives 60, while applying 1.25 twice gives 62.5.
        AddGrade(grades->AdditionalDamageConfigs, "+{damage}", [](auto& r) { r.AdditionalDamagePercent = 0.25f; });
        AddGrade(grades->AcceleratedCooldownConfigs, "-{accelerated_cooldown}%", [](auto& r) { r.AcceleratedCooldownPercent = 0.1f; });
        // A fifth of the skin's 100 health is 20.
        AddGrade(grades->AdditionalHealthConfigs, "+{health} hp", [](auto& r) { r.PlusAdditionalHealthPercent = 0.2f; });
        AddGrade(grades->AttackDistanceConfigs, "+{attack_distance}%", [](auto& r) { r.AcceleratedAttackDistancePercent = 0.25f; });
        // On the gun's distance of 8, adding the two shares gives 10.8 and compounding them gives
        // 11, so the two ways can be told apart here too.
        AddGrade(grades->AttackDistanceConfigs, "+{attack_distance}%", [](auto& r) { r.AcceleratedAttackDistancePercent = 0.1f; });
        AddGrade(grades->AcceleratedActiveAbilityConfigs, "{accelerated_active_ability}%",
                 [](auto& r) { r.AcceleratedActiveAbilityPercent = 0.2f; });
        // Goes past the whole as the reflection pair does: 0.2 and 0.9 add up to 1.1.
        AddGrade(grades->AcceleratedActiveAbilityConfigs, "{accelerated_active_ability}%",
                 [](auto& r) { r.AcceleratedActiveAbilityPercent = 0.9f; });
        AddGrade(grades->CriticalDamageConfigs, "+{critical_damage}%", [](auto& r) { r.PlusCriticalDamagePercent = 0.5f; });
        AddGrade(grades->FreezeSettings, "{duration} s, {damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
        AddGrade(grades->FreezeSettings, "+{count} zone", [](auto& r) {
            // Added to the default count of 1, this makes two zones.
            r.PlusCount = 1;
            r.CooldownPercent = 0.0f;
        });
        AddGrade(grades->HyperAttackSettings, "{explosion_count} x {damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
        AddGrade(grades->HyperAttackSettings, "+{explosion_count} +{count}", [](auto& r) {
            // The counts grow by addition from the defaults of 3 and 2: five explosions and a
            // count of three.
            r.PlusExplosionsCount = 2;
            r.PlusCount = 1;
            r.DamagePercent = 5.0f; // even a huge share leaves the counts to additions
            r.CooldownPercent = 0.0f;
        });
        // Two neutral grades for the other boosters, so the offers can draw them; the saw has none.
        for (int i = 0; i < 2; ++i) {
            // Each round adds one grade to each of the four lists, which are empty until now, so
            // they end up with grades 1 and 2.
            AddGrade(grades->BlastWaveSettings, "{damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
            AddGrade(grades->LightingConfigs, "{damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
            AddGrade(grades->IceBallConfigs, "{duration}", [](auto& r) { r.CooldownPercent = 0.0f; });
            AddGrade(grades->ToxicBallConfigs, "{damage}", [](auto& r) { r.CooldownPercent = 0.0f; });
        }
        AddGrade(grades->AcceleratedRepairConfigs, "+{repair}%", [](auto& r) { r.AcceleratedHealthRepairPerSecondPercent = 0.5f; });

        LevelData level;
        // The stages get a list with one default level, so they are not left empty when the
        // sources are handed over.
        stages->Initialize(0, {level});
    }
};

// A battle's abilities over that content, as the battle container binds them.
struct AbilitiesBattle {
    using Adjust = std::function<void(AbilitiesContent&)>;
    // The order of these three members matters: they are constructed as declared, the run is built
    // from the content, and the reference is bound to the generator inside the run.
    AbilitiesContent content;
    Mossgate::Tools::AbilitiesBattle run;
    Platform::Random& random;

    explicit AbilitiesBattle(Adjust adjust = {}) : run(Sources(content, adjust), 7), random(run.random) {}

    template <class T>
    T& Get() {
        return run.Get<T>();
    }
    SessionAbilitiesController& Owned() { return Get<SessionAbilitiesController>(); }
    SessionAbilitiesUpgradingController& Offers() { return Get<SessionAbilitiesUpgradingController>(); }
    // Takes the card of the next grade.
    void Take(AbilityType type) { Offers().SelectAbility(Offers().GetAbilitiesUpgradingData(type, run.Owned())); }

private:
    // Static because it runs while the members are still being initialized; it touches nothing but
    // the content, which is already constructed by then.
    static Mossgate::Tools::AbilitiesSources Sources(AbilitiesContent& content, const Adjust& adjust) {
        // An empty function tests false and is skipped; calling it would throw. The adjustment
        // comes before the sources are gathered, so the run is built from the changed content.
        if (adjust) {
            adjust(content);
        }
        return content.Sources();
    }
};

} // namespace BattleTest

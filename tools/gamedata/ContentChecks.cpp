/*
 * Checks the game's content for faults and estimates how a new player would progress through it.
 * Both jobs load the configs and read the level packs through ReadPacks, and both build each
 * group's experience curve with BuildCurve. VerifyContent gathers faults as texts, so one run
 * shows as many as it can. EstimateBalance plays the groups in order with a model gun and wallet
 * that carry over from group to group; PrintBalance prints its report. Each of them opens a log
 * scope of its own before it loads anything.
 */
#include "tools/gamedata/ContentChecks.h"

#include "core/util/ParsingExtension.h"
#include "gamedata/abilities/AbilityUtils.h"
#include "gamedata/configs/GameConfigs.h"
#include "gamedata/experience/InGameExperienceConfig.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/vocabularies/ParametersType.h"
#include "meta/PlayerExperienceConfig.h"
#include "meta/UpgradeBuyer.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Numbers.h"
#include "platform/crypto/Sha256.h"
#include "platform/io/Resources.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace Mossgate::Tools {

namespace {

using namespace Veltrane::App;
namespace fs = std::filesystem;
using Scenes::Game::UnitSettings;

// A pack's name serves as its folder and as its file prefix: "main" leads to
// Levels/main/main_levels_groups_info. The order counts in the balance estimate, where the second
// pack starts with what the player gained in the first.
constexpr const char* Packs[] = {"main", "loop"};

std::string Name(auto value) { return Platform::Enums::ToString(value); }

// Lines of the given level and above, written as they are.
class LevelSink final : public Platform::ILogSink {
public:
    // The stream and the counter belong to the caller and are held by reference. This lets the
    // caller read the count after the run, but both must outlive the sink.
    LevelSink(std::ostream& out, Platform::LogLevel least, size_t& count) : _out(out), _least(least), _count(count) {}
    void Write(Platform::LogLevel level, std::string_view text) override {
        if (level >= _least) {
            _out << text << "\n";
            ++_count;
        }
    }

private:
    std::ostream& _out;
    Platform::LogLevel _least;
    size_t& _count;
};

// One pack as its built-in files give it.
struct PackLevels {
    std::string Pack;
    std::vector<std::vector<std::shared_ptr<LevelData>>> Groups;
    std::vector<std::string> Faults;
};

// Reads the index of a pack and then each level it lists. Problems with single levels become
// Faults and reading goes on, so the result can hold fewer levels than the index names. An index
// that does not parse is different: its exception leaves this function.
PackLevels ReadPack(const Platform::Resources& resources, const std::string& pack) {
    PackLevels levels{pack};
    const std::string folder = "Levels/" + pack + "/";
    const auto indexText = resources.LoadText(folder + pack + "_levels_groups_info");
    if (!indexText) {
        levels.Faults.push_back(pack + ": no built-in groups index");
        return levels;
    }
    const auto index = Veltrane::Core::LevelsGroupsInfo::Parse(*indexText);
    std::set<std::string> hashes;
    int32_t flat = 0;
    for (const auto& group : index.LevelsGroups) {
        // The group is added before its levels are read, so it keeps its index number even if all
        // of them fail. The reference stays valid through the inner loop, because the outer vector
        // grows only at the next group.
        auto& levelsOfGroup = levels.Groups.emplace_back();
        for (const auto& hash : group) {
            // Files are numbered across the whole pack, not within a group: with groups of three
            // and two levels, the second group starts at level_3.
            const std::string file = folder + "level_" + std::to_string(flat);
            if (!hashes.insert(hash).second) {
                levels.Faults.push_back(pack + ": the hash " + hash + " stands twice in the groups index");
            }
            const auto text = resources.LoadText(file);
            if (!text || text->empty()) {
                levels.Faults.push_back(pack + ": level " + hash + " has no built-in file " + file);
            } else {
                try {
                    // The level is stored before its hash is compared, so a level with a wrong
                    // hash is reported but still takes part in the later checks and in the
                    // estimate.
                    levelsOfGroup.push_back(std::make_shared<LevelData>(LevelData::Parse(*text)));
                    const std::string actual = Platform::Sha256::LevelHash(*text, flat);
                    if (actual != hash) {
                        levels.Faults.push_back(pack + ": " + file + " hashes to " + actual + ", the index says " + hash);
                    }
                } catch (const std::exception& e) {
                    levels.Faults.push_back(pack + ": " + file + ": " + e.what());
                }
            }
            // The number advances for missing and broken files too; otherwise every later hash
            // would be compared with the wrong file.
            ++flat;
        }
    }
    return levels;
}

std::vector<PackLevels> ReadPacks(const fs::path& content) {
    const Platform::Resources resources(content / "resources");
    std::vector<PackLevels> packs;
    for (const char* pack : Packs) {
        packs.push_back(ReadPack(resources, pack));
    }
    return packs;
}

// The curve a battle of the group builds; nullopt with the reason when it would not build.
struct GroupCurve {
    std::vector<int32_t> Ends;
    int64_t TotalExperience = 0;
    std::string Fault;
};

// Collects the experience records of a group's levels and sums what its units are worth, then
// builds the curve from both. Fault stays empty on success. TotalExperience is filled in either
// case, so callers can print it beside the fault.
GroupCurve BuildCurve(const std::vector<std::shared_ptr<LevelData>>& group, const InGameExperienceConfig& weights) {
    GroupCurve curve;
    std::vector<LevelExperienceData> records;
    int32_t maxLevel = 0;
    for (const auto& level : group) {
        // Levels with a default record add nothing to the curve's settings, but their units still
        // count towards the total below.
        if (!level->LevelExperienceData.IsDefault()) {
            records.push_back(level->LevelExperienceData);
            maxLevel = std::max(maxLevel, level->LevelExperienceData.MaxLevel);
        }
        for (const auto& entry : level->UnitSettings) {
            curve.TotalExperience +=
                static_cast<int64_t>(entry->Count) * weights.ExperienceWeight(entry->UnitType) * InGameExperienceConfig::XpPerEnemy;
        }
    }
    if (records.empty()) {
        curve.Fault = "no level of the group has experience data";
        return curve;
    }
    if (maxLevel < 2) {
        curve.Fault = "the largest MaxLevel is " + std::to_string(maxLevel) + ", a curve needs 2";
        return curve;
    }
    try {
        InGameExperienceConfig config;
        // Initialize takes a 32-bit total, so the 64-bit sum is capped at the largest such value
        // instead of wrapping to a wrong or negative one.
        config.Initialize(records, static_cast<int32_t>(std::min<int64_t>(curve.TotalExperience, std::numeric_limits<int32_t>::max())));
        for (const auto& stage : config.ExperienceStages()) {
            curve.Ends.push_back(stage.Value);
        }
        // A target the solver cannot bracket is only logged: the table is built at a bound.
        const int32_t target = static_cast<int32_t>(std::ceil(config.Buffer() * static_cast<float>(curve.TotalExperience)));
        // The returned growth is dropped; the call is made for the log line it may write. If that
        // line is an error, the sink in VerifyContent prints and counts it, so the check fails
        // even with an empty Fault. The target is rounded up: a buffer of 0.9 and a total of 101
        // give 91.
        InGameExperienceConfig::FindGrowthP(config.BaseLevelXp(), config.XpPerGroupLevelsPercent(), 5, config.MaxLevel(), 1, target, 1e-6,
                                            200);
    } catch (const std::exception& e) {
        curve.Fault = e.what();
    }
    return curve;
}

// Placeholders a description may hold: the parameter texts, and of those only the ones its
// reader fills when `filled` is given (a placeholder nobody fills stays on the card as written).
void CheckPlaceholders(const std::string& where, const std::string& text, std::vector<std::string>& faults,
                       const std::set<std::string_view>* filled = nullptr) {
    // ParseCurlyBraces also writes a rewritten text into this variable; only the list of names it
    // returns is used here.
    std::string numbered;
    for (const auto& [name, index] : Veltrane::Core::ParsingExtension::ParseCurlyBraces(text, numbered)) {
        // The first test catches names that are no parameter at all, the second those that are
        // real but that this particular reader does not fill. With a null `filled` only the first
        // applies.
        if (!Platform::Enums::FromText<ParametersType>(name)) {
            faults.push_back(where + ": the placeholder {" + name + "} is no parameter");
        } else if (filled != nullptr && !filled->contains(name)) {
            faults.push_back(where + ": nothing fills {" + name + "}");
        }
    }
}

// What each ability's card collector fills: for a first grade (an active ability shows its
// starting values) and for the grades after it.
struct CardParameters {
    // The views point at string literals in CardParametersOf, which live as long as the program.
    // Texts built at run time must not be put here.
    std::set<std::string_view> First;
    std::set<std::string_view> Later;
};

// The table is built once, on the first call. at() throws for an ability without a row, so each
// ability that AbilityUtils lists as passive or active needs one here.
const CardParameters& CardParametersOf(AbilityType ability) {
    static const std::map<AbilityType, CardParameters> table = [] {
        std::map<AbilityType, CardParameters> t;
        const std::pair<AbilityType, const char*> passive[] = {
            {AbilityType::CriticalDamage, "critical_damage"},
            {AbilityType::AdditionalHealth, "health"},
            {AbilityType::AcceleratedCooldown, "accelerated_cooldown"},
            {AbilityType::AdditionalDamage, "damage"},
            {AbilityType::AcceleratedRepair, "repair"},
            {AbilityType::AcceleratedExperience, "accelerated_experience"},
            {AbilityType::AcceleratedActiveAbility, "accelerated_active_ability"},
            {AbilityType::AttackDistance, "attack_distance"},
            {AbilityType::CriticalDamageChance, "critical_damage_chance"},
            {AbilityType::DamageReflection, "damage_reflection"},
        };
        for (const auto& [type, name] : passive) {
            // A passive ability fills the same single placeholder on its first card and on the
            // later ones.
            t[type] = {{name}, {name}};
        }
        // The first set is for grade 1, the second for the grades after it. For FireBall, {radius}
        // in the text of grade 1 is reported as unfilled, while in grade 2 it passes.
        t[AbilityType::BlastWave] = {{"damage", "throw_distance"}, {"damage", "throw_distance", "radius", "cooldown"}};
        t[AbilityType::FireBall] = {{"damage"}, {"damage", "damage_near", "radius", "cooldown"}};
        t[AbilityType::Freeze] = {{"duration", "damage"}, {"damage", "duration", "radius", "count", "cooldown"}};
        t[AbilityType::HyperAttack] = {{"explosion_count", "damage"}, {"damage", "explosion_count", "radius", "count", "cooldown"}};
        t[AbilityType::IceBall] = {{"duration"}, {"duration", "radius", "cooldown"}};
        t[AbilityType::Lightning] = {{"damage"}, {"damage", "count", "cooldown"}};
        t[AbilityType::Saw] = {{"damage"}, {"damage", "count", "cooldown"}};
        t[AbilityType::ToxicBall] = {{"duration", "damage"}, {"damage", "damage_near", "duration", "radius", "cooldown"}};
        return t;
    }();
    return table.at(ability);
}

template <class List>
float SumOf(const List& list, auto member) {
    float sum = 0;
    for (const auto& record : list) {
        sum += record.*member;
    }
    return sum;
}

// Goes through the loaded configs one after another and adds a line for each fault instead of
// stopping at the first. An empty result means that none of these checks found anything.
std::vector<std::string> CheckConfigs(const GameConfigs& configs) {
    std::vector<std::string> faults;
    if (configs.Rewards->GetResourcePrice(CurrenciesType::Revives) == nullptr) {
        faults.push_back("rewards_config.json: no price of a revive");
    }
    const auto& session = *configs.SessionUpgradeAbilities;
    for (const auto& list : {AbilityUtils::PassiveAbilities(), AbilityUtils::ActiveAbilities()}) {
        for (const AbilityType ability : list) {
            const int32_t max = session.GetMaxGrade(ability);
            if (max < 1) {
                faults.push_back("session_upgrade_abilities: " + Name(ability) + " has no grade");
            }
            // Grades have to run from 1 to the maximum without a hole. If the maximum is 4 and
            // grade 3 has no record, that is reported once and the loop ends, so grade 4's text is
            // left unchecked until the hole is closed.
            for (int32_t grade = 1; grade <= max; ++grade) {
                const auto* record = session.GetAbilitySettings(ability, grade);
                if (record == nullptr) {
                    faults.push_back("session_upgrade_abilities: the grades of " + Name(ability) + " are not 1 to " + std::to_string(max) +
                                     " (no grade " + std::to_string(grade) + ")");
                    break;
                }
                const auto& card = CardParametersOf(ability);
                CheckPlaceholders("session_upgrade_abilities: " + Name(ability) + " grade " + std::to_string(grade), record->Description,
                                  faults, grade == 1 ? &card.First : &card.Later);
            }
        }
    }
    // Shares that add up over the grades of a battle: a wall reflecting all damage, or free
    // boosters, would end the game's pressure.
    if (SumOf(session.DamageReflectionConfigs, &DamageReflectionSessionConfig::DamageReflectionPercent) > 0.5f) {
        faults.push_back("session_upgrade_abilities: damage_reflection adds up to more than 0.5");
    }
    // Here a sum of exactly 1 is already a fault, since nothing would be left of the cooldown; a
    // reflection of exactly 0.5 above still passes.
    if (SumOf(session.AcceleratedActiveAbilityConfigs, &AcceleratedActiveAbilitySessionConfig::AcceleratedActiveAbilityPercent) >= 1.0f) {
        faults.push_back("session_upgrade_abilities: accelerated_active_ability adds up to 1 or more");
    }
    if (SumOf(session.AcceleratedExperienceConfigs, &AcceleratedExperienceSessionConfig::AcceleratedExperiencePercent) >= 1.0f) {
        faults.push_back("session_upgrade_abilities: accelerated_experience adds up to 1 or more");
    }
    for (const auto& ability : configs.DefaultAbilities->DefaultAbilitiesConfigs) {
        // The support window shows these as written.
        static const std::set<std::string_view> none;
        // An empty set is not the same as null: with it each known parameter is reported as
        // unfilled, so these texts may hold no placeholder at all.
        CheckPlaceholders("default_abilities: " + Name(ability->AbilityType), ability->Description, faults, &none);
    }
    // The support screen fills a grade's own bonuses, by ability.
    static const std::map<AbilityType, std::set<std::string_view>> supportParameters{
        {AbilityType::BlastWave, {"damage", "throw_distance", "cooldown"}},
        {AbilityType::FireBall, {"damage", "damage_near", "cooldown"}},
        {AbilityType::Freeze, {"damage", "duration", "count", "cooldown"}},
        {AbilityType::HyperAttack, {"damage", "explosion_count", "count", "cooldown"}},
        {AbilityType::IceBall, {"duration", "cooldown"}},
        {AbilityType::Lightning, {"damage", "count", "cooldown"}},
        {AbilityType::Saw, {"damage", "count", "cooldown"}},
        {AbilityType::ToxicBall, {"damage", "damage_near", "explosion_count", "duration", "cooldown"}},
    };
    for (const auto& group : configs.UpgradeSupportAbilities->ConfigGroups) {
        for (const auto& wrapper : group.AbilitiesList) {
            if (wrapper.UpgradeConfig) {
                const auto filled = supportParameters.find(wrapper.UpgradeConfig->AbilityType);
                // An ability without a row in the table above passes null, and then only the
                // placeholder names themselves are checked.
                CheckPlaceholders("upgrade_support_abilities: " + wrapper.UpgradeConfig->Title, wrapper.UpgradeConfig->Description, faults,
                                  filled != supportParameters.end() ? &filled->second : nullptr);
            }
        }
    }
    // The equipment screens fill a grade's bonuses; any other name fails the screen.
    static const std::set<std::string_view> gunParameters{"damage",           "critical_damage", "critical_damage_chance",
                                                          "cartridges_count", "attack_distance", "accelerated_cooldown"};
    static const std::set<std::string_view> skinParameters{"health", "repair"};
    for (const auto& gun : configs.GunsEquipments->GunsConfigs) {
        const std::string name = "guns_equipments: " + Name(gun.GunType);
        if (gun.CriticalDamageChance <= 0 || gun.CriticalDamagePercent <= 0 || gun.Cooldown <= 0 || gun.CartridgesCount < 1) {
            faults.push_back(name + ": critical chance, critical damage and cooldown must be above 0 and the magazine at least 1");
        }
        // Follows the cooldown through all grades and judges only the end value. A gun with 0.5
        // and three grades of 0.2 each ends at -0.1 and is reported; with two such grades it ends
        // at 0.1 and passes.
        float cooldown = gun.Cooldown;
        for (size_t i = 0; i < gun.GunUpgradeConfigs.size(); ++i) {
            const auto& grade = gun.GunUpgradeConfigs[i];
            const std::string where = name + " grade " + std::to_string(i + 1);
            // A negative change lengthens the cooldown, as an author may; only the floor is checked.
            cooldown -= grade.MinusCooldown;
            CheckPlaceholders(where, grade.Description, faults, &gunParameters);
        }
        if (cooldown <= 0) {
            faults.push_back(name + ": the grades take the whole cooldown away");
        }
    }
    for (const auto& skin : configs.CharactersEquipments->CharactersEquipmentsConfigs) {
        for (size_t i = 0; i < skin.CharacterEquipmentUpgradeConfigs.size(); ++i) {
            CheckPlaceholders("characters_equipments: " + Name(skin.CharacterType) + " grade " + std::to_string(i + 1),
                              skin.CharacterEquipmentUpgradeConfigs[i].Description, faults, &skinParameters);
        }
    }
    // A talent of a type no value sums would be paid for and do nothing.
    static const std::set<AbilityType> summedTalents{AbilityType::AdditionalDamage,     AbilityType::CriticalDamage,
                                                     AbilityType::CriticalDamageChance, AbilityType::AdditionalHealth,
                                                     AbilityType::AcceleratedRepair,    AbilityType::None};
    // One check for both talent lists, which differ in type but have the same shape; `line` names
    // the list in the message. AbilityType::None is in the allowed set, so a talent of that type
    // is not reported.
    const auto checkTalents = [&](const auto& groups, const char* line) {
        for (const auto& group : groups) {
            for (const auto& wrapper : group.AbilitiesList) {
                if (wrapper.UpgradeConfig && !summedTalents.contains(wrapper.UpgradeConfig->AbilityType)) {
                    faults.push_back(std::string("talents_upgrade: the ") + line + " talent " + wrapper.UpgradeConfig->Title + " is of " +
                                     Name(wrapper.UpgradeConfig->AbilityType) + ", which nothing sums");
                }
            }
        }
    };
    checkTalents(configs.TalentsUpgrade->DefaultTalentsUpgradeConfigGroups, "default");
    checkTalents(configs.TalentsUpgrade->SpecialTalentsUpgradeConfigGroups, "special");
    // The talents tab scrolls by the next two default talents and the next special one.
    if (configs.TalentsUpgrade->GetTotalDefaultAbilitiesCount() < 2 || configs.TalentsUpgrade->GetTotalSpecialAbilitiesCount() < 1) {
        faults.push_back("talents_upgrade: the tree needs at least two default talents and one special talent");
    }
    // The menu's cells look each icon up when they are made: a missing one throws at a click.
    const auto checkIcon = [&](const std::string& what, const auto& lookup) {
        // Only whether the lookup throws matters; its result is dropped. The lambda runs at once,
        // so the loop variables it captures by reference are still alive.
        try {
            lookup();
        } catch (const std::exception&) {
            faults.push_back("icons_config: no icon of " + what);
        }
    };
    const IconsConfig& icons = *configs.Icons;
    for (const auto& gun : configs.GunsEquipments->GunsConfigs) {
        checkIcon(Name(gun.GunType), [&] { icons.GetGunIconConfig(gun.GunType); });
    }
    for (const auto& skin : configs.CharactersEquipments->CharactersEquipmentsConfigs) {
        checkIcon(Name(skin.CharacterType), [&] { icons.GetCharactersIconConfig(skin.CharacterType); });
    }
    for (const auto& group : configs.UpgradeSupportAbilities->ConfigGroups) {
        // Looks at the first entry of a group, whose ability stands for the whole group here. The
        // test for an empty list has to come first, because front() needs an element.
        if (!group.AbilitiesList.empty() && group.AbilitiesList.front().UpgradeConfig) {
            const AbilityType type = group.AbilitiesList.front().UpgradeConfig->AbilityType;
            checkIcon(Name(type), [&] { icons.GetAbilityIconConfig(type); });
        }
    }
    // Goes through every member of the enum, so a newly added parameter is reported until it has
    // an icon.
    for (const auto& member : Platform::Enums::Members<ParametersType>()) {
        checkIcon(std::string(member.text), [&] { icons.GetParametersIconConfig(member.value); });
    }
    return faults;
}

// ---- the balance estimate ----

// The reward class of a unit kind; nothing for the kinds the reward table has no class for.
std::optional<UnitDifficultType> RewardClass(UnitType unit) {
    switch (unit) {
    case UnitType::Default:
    case UnitType::SnowMan:
    case UnitType::ToxicMan: return UnitDifficultType::Grunt;
    case UnitType::HelmetMan:
    case UnitType::BigGuy:
    case UnitType::ShowMan: return UnitDifficultType::Elite;
    // No value is not the same as a reward of zero: EstimateBalance lists such a kind among those
    // that pay nothing.
    default: return std::nullopt;
    }
}

// The estimate's model of the player's gun. It starts from the first gun's config and is changed
// in place by ApplyGunGrade and ApplyDefaultTalent. The critical damage and chance are fractions,
// so 0.2 means 20 percent.
struct Gun {
    double Damage = 0;
    double CriticalDamage = 0;
    double CriticalChance = 0;
    double Magazine = 1;
    double Distance = 0;
    double Cooldown = 0;

    // The average over normal and critical hits: 10 damage with a chance of 0.2 and a critical
    // bonus of 0.5 give 10 * (1 + 0.1) = 11. The chance is clamped because grades and talents can
    // add up to more than 1.
    double MeanDamage() const { return Damage * (1 + std::clamp(CriticalChance, 0.0, 1.0) * CriticalDamage); }
    double ShotsPerSecond() const {
        // The rate over a whole magazine, reload included. With 10 cartridges, 0.5 seconds per
        // shot for cooldown and aiming, and a reload of 2 seconds, 10 shots take 7 seconds, about
        // 1.43 per second. A cooldown that grades pushed below 0 counts as 0.
        return Magazine / (Magazine * (std::max(0.0, Cooldown) + BalanceModel::AimSeconds) + BalanceModel::ReloadSeconds);
    }
    double Dps() const { return MeanDamage() * ShotsPerSecond(); }
    // Whole shots at the mean damage: a health of 25 against a mean of 11 takes 3, and the damage
    // left over is lost. Even a unit without health costs one shot.
    double Shots(int32_t health) const { return std::max(1.0, std::ceil(health / MeanDamage())); }
};

struct Batches {
    std::vector<std::pair<double, int32_t>> List; // (delay after it, units)
    // Despite its name this is no wave number: it is the position in the pacing lists at which the
    // next generator goes on.
    size_t NextWave = 0;
};

// The spawner's batches of one generator: wave lists in first-met order, a batch never spans two
// waves, the pacing index runs on over both generators.
Batches SpawnBatches(const LevelData& level, bool finish, size_t firstIndex) {
    // A vector keeps the waves in the order they are first met; a map would sort them by number.
    std::vector<std::pair<int32_t, int32_t>> waves; // wave number, units
    for (const auto& entry : level.UnitSettings) {
        if (entry->IsFinishWave != finish) {
            continue;
        }
        auto it = std::find_if(waves.begin(), waves.end(), [&](const auto& w) { return w.first == entry->WaveNumber; });
        if (it == waves.end()) {
            waves.emplace_back(entry->WaveNumber, 0);
            it = waves.end() - 1;
        }
        it->second += entry->Count;
    }
    // Past the end of a pacing list its last value repeats, and an empty list gives the fallback.
    auto at = [](const auto& list, size_t i, auto fallback) { return list.empty() ? fallback : list[std::min(i, list.size() - 1)]; };
    Batches batches;
    size_t index = firstIndex;
    for (auto [wave, left] : waves) {
        // Splits a wave into batches: 10 units with densities 3 and 5 become 3, 5 and 2, the third
        // batch using the repeated 5. The index is then 3, and the next wave goes on from there
        // instead of starting over.
        while (left > 0) {
            // The lower bound of 1 is what ends the loop: a density of 0 or less would never
            // reduce the units left.
            const int32_t size = std::clamp<int32_t>(at(level.SpawnDensityRanges, index, 1), 1, 25);
            const int32_t units = std::min(size, left);
            batches.List.emplace_back(at(level.SpawnDelayRanges, index, 1.0f), units);
            left -= units;
            ++index;
        }
    }
    batches.NextWave = index;
    return batches;
}

// One generator's part of a stage: all its shooting, or its spawning, the walk into reach and
// the last batch, whichever takes longer.
double GeneratorSeconds(const LevelData& level, bool finish, const Batches& batches, const Gun& gun) {
    double shots = 0;
    // Starts at the largest double so that the first unit replaces it. If no entry has units,
    // there are no batches either, and the function returns before this value is used.
    double slowest = std::numeric_limits<double>::max();
    int32_t toughest = 0;
    for (const auto& entry : level.UnitSettings) {
        if (entry->IsFinishWave == finish && entry->Count > 0) {
            shots += entry->Count * gun.Shots(entry->Health);
            // The floor of 0.1 keeps the walking time finite for a unit with a speed of zero.
            slowest = std::min<double>(slowest, std::max(0.1f, entry->Speed));
            toughest = std::max(toughest, entry->Health);
        }
    }
    if (batches.List.empty()) {
        return 0;
    }
    double spawning = 0;
    // The delay of the last batch is left out, because nothing spawns after it.
    for (size_t i = 0; i + 1 < batches.List.size(); ++i) {
        spawning += batches.List[i].first;
    }
    // A gun that reaches beyond the lane needs no walk, hence the floor of 0.
    const double walk = std::max(0.0, (BalanceModel::LaneLength - gun.Distance) / slowest);
    // Treats every unit of the last batch as the toughest one met, a cautious figure for mixed
    // waves.
    const double last = batches.List.back().second * gun.Shots(toughest) / gun.ShotsPerSecond();
    // Either the shooting or the spawning sets the pace. For 100 shots at 2 per second the
    // shooting takes 50 seconds; with 30 of spawning, 10 of walking and 8 for the last batch the
    // other side takes 48, so the result is 50.
    return std::max(shots / gun.ShotsPerSecond(), spawning + walk + last);
}

// The main waves have to be computed first, since the finish waves carry on at their pacing index.
// A stage without finish waves skips both their time and the wait before them.
double StageSeconds(const LevelData& level, const Gun& gun) {
    const Batches main = SpawnBatches(level, false, 0);
    const Batches finish = SpawnBatches(level, true, main.NextWave);
    double seconds = BalanceModel::StageStartSeconds + GeneratorSeconds(level, false, main, gun);
    if (!finish.List.empty()) {
        seconds += BalanceModel::FinishWaveWaitSeconds + GeneratorSeconds(level, true, finish, gun);
    }
    return seconds;
}

// A worst case: the largest batch, with each of its units dealing the highest damage found in the
// level, even if no batch looks like that. Without any density the batch counts as one unit.
double WallDps(const LevelData& level) {
    int32_t batch = 1;
    for (const int32_t density : level.SpawnDensityRanges) {
        batch = std::max(batch, density);
    }
    int32_t damage = 0;
    for (const auto& entry : level.UnitSettings) {
        damage = std::max(damage, entry->Damage);
    }
    return batch * damage / BalanceModel::UnitAttackDelay;
}

// Used both for what the player owns and for what an upgrade costs, so Affords can compare the two
// field by field.
struct Wallet {
    double Coins = 0;
    double Diamonds = 0;
    double Scrolls = 0;
};

Wallet PriceOf(const std::vector<InGamePrice>& prices) {
    Wallet wallet;
    for (const auto& price : prices) {
        switch (price.CurrenciesType()) {
        case CurrenciesType::Coins: wallet.Coins += price.PriceValue(); break;
        case CurrenciesType::Diamonds: wallet.Diamonds += price.PriceValue(); break;
        case CurrenciesType::Scrolls: wallet.Scrolls += price.PriceValue(); break;
        // Infinite coins are more than any finite savings, so Affords refuses the upgrade; prices
        // added after it leave the sum infinite.
        default: wallet.Coins = std::numeric_limits<double>::infinity(); // a currency the estimate does not earn
        }
    }
    return wallet;
}

void ApplyGunGrade(const GunsUpgradeConfig& grade, Gun& gun) {
    gun.Damage += grade.PlusDamage;
    gun.CriticalDamage += grade.PlusCriticalDamage;
    gun.CriticalChance += grade.PlusCriticalDamageChance;
    gun.Magazine += grade.PlusCartridgesCount;
    gun.Distance += grade.PlusAttackDistance;
    gun.Cooldown -= grade.MinusCooldown;
}

// What the default talent at a flat index adds to the gun (the kinds the estimate models).
void ApplyDefaultTalent(const TalentsUpgradeConfig& talents, int32_t index, Gun& gun) {
    int32_t flat = 0;
    for (const auto& group : talents.DefaultTalentsUpgradeConfigGroups) {
        for (const auto& wrapper : group.AbilitiesList) {
            // The counter advances for every entry, even one without a config, so the index counts
            // places and not talents. With groups of three and four entries, index 4 is the second
            // entry of the second group.
            if (flat++ != index || !wrapper.UpgradeConfig) {
                continue;
            }
            const auto* record = wrapper.UpgradeConfig.get();
            if (const auto* damage = dynamic_cast<const AdditionalDamageGlobalUpgradeConfig*>(record)) {
                gun.Damage += damage->PlusDamage;
            } else if (const auto* critical = dynamic_cast<const CriticalDamageGlobalUpgradeConfig*>(record)) {
                // Talents store percent while the gun holds fractions, so a talent of 5 adds 0.05.
                // The chance below is converted the same way.
                gun.CriticalDamage += critical->PlusCriticalDamagePercent / 100.0;
            } else if (const auto* chance = dynamic_cast<const CriticalDamageChanceGlobalUpgradeConfig*>(record)) {
                gun.CriticalChance += chance->PlusCriticalDamageChancePercent / 100.0;
            }
        }
    }
}

bool Affords(const Wallet& wallet, const Wallet& price) {
    return wallet.Coins >= price.Coins && wallet.Diamonds >= price.Diamonds && wallet.Scrolls >= price.Scrolls;
}

double Resource(const GameConfigs& configs, const char* currency) {
    return configs.Resources->GetDefaultResourceValue(currency).ToDouble();
}

std::string Fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

} // namespace

// The groups of a pack divided by the upgrades bought in them: 12 groups with 8 upgrades give 1.5.
// A pack in which nothing was bought gives infinity and avoids the division by zero.
double BalanceReport::GroupsPerUpgrade(const std::string& pack) const {
    size_t groups = 0;
    size_t bought = 0;
    for (const auto& group : Groups) {
        if (group.Pack == pack) {
            ++groups;
            bought += group.Bought.size();
        }
    }
    return bought == 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(groups) / static_cast<double>(bought);
}

// Plays all groups in order as one player. For each group it sums the units, times the battle with
// the current gun, places the cards on that time, pays the win and then spends the savings. A
// group is therefore measured with the upgrades bought before it, not with those its own win pays
// for. Exceptions from loading go to the caller.
BalanceReport EstimateBalance(const fs::path& content) {
    size_t logged = 0;
    // Errors logged during the estimate go into this stream, which is not printed; the report
    // carries the faults instead.
    std::ostringstream ignored;
    Platform::LogService log;
    log.AddSink(std::make_shared<LevelSink>(ignored, Platform::LogLevel::Error, logged));
    Platform::LogService::Scope scope(log);

    const GameConfigs configs = GameConfigs::Load(content / "configs");
    const RewardTable& table = *configs.Rewards->RewardTable;
    BalanceReport report;

    // A new player: the first gun with no grade bought, no talent, no support grade, player level 0.
    Gun gun;
    UpgradeBuyer::Standing standing;
    std::map<AbilityType, int32_t> supportProgress;
    // The lambda captures the map by reference, so each bought support grade is visible the next
    // time candidates are made. -1 means that no grade has been bought, since grade indexes start
    // at 0.
    standing.supportProgress = [&supportProgress](AbilityType type) {
        const auto found = supportProgress.find(type);
        return found != supportProgress.end() ? found->second : -1;
    };
    const GunConfig* startGun = nullptr;
    if (!configs.GunsEquipments->GunsConfigs.empty()) {
        // Points into configs, which lives until the end of the function and is not changed in
        // between.
        startGun = &configs.GunsEquipments->GunsConfigs.front();
        standing.gun = startGun->GunType;
        // The values are matched to Gun's fields by position, so a change in the order of those
        // fields has to be repeated here.
        gun = {static_cast<double>(startGun->Damage),          startGun->CriticalDamagePercent, startGun->CriticalDamageChance,
               static_cast<double>(startGun->CartridgesCount), startGun->AttackDistance,        startGun->Cooldown};
    }
    const auto playerExperience =
        GameConfigs::LoadFile<PlayerExperienceConfig>(content / "configs" / GameConfigs::FileName(PlayerExperienceConfig::AssetName));
    Wallet wallet{Resource(configs, "coins"), Resource(configs, "diamonds"), Resource(configs, "scrolls")};
    int64_t experience = 0;

    // The wallet, the experience, the gun and the bought upgrades live outside this loop and carry
    // over to the next pack. The unit kinds already seen start afresh with each pack.
    for (const auto& pack : ReadPacks(content)) {
        for (const auto& fault : pack.Faults) {
            report.Faults.push_back(fault);
        }
        std::set<UnitType> seen;
        std::string previousNew;
        for (size_t g = 0; g < pack.Groups.size(); ++g) {
            const auto& levels = pack.Groups[g];
            BalanceGroup row;
            row.Pack = pack.Pack;
            row.Group = static_cast<int32_t>(g);
            row.Stages = static_cast<int32_t>(levels.size());
            // A group is a breather when the one before it brought in a new unit kind; for the
            // first group of a pack previousNew is still empty.
            row.Breather = !previousNew.empty();
            std::set<std::string> unrewarded;
            std::set<std::string> noExperience;
            for (const auto& level : levels) {
                for (const auto& entry : level->UnitSettings) {
                    const UnitType unit = entry->UnitType;
                    row.UnitsByKind[Name(unit)] += entry->Count;
                    row.TotalHealth += static_cast<int64_t>(entry->Count) * entry->Health;
                    // The insert stands first so that it runs for every unit: kinds of group 0
                    // must be recorded even though they are not shown as new. In a later group of
                    // the main pack, two kinds that appear together are joined with a plus sign.
                    if (seen.insert(unit).second && unit != UnitType::Default && pack.Pack == "main" && g > 0) {
                        row.NewKind = row.NewKind.empty() ? Name(unit) : row.NewKind + "+" + Name(unit);
                    }
                    if (const auto kind = RewardClass(unit)) {
                        const auto& profile = table[*kind];
                        row.WinCoins += profile.GoldPerKill * entry->Count;
                        row.WinExperience += profile.XpPerKill * entry->Count;
                        // Chances become expected amounts: a chance of 0.02 over 50 units counts
                        // as one diamond.
                        row.WinDiamonds += profile.CrystalChance * entry->Count;
                        row.WinScrolls += profile.CardChance * entry->Count;
                    } else {
                        unrewarded.insert(Name(unit));
                    }
                    if (configs.InGameExperience->ExperienceWeight(unit) <= 0) {
                        noExperience.insert(Name(unit));
                    }
                }
                row.WallDps = std::max(row.WallDps, WallDps(*level));
                // The stages' times add up, while the wall damage above keeps the worst stage.
                row.ClearSeconds += StageSeconds(*level, gun);
            }
            // The pause falls between stages, so three stages have two of them. The floor of 0
            // covers a group with no readable level, which would otherwise get a negative pause.
            row.ClearSeconds += BalanceModel::StageCompleteSeconds * std::max(0, row.Stages - 1);
            row.UnrewardedKinds.assign(unrewarded.begin(), unrewarded.end());
            row.NoExperienceKinds.assign(noExperience.begin(), noExperience.end());
            row.HeroDps = gun.Dps();
            // Seconds of pure shooting at the mean rate, without walking, pauses or wasted damage:
            // 1200 health at 40 per second gives 30. Compared with ClearSeconds it shows how much
            // of the time is waiting.
            row.Difficulty = row.TotalHealth / row.HeroDps;
            previousNew = row.NewKind;

            const GroupCurve curve = BuildCurve(levels, *configs.InGameExperience);
            row.TotalExperience = curve.TotalExperience;
            row.ExperienceStages = curve.Ends;
            row.CurveFault = curve.Fault;
            double previous = 0;
            for (const int32_t end : curve.Ends) {
                // Stops at the first level-up that the group's experience does not reach. The
                // second test also keeps a total of 0 out of the division below.
                if (end > curve.TotalExperience || curve.TotalExperience <= 0) {
                    break;
                }
                // Experience is taken to come in evenly over the battle: with a clear time of 120
                // seconds, a card at 250 of 1000 experience falls at 30 seconds.
                const double at = row.ClearSeconds * end / static_cast<double>(curve.TotalExperience);
                row.CardSeconds.push_back(at);
                // The first gap runs from the start of the battle; the time after the last card is
                // not counted as one.
                row.MaxCardGap = std::max(row.MaxCardGap, at - previous);
                previous = at;
            }
            if (!row.CardSeconds.empty()) {
                row.FirstCardSeconds = row.CardSeconds.front();
                // The time of the last card divided by the number of cards, so the average covers
                // the stretch in which cards come and not the rest of the battle.
                row.SecondsPerCard = row.CardSeconds.back() / static_cast<double>(row.CardSeconds.size());
            }

            // The win pays out; the player buys by the bot's rule what the savings allow.
            wallet.Coins += row.WinCoins;
            wallet.Diamonds += row.WinDiamonds;
            wallet.Scrolls += row.WinScrolls;
            // The won level pays the completion experience of the player level it was won at.
            experience += playerExperience->GetCompletionXp(standing.playerStage);
            standing.playerStage = playerExperience->StateForBalance(experience).StageNumber;
            // Stages count from 0 here, the printed player level from 1.
            row.PlayerLevel = standing.playerStage + 1;
            // Taken after the win is paid and before anything is bought, so it shows what the
            // player had to spend.
            row.CoinsSaved = wallet.Coins;
            // Each round buys one upgrade and then asks again, because a purchase can open the
            // next grade and lowers the savings. The loop normally ends when nothing can be
            // chosen; the limit of 1000 bounds it if the candidates never run out.
            for (int guard = 0; guard < 1000; ++guard) {
                const std::vector<UpgradeBuyer::Candidate> candidates =
                    UpgradeBuyer::Candidates(standing, *configs.GunsEquipments, *configs.TalentsUpgrade, *configs.UpgradeSupportAbilities);
                std::vector<UpgradeBuyer::Offer> offers;
                for (const auto& candidate : candidates) {
                    // The candidates and offers keep the same order, so the index Choose returns
                    // is valid for both lists.
                    offers.push_back({candidate.name, candidate.prices, Affords(wallet, PriceOf(candidate.prices)), nullptr});
                }
                const std::optional<size_t> choice = UpgradeBuyer::Choose(offers);
                if (!choice) {
                    // The cheapest one still out of reach, in coins.
                    for (const auto& candidate : candidates) {
                        const Wallet price = PriceOf(candidate.prices);
                        // Candidates that cost diamonds are passed over, and the others are
                        // compared by coins alone. The first one is taken as it is, since
                        // NextUpgrade is still empty then.
                        if (price.Diamonds == 0 && (row.NextUpgrade.empty() || price.Coins < row.NextUpgradeCoins)) {
                            row.NextUpgrade = candidate.name;
                            row.NextUpgradeCoins = static_cast<int32_t>(price.Coins);
                        }
                    }
                    break;
                }
                const UpgradeBuyer::Candidate& bought = candidates[*choice];
                const Wallet price = PriceOf(bought.prices);
                wallet.Coins -= price.Coins;
                wallet.Diamonds -= price.Diamonds;
                wallet.Scrolls -= price.Scrolls;
                // The three kinds record their progress differently: the gun and the support
                // ability keep the index of the grade just bought, the talents keep how many are
                // bought, hence the + 1. UpgradeBuyer::Candidates reads these values in the next
                // round.
                switch (bought.kind) {
                case UpgradeBuyer::Kind::Gun:
                    ApplyGunGrade(startGun->GunUpgradeConfigs[static_cast<size_t>(bought.next)], gun);
                    standing.gunProgress = bought.next;
                    break;
                case UpgradeBuyer::Kind::Talent:
                    ApplyDefaultTalent(*configs.TalentsUpgrade, bought.next, gun);
                    standing.defaultTalents = bought.next + 1;
                    break;
                case UpgradeBuyer::Kind::Support: supportProgress[bought.ability] = bought.next; break;
                }
                row.Bought.push_back(bought.name);
            }
            // The row is moved into the report and must not be read after this line.
            report.Groups.push_back(std::move(row));
        }
    }
    return report;
}

// Loads everything, runs the checks and prints the faults found. Content that cannot be loaded
// ends with one line on the error stream. Logged errors go straight to `out` through the sink
// while the faults are held back to the end, so log lines stand above the list.
int VerifyContent(const fs::path& content, std::ostream& out, std::ostream& err) {
    size_t logged = 0;
    Platform::LogService log;
    log.AddSink(std::make_shared<LevelSink>(out, Platform::LogLevel::Error, logged));
    Platform::LogService::Scope scope(log);
    GameConfigs configs;
    std::vector<PackLevels> packs;
    try {
        configs = GameConfigs::Load(content / "configs");
        packs = ReadPacks(content);
    } catch (const std::exception& e) {
        err << "gamedata: " << e.what() << "\n";
        return 1;
    }
    std::vector<std::string> faults = CheckConfigs(configs);
    for (const auto& [kind, weight] : configs.InGameExperience->UnitExperienceWeights) {
        const bool known = std::any_of(Platform::Enums::Members<UnitType>().begin(), Platform::Enums::Members<UnitType>().end(),
                                       [&](const auto& member) { return member.name == kind; });
        // The key has to be a unit kind's member name, and 0 is a legal weight here. It becomes a
        // fault further down only if a level uses that kind.
        if (!known || weight < 0 || weight > 10) {
            faults.push_back("in_game_experience_config.json: the experience weight " + std::to_string(weight) + " of '" + kind +
                             "' (a unit kind's name, 0 to 10)");
        }
    }
    size_t pairs = 0;
    for (const auto& pack : packs) {
        faults.insert(faults.end(), pack.Faults.begin(), pack.Faults.end());
        // Each pair of kind and skin is looked up once per pack, so a fault names the first group
        // that uses it, and a pair used in both packs counts twice in `pairs`.
        std::set<std::pair<UnitType, SkinType>> checked;
        // Kinds are tracked apart from the pairs, so a kind with several skins is reported only
        // once for a missing weight.
        std::set<UnitType> weighed;
        size_t levels = 0;
        for (size_t g = 0; g < pack.Groups.size(); ++g) {
            for (const auto& level : pack.Groups[g]) {
                ++levels;
                for (const auto& entry : level->UnitSettings) {
                    if (!checked.insert({entry->UnitType, entry->SkinType}).second) {
                        continue;
                    }
                    ++pairs;
                    // A kind without its weight in the content would give no experience.
                    if (weighed.insert(entry->UnitType).second && (!configs.InGameExperience->HasExperienceWeight(entry->UnitType) ||
                                                                   configs.InGameExperience->ExperienceWeight(entry->UnitType) <= 0)) {
                        faults.push_back(pack.Pack + " group " + std::to_string(g) + ": no experience weight for " + Name(entry->UnitType) +
                                         " in in_game_experience_config.json");
                    }
                    const ConfigUnitSettings* settings = nullptr;
                    if (!configs.Units->TryGetUnitSettings(entry->UnitType, entry->SkinType, settings)) {
                        faults.push_back(pack.Pack + " group " + std::to_string(g) + ": no unit " + Name(entry->UnitType) + " with " +
                                         Name(entry->SkinType));
                    }
                }
            }
            // The curve is built for the group as a whole, because its levels share one run of
            // experience.
            const GroupCurve curve = BuildCurve(pack.Groups[g], *configs.InGameExperience);
            if (!curve.Fault.empty()) {
                faults.push_back(pack.Pack + " group " + std::to_string(g) + ": the experience curve does not build: " + curve.Fault);
            }
        }
        out << pack.Pack << ": " << pack.Groups.size() << " groups, " << levels << " levels read from their built-in files\n";
    }
    out << pairs << " unit kinds and skins looked up\n";
    for (const auto& fault : faults) {
        out << "fault: " << fault << "\n";
    }
    out << faults.size() << " faults\n";
    // Both must hold for success: a logged error fails the run even when the list of faults is
    // empty.
    return faults.empty() && logged == 0 ? 0 : 1;
}

// Prints the report as text, one block for each group and a summary for each pack. The exit code
// depends on the estimate running and on the faults of reading the packs; a curve that does not
// build is shown in its group but leaves the code alone.
int PrintBalance(const fs::path& content, std::ostream& out, std::ostream& err) {
    BalanceReport report;
    try {
        report = EstimateBalance(content);
    } catch (const std::exception& e) {
        err << "gamedata: " << e.what() << "\n";
        return 1;
    }
    out << "Estimates: the starting gun (with the upgrades bought so far) shooting its sustained rate, units walking "
        << BalanceModel::LaneLength << " world units, cards spread evenly over the battle, upgrades bought after each win by "
        << "the bot's rule (the applied gun, default talents, support grades; cheapest first), the player level from the "
        << "experience won.\n";
    for (const auto& g : report.Groups) {
        out << "\n" << g.Pack << " group " << g.Group << ": " << g.Stages << " stages";
        if (!g.NewKind.empty()) {
            out << ", new " << g.NewKind;
        }
        if (g.Breather) {
            out << ", breather";
        }
        out << "\n  units:";
        for (const auto& [kind, count] : g.UnitsByKind) {
            out << " " << kind << " " << count;
        }
        out << "; health " << g.TotalHealth << ", wall dps " << Fixed(g.WallDps, 1) << "\n";
        out << "  hero dps " << Fixed(g.HeroDps, 1) << ", clear " << Fixed(g.ClearSeconds, 0) << " s, difficulty " << Fixed(g.Difficulty, 0)
            << "\n";
        out << "  experience " << g.TotalExperience << ", stages";
        for (const int32_t end : g.ExperienceStages) {
            out << " " << end;
        }
        if (!g.CurveFault.empty()) {
            out << " (no curve: " << g.CurveFault << ")";
        }
        // A group whose experience reaches no card prints zeros here, as the averages are only
        // filled when there is at least one.
        out << "\n  cards " << g.CardSeconds.size() << ", first at " << Fixed(g.FirstCardSeconds, 0) << " s, every "
            << Fixed(g.SecondsPerCard, 0) << " s, longest gap " << Fixed(g.MaxCardGap, 0) << " s\n";
        out << "  win: coins " << g.WinCoins << ", experience " << g.WinExperience << ", diamonds " << Fixed(g.WinDiamonds, 2)
            << ", scrolls " << Fixed(g.WinScrolls, 2);
        if (!g.UnrewardedKinds.empty()) {
            out << "; no reward class, pay nothing:";
            for (const auto& kind : g.UnrewardedKinds) {
                out << " " << kind;
            }
        }
        if (!g.NoExperienceKinds.empty()) {
            out << "; no experience weight, give none:";
            for (const auto& kind : g.NoExperienceKinds) {
                out << " " << kind;
            }
        }
        out << "\n  player level " << g.PlayerLevel << ", coins saved " << Fixed(g.CoinsSaved, 0) << ", bought " << g.Bought.size();
        for (const auto& name : g.Bought) {
            out << " [" << name << "]";
        }
        if (!g.NextUpgrade.empty()) {
            out << "; next " << g.NextUpgrade << " for " << g.NextUpgradeCoins;
        }
        out << "\n";
    }
    out << "\n";
    for (const char* pack : Packs) {
        // A pack without any purchase prints as "inf", the stream's text for the infinity that
        // GroupsPerUpgrade returns.
        out << pack << ": " << Fixed(report.GroupsPerUpgrade(pack), 2) << " groups per upgrade\n";
    }
    for (const auto& fault : report.Faults) {
        out << "fault: " << fault << "\n";
    }
    return report.Faults.empty() ? 0 : 1;
}

} // namespace Mossgate::Tools

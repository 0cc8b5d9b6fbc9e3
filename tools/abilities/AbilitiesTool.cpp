/*
 * Replays a script of ability grades on a simulated battle and prints what each step changes.
 * Arguments become Options, Options become a player and a list of steps, and Run feeds these with
 * the loaded configs into an AbilitiesBattle. AllValues turns the battle's state into text, which
 * serves both as the printout and as the measure for comparing a restored battle with the played
 * one. Errors travel as exceptions up to AbilitiesMain, which turns them into exit codes.
 */
#include "tools/abilities/AbilitiesTool.h"

#include "tools/ToolHelp.h"

#include "tools/abilities/AbilitiesBattle.h"

#include "abilities/SessionAbilitiesController.h"
#include "abilities/SessionAbilitiesUpgradingController.h"
#include "abilities/collectors/ActiveCollectors.h"
#include "abilities/collectors/PlayerAggregators.h"
#include "battle/session/SubLevelsController.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/PlayerData.h"
#include "gamedata/configs/ConfigLookup.h"
#include "gamedata/configs/GameConfigs.h"
#include "platform/base/Format.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Numbers.h"
#include "platform/io/Files.h"
#include "platform/json/Json.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

namespace Mossgate::Tools {
namespace {

using namespace Veltrane::App;
using namespace Veltrane::App::Abilities;
namespace fs = std::filesystem;

constexpr const char* Usage = "usage: abilities [--content DIR] [--player FILE] [--gun GUN] [--skin SKIN] [--gun-progress N] "
                              "[--skin-progress N] [--talents N] [--special-talents N] [--support TYPE:N,...] [--unlock-active] "
                              "[--unlock-passive] [--script \"fireball 1, fireball 2\"] [--offers N] [--seed S]\n"
                              "examples:\n"
                              "  abilities --script \"fireball 1, fireball 2\" --offers 3 --seed 5\n"
                              "      every ability number, label and card text after each grade, then three level-up offer sets\n"
                              "  abilities --gun-progress 2 --talents 4 --support FireBall:1 --script \"fireball 1\"\n"
                              "      the same for a player with upgrades\n";

// A type of its own, so that AbilitiesMain can tell a wrong command line (exit code 2, with the
// usage) from a failed run (exit code 1).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Warnings and errors of the run, each on its own line of the error stream.
class WarningSink final : public Platform::ILogSink {
public:
    // Only a reference to the stream is kept, so the stream must outlive the sink and the log
    // service that holds it.
    explicit WarningSink(std::ostream& err) : _err(err) {}
    void Write(Platform::LogLevel level, std::string_view text) override {
        if (level >= Platform::LogLevel::Warning) {
            _err << "warning: " << text << "\n";
        }
    }

private:
    std::ostream& _err;
};

// Options that take a value are keyed by their name without the dashes: "--seed 5" becomes
// values["seed"] = "5". When an option is repeated the last value wins.
struct Options {
    std::map<std::string, std::string> values;
    bool unlockActive = false;
    bool unlockPassive = false;
};

// The two flags are tested before the general case, which would otherwise swallow the next
// argument as their value. An option that needs a value but stands last has nothing to take and
// ends in the usage error, as does a word without leading dashes.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--unlock-active") {
            options.unlockActive = true;
        } else if (arg == "--unlock-passive") {
            options.unlockPassive = true;
        } else if (arg.starts_with("--") && i + 1 < args.size()) {
            // The increment consumes the value together with its option. The value is taken as it
            // stands, so a negative number such as -1 works too.
            options.values[arg.substr(2)] = args[++i];
        } else {
            throw UsageError("unexpected argument '" + arg + "'");
        }
    }
    return options;
}

// Accepts the member's text first and its name second, so "fireball" and "FireBall" can both name
// the same ability. `what` only serves the error message.
template <class E>
E ParseMember(const std::string& text, const char* what) {
    if (auto byText = Platform::Enums::FromText<E>(text)) {
        return *byText;
    }
    if (auto byName = Platform::Enums::Parse<E>(text, true)) {
        return *byName;
    }
    throw UsageError(std::string("unknown ") + what + " '" + text + "'");
}

int32_t ParseInt(const std::string& text, const char* what) {
    if (auto value = Platform::ParseInt32(text)) {
        return *value;
    }
    throw UsageError(std::string(what) + " wants a whole number, not '" + text + "'");
}

// Cuts at the separator, trims blanks and tabs and drops parts that are empty after that. An empty
// text therefore gives no parts, and "fireball  1" split at the blank still gives two words.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        const auto first = part.find_first_not_of(" \t");
        if (first == std::string::npos) {
            continue;
        }
        // Both positions are inclusive, hence the + 1: in " fireball 1" the first is 1 and the
        // last 10, which gives 10 characters.
        parts.push_back(part.substr(first, part.find_last_not_of(" \t") - first + 1));
    }
    return parts;
}

// The configs a battle's abilities read, from one folder.
AbilitiesSources LoadSources(const fs::path& folder) {
    // T is deduced from the field passed in, so the field's type picks both the file name and the
    // parser. A new config needs just a field and one more call.
    auto load = [&]<class T>(std::shared_ptr<T>& into) { into = GameConfigs::LoadFile<T>(folder / GameConfigs::FileName(T::AssetName)); };
    AbilitiesSources sources;
    load(sources.icons);
    load(sources.defaults);
    load(sources.grades);
    load(sources.talents);
    load(sources.support);
    load(sources.guns);
    load(sources.skins);
    // The support config needs this second step after its file is read; it happens here, before a
    // battle can see the config.
    sources.support->Initialize();
    return sources;
}

using Battle = AbilitiesBattle;

// Sends a value through the platform's own formatter, so one rule decides how numbers look in the
// whole printout.
std::string Text(const Platform::FormatArg& value) {
    const Platform::FormatArg args[] = {value};
    return Platform::FormatArgs("{0}", args);
}

// Walks the names and the tuple in step and joins them with commas: the names {"damage", "count"}
// with the values (5, 2) give "damage 5, count 2". There must be at least as many names as tuple
// members, since the name pointer advances once for each value.
template <class Tuple, size_t... I>
std::string Named(std::initializer_list<const char*> names, const Tuple& values, std::index_sequence<I...>) {
    std::string line;
    auto name = names.begin();
    ((line += (I == 0 ? "" : ", ") + std::string(*name++) + " " + Text(std::get<I>(values))), ...);
    return line;
}
template <class... T>
std::string Named(std::initializer_list<const char*> names, const std::tuple<T...>& values) {
    return Named(names, values, std::index_sequence_for<T...>{});
}

// The labels are matched to a collector's tuple by position alone, so a change in the order of
// GetValues must be repeated here. A type without a case gives an empty text, and its line in
// AllValues then ends after the grade.
std::string ValuesOf(Battle& b, AbilityType type) {
    switch (type) {
    case AbilityType::CriticalDamage: return "critical_damage " + Text(b.Get<SessionCriticalDamageCollector>().GetValue());
    case AbilityType::AdditionalHealth: return "health " + Text(b.Get<SessionAdditionalHealthCollector>().GetValue());
    case AbilityType::AcceleratedCooldown: return "shot_cooldown " + Text(b.Get<SessionAcceleratedCooldownCollector>().GetValue());
    case AbilityType::AdditionalDamage: return "additional_damage " + Text(b.Get<SessionAdditionalDamageCollector>().GetValue());
    case AbilityType::AcceleratedRepair: return "repair " + Text(b.Get<SessionAcceleratedRepairCollector>().GetValue());
    case AbilityType::AcceleratedExperience: return "share " + Text(b.Get<SessionAcceleratedExperienceCollector>().GetValue());
    case AbilityType::AcceleratedActiveAbility: return "share " + Text(b.Get<SessionAcceleratedActiveAbilityCollector>().GetValue());
    case AbilityType::AttackDistance: return "distance " + Text(b.Get<SessionPlayerAttackDistanceCollector>().GetValue());
    case AbilityType::CriticalDamageChance: return "chance " + Text(b.Get<SessionCriticalDamageChanceCollector>().GetValue());
    case AbilityType::DamageReflection: return "share " + Text(b.Get<SessionDamageReflectionCollector>().GetValue());
    case AbilityType::BlastWave:
        return Named({"damage", "throw_distance", "ways", "cooldown"}, b.Get<SessionBlastWaveCollector>().GetValues());
    case AbilityType::FireBall: return Named({"damage", "near", "radius", "cooldown"}, b.Get<SessionFireBallCollector>().GetValues());
    case AbilityType::Freeze:
        return Named({"damage", "duration", "radius", "count", "cooldown"}, b.Get<SessionFreezeCollector>().GetValues());
    case AbilityType::HyperAttack:
        return Named({"damage", "explosions", "radius", "count", "cooldown"}, b.Get<SessionHyperAttackCollector>().GetValues());
    case AbilityType::IceBall: return Named({"duration", "radius", "cooldown"}, b.Get<SessionIceBallCollector>().GetValues());
    case AbilityType::Lightning: return Named({"damage", "count", "cooldown"}, b.Get<SessionLightningCollector>().GetValues());
    case AbilityType::Saw: return Named({"damage", "count", "cooldown"}, b.Get<SessionSawCollector>().GetValues());
    case AbilityType::ToxicBall:
        return Named({"damage", "near", "explosions", "radius", "cooldown"}, b.Get<SessionToxicBallCollector>().GetValues());
    default: return {};
    }
}

// Every number the battle reads, one line each: what a restore must reproduce.
std::string AllValues(Battle& b) {
    std::string text;
    auto& owned = b.Get<SessionAbilitiesController>();
    for (const auto& collector : b.context.GetContainer().ResolveAll<ISessionCollector>()) {
        // A cast to a reference throws std::bad_cast when it fails, so every bound
        // ISessionCollector has to derive from SessionCollectorBase.
        const auto& base = dynamic_cast<const SessionCollectorBase&>(*collector);
        // The lookup gives null for an ability not yet owned; such an ability is printed as grade
        // 0.
        const IAbilityController* ability = owned.TryGetAbility(base.AbilityType());
        text += "  " + ConfigLookup::KeyText(base.AbilityType()) + " (grade " + std::to_string(ability ? ability->Grade() : 0) +
                "): " + ValuesOf(b, base.AbilityType()) + "\n";
    }
    auto& damage = b.Get<SessionPlayerDamageCollector>();
    // The additional damage goes in before the critical share is taken, so it raises the critical
    // strike twice: directly and through the share.
    const int32_t normal = damage.BaseDamage() + b.Get<SessionAdditionalDamageCollector>().GetValue();
    const int32_t critical = normal + TruncProduct(b.Get<SessionCriticalDamageCollector>().GetValue(), normal);
    text += "  strike: " + std::to_string(critical) + " critical / " + std::to_string(normal) + " normal, chance " +
            Text(b.Get<SessionCriticalDamageChanceCollector>().GetValue()) + ", bullet speed " + Text(damage.BulletSpeed()) + "\n";
    const auto [delay, repair] = b.Get<SessionPlayerRepairCollector>().PlayerTotalRepair();
    // The hits of 10 and 1 here, like the kill of 7 and the cooldown of 12 below, are fixed
    // probes. They turn the collectors' functions into numbers, so a restore that breaks one of
    // these functions can show up in the text comparison.
    text += "  wall: health " + Text(b.Get<SessionPlayerHealthCollector>().TotalHealth.Value()) + ", repair " + Text(repair) + "/s after " +
            Text(delay) + " s, a hit of 10 costs " + std::to_string(b.Get<SessionDamageReflectionCollector>().DamageReflection(10)) +
            ", of 1 costs " + std::to_string(b.Get<SessionDamageReflectionCollector>().DamageReflection(1)) + "\n";
    text += "  experience: a kill of 7 gives " + std::to_string(b.Get<SessionAcceleratedExperienceCollector>().GetMultipliedExperience(7)) +
            "; a booster cooldown of 12 becomes " + Text(b.Get<SessionAcceleratedActiveAbilityCollector>().GetCooldownTime(12.0f)) + "\n";
    return text;
}

// Prints the state after one step: first all values, then for each collector its labels and the
// card of the grade the player could take next. It reads the battle through the same collectors as
// AllValues.
void PrintStep(Battle& b, const std::string& title, std::ostream& out) {
    out << "== " << title << "\n" << AllValues(b);
    auto& owned = b.Get<SessionAbilitiesController>();
    auto& grades = b.Get<SessionUpgradeAbilitiesConfig>();
    for (const auto& collector : b.context.GetContainer().ResolveAll<ISessionCollector>()) {
        const AbilityType type = dynamic_cast<const SessionCollectorBase&>(*collector).AbilityType();
        std::string labels;
        for (const auto& [key, label] : collector->GetParameters()) {
            labels += (labels.empty() ? "" : " ") + ConfigLookup::KeyText(key) + "=" + label;
        }
        const IAbilityController* ability = owned.TryGetAbility(type);
        // An ability not owned counts as grade 0, so its next card is that of grade 1.
        const int32_t next = (ability ? ability->Grade() : 0) + 1;
        std::string card;
        // Zero grades must be tested first: with a maximum of 0 the next grade 1 would also pass
        // the second test and be reported as a last grade taken. With a maximum of 3 and grade 3
        // owned, next is 4 and the second case applies.
        if (grades.GetMaxGrade(type) == 0) {
            card = "(no grades)";
        } else if (next > grades.GetMaxGrade(type)) {
            card = "(last grade taken)";
        } else {
            // A card text that cannot be built is printed as its error in parentheses, so one bad
            // description does not end the run and the other cards still appear.
            try {
                card = "\"" + collector->GetDescription(type, next) + "\"";
            } catch (const std::exception& e) {
                card = std::string("(") + e.what() + ")";
            }
        }
        out << "  " << ConfigLookup::KeyText(type) << " parameters: " << labels << "\n"
            << "  " << ConfigLookup::KeyText(type) << " card " << next << ": " << card << "\n";
    }
}

// Builds the player in layers: the defaults, the saved file over them, then the single options
// over both. The gun and the skin have to be set before their progress, because the progress is
// stored under whichever one is current at that point.
std::shared_ptr<PlayerData> ReadPlayer(const Options& options) {
    auto player = std::make_shared<PlayerData>();
    // Gives a pointer into the options' map, or null when the option is absent; an absent option
    // thus leaves the loaded player's value alone.
    auto value = [&](const char* name) -> const std::string* {
        auto found = options.values.find(name);
        return found == options.values.end() ? nullptr : &found->second;
    };
    if (const std::string* file = value("player")) {
        Platform::Json::Populate(*player, Platform::Files::ReadText(*file));
    }
    if (const std::string* gun = value("gun")) {
        player->CurrentGunType = ParseMember<GunsType>(*gun, "gun");
    }
    if (const std::string* skin = value("skin")) {
        player->CurrentCharacterType = ParseMember<CharacterType>(*skin, "skin");
    }
    if (const std::string* progress = value("gun-progress")) {
        // Without --gun the number goes to the gun from the player file, or to the default gun
        // when there is no file.
        player->GunsProgress[player->CurrentGunType] = ParseInt(*progress, "--gun-progress");
    }
    if (const std::string* progress = value("skin-progress")) {
        player->CharacterSkinEquipmentProgress[player->CurrentCharacterType] = ParseInt(*progress, "--skin-progress");
    }
    if (const std::string* talents = value("talents")) {
        player->DefaultTalentsProgress.Value(ParseInt(*talents, "--talents"));
    }
    if (const std::string* talents = value("special-talents")) {
        player->SpecialTalentsProgress.Value(ParseInt(*talents, "--special-talents"));
    }
    if (const std::string* support = value("support")) {
        for (const std::string& entry : Split(*support, ',')) {
            const auto colon = entry.find(':');
            if (colon == std::string::npos) {
                throw UsageError("--support wants TYPE:GRADE entries, not '" + entry + "'");
            }
            // "FireBall:1" has its colon at 8, so the type is read from the first eight characters
            // and the grade from the rest. Naming the same ability again overwrites the earlier
            // grade.
            player->SupportAbilityProgress[ParseMember<AbilityType>(entry.substr(0, colon), "ability")] =
                ParseInt(entry.substr(colon + 1), "--support");
        }
    }
    return player;
}

// Turns "fireball 1, fireball 2" into the pairs (FireBall, 1) and (FireBall, 2). Only the form is
// checked here; whether the content has such a grade is decided in Run, where the configs are
// known. An empty script gives no steps.
std::vector<std::pair<AbilityType, int32_t>> ReadScript(const std::string& script) {
    std::vector<std::pair<AbilityType, int32_t>> steps;
    for (const std::string& step : Split(script, ',')) {
        const std::vector<std::string> words = Split(step, ' ');
        if (words.size() != 2) {
            throw UsageError("a script step is \"<ability> <grade>\", not '" + step + "'");
        }
        steps.emplace_back(ParseMember<AbilityType>(words[0], "ability"), ParseInt(words[1], "a grade"));
    }
    return steps;
}

std::string OfferLine(const std::vector<SessionAbilitiesUpgradingData>& offers) {
    if (offers.empty()) {
        return "nothing to offer";
    }
    std::string line;
    for (const auto& offer : offers) {
        line += (line.empty() ? "" : ", ") + ConfigLookup::KeyText(offer.AbilityType) + " " + std::to_string(offer.Grade);
    }
    return line;
}

// Reads all its inputs before the first line is printed, so a usage error leaves nothing on the
// output stream. It returns 1 only when the restored battle differs; other failures leave as
// exceptions.
int Run(const Options& options, std::ostream& out) {
    auto value = [&](const char* name, const std::string& fallback) {
        auto found = options.values.find(name);
        return found == options.values.end() ? fallback : found->second;
    };
    // With --content the folder is DIR/configs; without it GameConfigs searches for the game's own
    // folder.
    const fs::path folder =
        options.values.contains("content") ? fs::path(options.values.at("content")) / "configs" : GameConfigs::FindFolder(nullptr);
    AbilitiesSources sources = LoadSources(folder);
    sources.player = ReadPlayer(options);
    sources.progress = std::make_shared<LevelProgressData>();
    sources.progress->IsAdditionalActiveAbilityUnlock = options.unlockActive;
    sources.progress->IsAdditionalPassiveAbilityUnlock = options.unlockPassive;
    const auto& player = sources.player;
    const auto steps = ReadScript(value("script", ""));
    const int32_t offerSets = ParseInt(value("offers", "0"), "--offers");
    // The seed is parsed as a 32-bit number and then widened, so a negative one wraps to a large
    // unsigned value and still works as a seed.
    const uint64_t seed = static_cast<uint64_t>(ParseInt(value("seed", "1"), "--seed"));

    // A progress of -1 means that the player has no entry for the current gun, which differs from
    // an entry of 0.
    out << "content: " << folder.string() << "\n"
        << "player: gun " << ConfigLookup::KeyText(player->CurrentGunType) << " (progress "
        << (player->GunsProgress.contains(player->CurrentGunType) ? player->GunsProgress.at(player->CurrentGunType) : -1) << "), skin "
        << ConfigLookup::KeyText(player->CurrentCharacterType) << ", talents " << player->DefaultTalentsProgress.Value() << "/"
        << player->SpecialTalentsProgress.Value() << "\n";

    Battle battle(sources, seed);
    PrintStep(battle, "start", out);
    auto& owned = battle.Get<SessionAbilitiesController>();
    auto& offers = battle.Get<SessionAbilitiesUpgradingController>();
    for (const auto& [type, grade] : steps) {
        // A grade the content lacks is reported and skipped; the later steps still run and the
        // exit code is not affected.
        if (grade < 1 || grade > offers.MaxGrade(type)) {
            out << "== " << ConfigLookup::KeyText(type) << " " << grade << ": no such grade in the content (it has "
                << offers.MaxGrade(type) << "), skipped\n";
            continue;
        }
        // The grade is applied as if the player had picked that offer: the upgrading controller
        // supplies the data and the owning controller takes it.
        owned.OnUpgradingAbilities(offers.GetAbilitiesUpgradingData(type, grade));
        PrintStep(battle, ConfigLookup::KeyText(type) + " " + std::to_string(grade), out);
    }

    int code = 0;
    // The saved abilities go into a second battle made from the same sources and seed, and both
    // are compared through their AllValues text. Since the inputs are equal, a difference points
    // to what saving or restoring lost. The restored values are printed as well, to be held
    // against the last step above.
    if (!steps.empty()) {
        const auto saved = owned.GetCurrentAbilities();
        Battle restored(sources, seed);
        restored.Get<SessionAbilitiesController>().RestoreAbilities(saved);
        const bool same = AllValues(restored) == AllValues(battle);
        out << "restore of " << saved.size() << " saved abilities: " << (same ? "identical values" : "DIFFERENT values") << "\n";
        if (!same) {
            out << AllValues(restored);
            code = 1;
        }
    }
    for (int32_t i = 1; i <= offerSets; ++i) {
        // The result containers are new for each set, while the random runs on inside the battle.
        // The sets can therefore differ from one another, yet the same seed and script lead to the
        // same sequence.
        std::map<AbilityActionType, std::vector<SessionSelectedAbilitiesData>> rows;
        std::vector<SessionAbilitiesUpgradingData> set;
        offers.GenerateData(battle.Owned(), rows, set);
        out << "offers " << i << ": " << OfferLine(set) << "\n";
    }
    return code;
}

} // namespace

int AbilitiesMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is handled before parsing, since ParseOptions would reject "-h", and also "--help" with
    // nothing after it.
    if (AsksForHelp(args)) {
        out << Usage;
        return 0;
    }
    Platform::LogService log;
    log.AddSink(std::make_shared<WarningSink>(err));
    // The log service is current only while this scope lives; it is declared after log, so it ends
    // first.
    Platform::LogService::Scope scope(log);
    try {
        return Run(ParseOptions(args), out);
    } catch (const UsageError& e) {
        // UsageError derives from std::exception through std::runtime_error, so its handler has to
        // stand before the general one or it would never be reached.
        err << "abilities: " << e.what() << "\n" << Usage;
        return 2;
    } catch (const std::exception& e) {
        err << "abilities: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Mossgate::Tools
